#include "core/Browserantwort.h"

#include "core/Browserfenster.h"

namespace {

// The characters from the 1-based position start on, at most laenge of
// them; only what the text holds: a start past the end or a length below
// one gives "".
QString Ausschnitt(const QString &text, qsizetype start, qsizetype laenge)
{
    if (start < 1 || laenge < 1 || start > text.size())
        return {};
    return text.mid(start - 1, qMin(laenge, text.size() - start + 1));
}

} // namespace

Browserantwort Browserantwort_zerlegen(const QString &dienst, const QString &antwort)
{
    Browserantwort seite;
    // The address ends at the first quote that a comma follows.
    const qsizetype p = antwort.indexOf(QLatin1String("\",")) + 1;  // 1-based, 0: none
    if (p == 0) {
        seite.url = antwort;
        return seite;
    }
    seite.mitTitel = true;
    seite.url = Ausschnitt(antwort, 2, p - 2);

    // Each browser puts its own tail behind the quoted title.
    const qsizetype n = antwort.size();
    qsizetype start = p + 3;
    qsizetype laenge = 0;
    if (dienst == QLatin1String("iexplore")) {
        laenge = n - p - 3;
    } else if (dienst == QLatin1String("mozilla") || dienst == QLatin1String("netscape")
               || dienst == QLatin1String("firefox")) {
        laenge = n - p - 6;
    } else if (dienst == QLatin1String("opera")) {
        start = p + 12;
        laenge = n - p - 13;
    }
    seite.titel = Ausschnitt(antwort, start, laenge);
    return seite;
}

QString Browser_aus_Fenstertitel(const QString &titel)
{
    const auto enthaelt = [&titel](const char *wort) {
        return titel.contains(QLatin1String(wort), Qt::CaseInsensitive);
    };
    // The first rule that matches decides.
    if (enthaelt("Microsoft Internet Explorer"))
        return QStringLiteral("iexplore");
    if (enthaelt("Mozilla"))
        return enthaelt("Firefox") ? QStringLiteral("firefox") : QStringLiteral("mozilla");
    if (enthaelt("Netscape"))
        return QStringLiteral("netscape");
    if (enthaelt("Opera"))
        return QStringLiteral("opera");
    // Last, so that the named browsers above keep their order: a Firefox
    // page titled "Neues - Chromium Blog" is still Firefox's.
    if (Seitentitel(Browserfamilie::Chromium, titel))
        return QStringLiteral("iexplore");
    return {};
}
