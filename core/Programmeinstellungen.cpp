/*
 * Parses and writes the text values of the settings store. Each reader gives std::nullopt for text
 * it cannot take, so the caller keeps its default; each writer produces a form its reader accepts.
 * alsGanzzahl falls back on alsZahl for numbers with a fraction. Browser lists and the check-box
 * value pack several entries into one text.
 */
#include "core/Programmeinstellungen.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace Einstellung {

// Words are matched after trimming and without regard to case; any other integer counts by being
// nonzero: " 2 " gives true, "0" false, "ja" nullopt.
std::optional<bool> alsBool(const QString &wert)
{
    const QString w = wert.trimmed();
    if (w.compare(u"True", Qt::CaseInsensitive) == 0 || w.compare(u"Wahr", Qt::CaseInsensitive) == 0)
        return true;
    if (w.compare(u"False", Qt::CaseInsensitive) == 0
        || w.compare(u"Falsch", Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qlonglong n = w.toLongLong(&ok);
    if (ok)
        return n != 0;
    return std::nullopt;
}

// The C locale reads "." whatever the system locale, so "1,5" and "1.5" both give 1.5, while
// "1.234,5" is refused as ambiguous.
std::optional<double> alsZahl(const QString &wert)
{
    QString w = wert.trimmed();
    if (w.isEmpty())
        return std::nullopt;
    // One decimal separator, comma or point; with both the text is ambiguous.
    if (w.contains(QLatin1Char(',')) && w.contains(QLatin1Char('.')))
        return std::nullopt;
    w.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double z = QLocale::c().toDouble(w, &ok);
    // Overflow to infinity, or a literal "inf" or "nan", is refused rather than stored.
    if (!ok || !std::isfinite(z))
        return std::nullopt;
    return z;
}

// Whole numbers are read exactly first; "2,5" then rounds to 2 and "3,5" to 4, and a value beyond
// int's range such as "3e9" gives nullopt.
std::optional<int> alsGanzzahl(const QString &wert)
{
    bool ok = false;
    const int n = wert.trimmed().toInt(&ok);
    if (ok)
        return n;
    // A number with a fraction is rounded as the settings were written:
    // halves to the even neighbour.
    const std::optional<double> z = alsZahl(wert);
    if (!z)
        return std::nullopt;
    const double r = std::nearbyint(*z);
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(r);
}

QString Zahl(double wert)
{
    // Negative zero equals 0 too, so it is written as "0", not "-0".
    if (!std::isfinite(wert) || wert == 0)
        return QStringLiteral("0");
    // The shortest digits that read back to the same double, without an exponent: 1.5 becomes
    // "1,5".
    QString s = QString::number(wert, 'f', QLocale::FloatingPointShortest);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString Bool(bool wert) { return wert ? QStringLiteral("True") : QStringLiteral("False"); }

namespace {

// The pieces of a text, each ended by "|"; what follows the last "|" is no
// piece.
QStringList Stuecke(const QString &text)
{
    // "a|b|" splits into "a", "b" and "", and the last is dropped; "a|b" keeps only "a", and ""
    // gives no piece at all.
    QStringList teile = text.split(QLatin1Char('|'));
    teile.removeLast();
    return teile;
}

QString ohne_Strich(QString s)
{
    s.replace(QLatin1Char('|'), QLatin1Char(' '));
    return s;
}

}  // namespace

QList<Browsereintrag> Browserliste_lesen(const QString &bezeichnungen, const QString &pfade)
{
    const QStringList b = Stuecke(bezeichnungen);
    const QStringList p = Stuecke(pfade);
    QList<Browsereintrag> liste;
    // Only as many pairs as the shorter list holds are read.
    const qsizetype n = qMin(b.size(), p.size());
    liste.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        liste.append({b[i], p[i]});
    return liste;
}

void Browserliste_schreiben(const QList<Browsereintrag> &liste, QString &bezeichnungen,
                            QString &pfade)
{
    // Both outputs are emptied first, so they hold only this list.
    bezeichnungen.clear();
    pfade.clear();
    // A "|" inside an entry would shift every pair after it.
    for (const Browsereintrag &e : liste) {
        bezeichnungen += ohne_Strich(e.Bezeichnung) + QLatin1Char('|');
        pfade += ohne_Strich(e.Pfad) + QLatin1Char('|');
    }
}

std::optional<Sichtbarkeit> CheckBoxWert_lesen(const QString &wert)
{
    const QString w = wert.trimmed();
    if (w.size() != 7)
        return std::nullopt;
    // Every character must be a digit; any digit other than "1" counts as hidden, so "1121111"
    // hides panel 3.
    for (QChar c : w)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    Sichtbarkeit s;
    for (int i = 0; i < 5; ++i)
        s.Panel[i] = w.at(i) == QLatin1Char('1');
    s.Symbolleiste = w.at(5) == QLatin1Char('1');
    s.Statusleiste = w.at(6) == QLatin1Char('1');
    return s;
}

// Written in the order the reader takes: five panels, toolbar, status bar.
QString CheckBoxWert_schreiben(const Sichtbarkeit &s)
{
    QString w;
    for (bool p : s.Panel)
        w += p ? QLatin1Char('1') : QLatin1Char('0');
    w += s.Symbolleiste ? QLatin1Char('1') : QLatin1Char('0');
    w += s.Statusleiste ? QLatin1Char('1') : QLatin1Char('0');
    return w;
}

}  // namespace Einstellung
