/*
 * Reads and writes the print settings through Plattform::einstellungen() in the section
 * Einstellung::Drucker, one string per key. Each reader parses its value with the Einstellung
 * helpers and falls back to its default when the value is missing, unreadable or out of range. The
 * printer font, the chosen printer and the page set-up are function-local statics, shared by every
 * caller for as long as the program runs.
 */
#include "core/Druckeinstellungen.h"

#include "core/IniDatei.h"
#include "core/Programmeinstellungen.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"

#include <QGuiApplication>

#include <optional>

namespace {

constexpr double Vorgabe_Groesse = 8;
constexpr int Vorgabe_Bereich = 0;
const Druckfelder Vorgabe_Felder{true, true, false, false};

QString lesen(const char *schluessel)
{
    return Plattform::einstellungen().lesen(QString::fromLatin1(Einstellung::Drucker),
                                            QString::fromLatin1(schluessel), QString());
}

void schreiben(const char *schluessel, const QString &wert)
{
    Plattform::einstellungen().schreiben(QString::fromLatin1(Einstellung::Drucker),
                                         QString::fromLatin1(schluessel), wert);
}

bool Schalter(const char *schluessel)
{
    // A switch that is missing or cannot be read as a boolean reads as off.
    return Einstellung::alsBool(lesen(schluessel)).value_or(false);
}

// The program's font family: what the printer starts with.
QString Vorgabe_Schriftart()
{
    return QGuiApplication::font().family();
}

std::optional<double> Groesse(const QString &wert)
{
    const std::optional<double> z = Einstellung::alsZahl(wert);
    // Sizes above zero up to Groesste_Schriftgroesse pass. "0", a negative number or a value
    // alsZahl cannot read gives nullopt, which the reader turns into 8 points.
    if (!z || *z <= 0 || *z > Groesste_Schriftgroesse)
        return std::nullopt;
    return z;
}

std::optional<QColor> Farbe(const QString &wert)
{
    const std::optional<double> z = Einstellung::alsZahl(wert);
    return z ? Farbe_aus_Zahl(*z) : std::nullopt;
}

}  // namespace

Druckerschrift &Druckerschrift_aktuell()
{
    // Built once, on first use: the application's font family at 8 points, in black.
    // Druckerschrift_lesen then overwrites it from the store.
    static Druckerschrift aktuell = [] {
        Druckerschrift d;
        d.schrift = QFont(Vorgabe_Schriftart());
        d.schrift.setPointSizeF(Vorgabe_Groesse);
        return d;
    }();
    return aktuell;
}

void Druckerschrift_lesen()
{
    Druckerschrift &d = Druckerschrift_aktuell();
    d.schrift.setBold(Schalter("FontBold"));
    d.schrift.setItalic(Schalter("FontItalic"));
    const QString name = lesen("FontName");
    // A blank or whitespace-only name keeps the application's family; any other name is used as
    // stored, untrimmed.
    d.schrift.setFamily(name.trimmed().isEmpty() ? Vorgabe_Schriftart() : name);
    d.schrift.setPointSizeF(Groesse(lesen("FontSize")).value_or(Vorgabe_Groesse));
    d.schrift.setUnderline(Schalter("FontUnderline"));
    d.schrift.setStrikeOut(Schalter("FontStrikethru"));
    // An unreadable ForeColor number prints in black.
    d.farbe = Farbe(lesen("ForeColor")).value_or(QColor(Qt::black));
}

void Druckerschrift_schreiben()
{
    const Druckerschrift &d = Druckerschrift_aktuell();
    schreiben("FontBold", Einstellung::Bool(d.schrift.bold()));
    schreiben("FontItalic", Einstellung::Bool(d.schrift.italic()));
    schreiben("FontName", d.schrift.family());
    // A font sized in pixels has no point size; it prints at the default.
    const double groesse = d.schrift.pointSizeF();
    schreiben("FontSize", Einstellung::Zahl(groesse > 0 ? groesse : Vorgabe_Groesse));
    schreiben("FontUnderline", Einstellung::Bool(d.schrift.underline()));
    schreiben("FontStrikethru", Einstellung::Bool(d.schrift.strikeOut()));
    // An invalid colour is stored as black.
    schreiben("ForeColor", Farbzahl(d.farbe.isValid() ? d.farbe : QColor(Qt::black)));
}

int Druckbereich_lesen()
{
    const std::optional<int> b = Einstellung::alsGanzzahl(lesen("Druckbereich"));
    // Only 0, 1 and 2 are accepted; "3", "-1" or an unreadable value gives range 0.
    return b && *b >= 0 && *b <= 2 ? *b : Vorgabe_Bereich;
}

void Druckbereich_schreiben(int bereich)
{
    // Out-of-range values are stored as 0, the default range.
    schreiben("Druckbereich",
              QString::number(bereich >= 0 && bereich <= 2 ? bereich : Vorgabe_Bereich));
}

Druckfelder Druckdaten_lesen()
{
    return Druckfelder_aus_Text(lesen("Druckdaten")).value_or(Vorgabe_Felder);
}

void Druckdaten_schreiben(const Druckfelder &felder)
{
    QString w;
    // One digit per field, in Druckfelder order: {true, true, false, false} gives "1100".
    for (bool f : felder)
        w += f ? QLatin1Char('1') : QLatin1Char('0');
    schreiben("Druckdaten", w);
}

std::optional<Druckfelder> Druckfelder_aus_Text(const QString &wert)
{
    // Surrounding blanks are ignored, so " 1010 " reads as Titel and Datum on. "110" or "11x0"
    // give nullopt, and the reader then uses the default.
    const QString w = wert.trimmed();
    if (w.size() != 4)
        return std::nullopt;
    Druckfelder f{};
    for (int i = 0; i < 4; ++i) {
        if (w.at(i) != QLatin1Char('0') && w.at(i) != QLatin1Char('1'))
            return std::nullopt;
        f[i] = w.at(i) == QLatin1Char('1');
    }
    return f;
}

QString &Aktueller_Drucker()
{
    static QString drucker;
    return drucker;
}

std::optional<QPageLayout> &Eingerichtete_Seite()
{
    static std::optional<QPageLayout> seite;
    return seite;
}
