#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <optional>

class QWidget;

// A font with its colour, as the font dialogs choose it.
struct Schriftangabe
{
    QFont schrift;
    QColor farbe{Qt::black};
};

// The font dialog: family, size, bold, italic, underline, strikethrough and
// colour. No answer means the user cancelled.
class Schriftwahl
{
public:
    virtual ~Schriftwahl() = default;
    virtual std::optional<Schriftangabe> waehlen(QWidget *eltern, const QString &titel,
                                                 const Schriftangabe &vorgabe) = 0;
};

// Qt's font dialog with a colour choice beside it, in German.
class QtSchriftwahl : public Schriftwahl
{
public:
    std::optional<Schriftangabe> waehlen(QWidget *eltern, const QString &titel,
                                         const Schriftangabe &vorgabe) override;
};

// For tests: answers from the front of the queue (none left = cancelled),
// and records what each call was given.
class FakeSchriftwahl : public Schriftwahl
{
public:
    std::optional<Schriftangabe> waehlen(QWidget *, const QString &titel,
                                         const Schriftangabe &vorgabe) override
    {
        titelliste.append(titel);
        vorgaben.append(vorgabe);
        if (antworten.isEmpty())
            return std::nullopt;
        return antworten.takeFirst();
    }
    QList<std::optional<Schriftangabe>> antworten;
    QList<Schriftangabe> vorgaben;
    QStringList titelliste;
};

namespace Plattform {
Schriftwahl &schriftwahl();
void setze_schriftwahl(Schriftwahl *s);  // takes ownership
}
