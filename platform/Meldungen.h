#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Message boxes in the program's numeric style: icon plus buttons.
//  0 OK, 1 OK/Abbrechen, 2 Abbrechen/Wiederholen/Ignorieren,
//  3 Ja/Nein/Abbrechen, 4 Ja/Nein, 5 Wiederholen/Abbrechen
//  +16 critical, +32 question, +48 exclamation, +64 information;
//  +256 / +512 make the second / third button the default.
// The answer is one of the Antwort values.
namespace Antwort {
constexpr int OK = 1;
constexpr int Abbrechen = 2;
constexpr int Abbruch = 3;  // the "Abbrechen" button of style 2 (abort)
constexpr int Wiederholen = 4;
constexpr int Ignorieren = 5;
constexpr int Ja = 6;
constexpr int Nein = 7;
}

struct Meldungsaufruf
{
    QString text;
    int stil = 0;
    QString titel;
};

class Meldungsdienst
{
public:
    virtual ~Meldungsdienst() = default;
    virtual int zeigen(const QString &text, int stil, const QString &titel,
                       QWidget *eltern) = 0;
};

// QMessageBox with German buttons ("Ja", "Nein", "Abbrechen", "OK").
class QtMeldungsdienst : public Meldungsdienst
{
public:
    int zeigen(const QString &text, int stil, const QString &titel, QWidget *eltern) override;
};

// For tests: answers from a queue (when it is empty: OK for boxes with one
// button, otherwise Abbrechen / Nein), records every call.
class FakeMeldungsdienst : public Meldungsdienst
{
public:
    int zeigen(const QString &text, int stil, const QString &titel, QWidget *eltern) override;
    QList<int> antworten;
    QList<Meldungsaufruf> aufrufe;
};

namespace Plattform {
Meldungsdienst &meldungen();
void setze_meldungen(Meldungsdienst *m);  // takes ownership
}

// Shorthand in the program's own words.
int Meldung(const QString &text, int stil = 0, const QString &titel = QString(),
            QWidget *eltern = nullptr);
