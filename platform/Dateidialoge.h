#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Open, save and folder dialogs. Filters are written in the program's
// notation "Beschreibung|*.ext|Beschreibung 2|*.x" and converted here (a
// pattern list the description ends with, "Datei(*.ext)", is replaced by
// the patterns the filter really has). An empty answer means the user
// cancelled. The save dialog does not ask before a file is replaced: the
// caller asks.
class Dateidialoge
{
public:
    virtual ~Dateidialoge() = default;
    virtual QString datei_oeffnen(QWidget *eltern, const QString &titel,
                                  const QString &filter, const QString &startordner) = 0;
    virtual QString datei_speichern(QWidget *eltern, const QString &titel,
                                    const QString &filter, const QString &startordner) = 0;
    virtual QString ordner_waehlen(QWidget *eltern, const QString &titel,
                                   const QString &startordner) = 0;
    static QString filter_umwandeln(const QString &filter);
};

class QtDateidialoge : public Dateidialoge
{
public:
    QString datei_oeffnen(QWidget *eltern, const QString &titel, const QString &filter,
                          const QString &startordner) override;
    QString datei_speichern(QWidget *eltern, const QString &titel, const QString &filter,
                            const QString &startordner) override;
    QString ordner_waehlen(QWidget *eltern, const QString &titel,
                           const QString &startordner) override;
};

struct Dialogaufruf
{
    QString art;  // "oeffnen", "speichern", "ordner"
    QString titel;
    QString filter;
    QString startordner;
};

class FakeDateidialoge : public Dateidialoge
{
public:
    QString datei_oeffnen(QWidget *eltern, const QString &titel, const QString &filter,
                          const QString &startordner) override;
    QString datei_speichern(QWidget *eltern, const QString &titel, const QString &filter,
                            const QString &startordner) override;
    QString ordner_waehlen(QWidget *eltern, const QString &titel,
                           const QString &startordner) override;
    QStringList antworten;  // taken from the front; empty = cancelled
    QList<Dialogaufruf> aufrufe;
};

namespace Plattform {
Dateidialoge &dateidialoge();
void setze_dateidialoge(Dateidialoge *d);  // takes ownership
}
