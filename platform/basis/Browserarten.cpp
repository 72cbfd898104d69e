#include "platform/basis/Browserarten.h"

namespace Browserarten {

const QList<Browserart> &alle()
{
    // Firefox titles end in an em dash on current versions, in a hyphen on
    // older ones. Edge writes a zero-width space into its name.
    static const QList<Browserart> arten{
        {QStringLiteral("Mozilla"), QStringLiteral("Firefox"),
         {QStringLiteral("~/.mozilla/firefox"), QStringLiteral("mozilla/firefox")},
         {QStringLiteral("firefox"), QStringLiteral("firefox-esr"), QStringLiteral("navigator")},
         {QStringLiteral(" \u2014 Mozilla Firefox"), QStringLiteral(" - Mozilla Firefox")}},
        {QStringLiteral("Chromium"), QStringLiteral("Chromium"), {QStringLiteral("chromium")},
         {QStringLiteral("chromium"), QStringLiteral("chromium-browser")}, {QStringLiteral(" - Chromium")}},
        {QStringLiteral("Chromium"), QStringLiteral("Google Chrome"), {QStringLiteral("google-chrome")},
         {QStringLiteral("google-chrome")}, {QStringLiteral(" - Google Chrome")}},
        {QStringLiteral("Chromium"), QStringLiteral("Brave"), {QStringLiteral("BraveSoftware/Brave-Browser")},
         {QStringLiteral("brave-browser")}, {QStringLiteral(" - Brave")}},
        {QStringLiteral("Chromium"), QStringLiteral("Microsoft Edge"), {QStringLiteral("microsoft-edge")},
         {QStringLiteral("microsoft-edge")},
         {QStringLiteral(" - Microsoft\u200b Edge"), QStringLiteral(" - Microsoft Edge")}},
        {QStringLiteral("Chromium"), QStringLiteral("Vivaldi"), {QStringLiteral("vivaldi")},
         {QStringLiteral("vivaldi-stable"), QStringLiteral("vivaldi")}, {QStringLiteral(" - Vivaldi")}},
    };
    return arten;
}

QList<Browserart> zur_Klasse(const QString &instanz, const QString &klasse)
{
    // A Chromium started with its own data folder puts that folder behind
    // the name ("chromium (/pfad)"): only the first word counts.
    const QString i = instanz.section(QLatin1Char(' '), 0, 0).toLower();
    const QString k = klasse.section(QLatin1Char(' '), 0, 0).toLower();
    QList<Browserart> treffer;
    for (const Browserart &a : alle())
        if (a.klassen.contains(k) || (a.klassen.contains(i) && i != QLatin1String("navigator")))
            treffer << a;
    // "Navigator" alone is the Mozilla family's main window.
    if (treffer.isEmpty() && i == QLatin1String("navigator"))
        treffer << alle().first();
    return treffer.isEmpty() ? alle() : treffer;
}

QString Seitentitel(const QString &fenstertitel, const QList<Browserart> &arten)
{
    const QString t = fenstertitel.simplified();
    for (const Browserart &a : arten)
        for (const QString &e : a.endungen)
            if (t.endsWith(e))
                return t.chopped(e.size()).simplified();
    // Firefox shows a page without a title by its name alone ("Mozilla
    // Firefox"): the window names no page.
    for (const Browserart &a : arten)
        for (const QString &e : a.endungen)
            if (t == e.section(QLatin1Char(' '), 2))
                return {};
    return t;
}

} // namespace Browserarten
