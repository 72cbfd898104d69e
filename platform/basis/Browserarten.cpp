/*
 * Holds the fixed table of known browsers and the rules that match a window's WM_CLASS and title
 * against it. Class matching takes the first space-separated word of each name in lower case.
 * Title matching looks for a space, a hyphen, en dash or em dash, a space and one of a kind's
 * names. Seitentitel strips such an ending from the simplified title, while Listentitel also takes
 * the name inside the title and cuts before it; both treat a title that is only the name of a kind
 * with name_allein_ist_Seite as an untitled page.
 */
#include "platform/basis/Browserarten.h"

namespace Browserarten {

namespace {

// The three dashes a title may put before a browser name: hyphen-minus, en dash and em dash.
const QList<QChar> &Striche()
{
    static const QList<QChar> s{QChar(u'-'), QChar(u'\u2013'), QChar(u'\u2014')};
    return s;
}

// The length of the ending " <dash> name" the title ends in; 0 for none.
qsizetype Endung(const QString &titel, const QList<Browserart> &arten)
{
    // Kinds, then names, then dashes are tried in that order and the first ending found wins; for
    // "Seite - Mozilla Firefox" the ending " - Mozilla Firefox" matches and 18 is returned.
    for (const Browserart &a : arten)
        for (const QString &name : a.namen)
            for (QChar strich : Striche()) {
                const QString e = QLatin1Char(' ') + strich + QLatin1Char(' ') + name;
                if (titel.endsWith(e))
                    return e.size();
            }
    return 0;
}

bool Name_allein(const QString &titel, const QList<Browserart> &arten)
{
    // Only kinds with the flag count, so a title equal to a Chromium kind's name alone is not
    // taken as a page.
    for (const Browserart &a : arten)
        if (a.name_allein_ist_Seite && a.namen.contains(titel))
            return true;
    return false;
}

} // namespace

const QList<Browserart> &alle()
{
    // Edge writes a zero-width space into its name. Only the browsers with
    // profile folders have their session files read; the older Mozilla
    // browsers are known by their windows alone. Netscape before Mozilla, as
    // the older browsers' titles have it ("A - Mozilla B - Netscape").
    static const QList<Browserart> arten{
        {QStringLiteral("Mozilla"), QStringLiteral("Firefox"),
         {QStringLiteral("~/.mozilla/firefox"), QStringLiteral("mozilla/firefox")},
         {QStringLiteral("firefox"), QStringLiteral("firefox-esr"), QStringLiteral("navigator")},
         {QStringLiteral("Mozilla Firefox")},
         {QStringLiteral("firefox"), QStringLiteral("firefox-esr"), QStringLiteral("firefox-bin")}, true},
        {QStringLiteral("Mozilla"), QStringLiteral("Netscape"), {}, {QStringLiteral("netscape")},
         {QStringLiteral("Netscape")}, {QStringLiteral("netscape")}, true},
        {QStringLiteral("Mozilla"), QStringLiteral("Mozilla"), {}, {QStringLiteral("mozilla")},
         {QStringLiteral("Mozilla")}, {QStringLiteral("mozilla")}, true},
        {QStringLiteral("Mozilla"), QStringLiteral("SeaMonkey"), {}, {QStringLiteral("seamonkey")},
         {QStringLiteral("SeaMonkey")}, {QStringLiteral("seamonkey")}, true},
        {QStringLiteral("Mozilla"), QStringLiteral("LibreWolf"), {}, {QStringLiteral("librewolf")},
         {QStringLiteral("LibreWolf")}, {QStringLiteral("librewolf")}, true},
        {QStringLiteral("Mozilla"), QStringLiteral("Iceweasel"), {}, {QStringLiteral("iceweasel")},
         {QStringLiteral("Iceweasel")}, {QStringLiteral("iceweasel")}, true},
        {QStringLiteral("Mozilla"), QStringLiteral("IceCat"), {}, {QStringLiteral("icecat")},
         {QStringLiteral("IceCat")}, {QStringLiteral("icecat")}, true},
        {QStringLiteral("Mozilla"), QStringLiteral("Waterfox"), {}, {QStringLiteral("waterfox")},
         {QStringLiteral("Waterfox")}, {QStringLiteral("waterfox")}, true},
        {QStringLiteral("Chromium"), QStringLiteral("Chromium"), {QStringLiteral("chromium")},
         {QStringLiteral("chromium"), QStringLiteral("chromium-browser")}, {QStringLiteral("Chromium")},
         {QStringLiteral("chromium"), QStringLiteral("chromium-browser")}},
        {QStringLiteral("Chromium"), QStringLiteral("Google Chrome"), {QStringLiteral("google-chrome")},
         {QStringLiteral("google-chrome"), QStringLiteral("google-chrome-beta"), QStringLiteral("google-chrome-unstable")},
         {QStringLiteral("Google Chrome")}, {QStringLiteral("chrome"), QStringLiteral("google-chrome")}},
        {QStringLiteral("Chromium"), QStringLiteral("Brave"), {QStringLiteral("BraveSoftware/Brave-Browser")},
         {QStringLiteral("brave-browser")}, {QStringLiteral("Brave")}, {QStringLiteral("brave"), QStringLiteral("brave-browser")}},
        {QStringLiteral("Chromium"), QStringLiteral("Microsoft Edge"), {QStringLiteral("microsoft-edge")},
         {QStringLiteral("microsoft-edge"), QStringLiteral("microsoft-edge-beta"), QStringLiteral("microsoft-edge-dev")},
         {QStringLiteral("Microsoft\u200b Edge"), QStringLiteral("Microsoft Edge")},
         {QStringLiteral("msedge"), QStringLiteral("microsoft-edge")}},
        {QStringLiteral("Chromium"), QStringLiteral("Vivaldi"), {QStringLiteral("vivaldi")},
         {QStringLiteral("vivaldi-stable"), QStringLiteral("vivaldi")}, {QStringLiteral("Vivaldi")},
         {QStringLiteral("vivaldi-bin"), QStringLiteral("vivaldi")}},
    };
    return arten;
}

QList<Browserart> der_Familie(const QString &familie)
{
    QList<Browserart> l;
    // Keeps the table's order, so Firefox stays first among the Mozilla kinds.
    for (const Browserart &a : alle())
        if (a.familie == familie)
            l << a;
    return l;
}

std::optional<Browserart> Art_der_Klasse(const QString &instanz, const QString &klasse)
{
    // A Chromium started with its own data folder puts that folder behind
    // the name ("chromium (/pfad)"): only the first word counts.
    for (const QString &name : {klasse, instanz}) {
        const QString n = name.section(QLatin1Char(' '), 0, 0).toLower();
        // An empty class or instance is skipped rather than looked up.
        if (n.isEmpty())
            continue;
        // Within each name the first table entry whose klassen contains it wins; instance
        // "Navigator" with class "firefox-esr" gives Firefox through the class.
        for (const Browserart &a : alle())
            if (a.klassen.contains(n))
                return a;
    }
    return std::nullopt;
}

QList<Browserart> zur_Klasse(const QString &instanz, const QString &klasse)
{
    const QString i = instanz.section(QLatin1Char(' '), 0, 0).toLower();
    const QString k = klasse.section(QLatin1Char(' '), 0, 0).toLower();
    QList<Browserart> treffer;
    // Unlike Art_der_Klasse, every kind naming the class or the instance is collected; the
    // instance "navigator" is left out here even though Firefox lists it, so class "SeaMonkey"
    // with instance "Navigator" gives SeaMonkey alone.
    for (const Browserart &a : alle())
        if (a.klassen.contains(k) || (a.klassen.contains(i) && i != QLatin1String("navigator")))
            treffer << a;
    // "Navigator" alone is the Mozilla family's main window.
    if (treffer.isEmpty() && i == QLatin1String("navigator"))
        treffer << alle().first();
    // An empty match falls back to the whole table, so the title rules still run against every
    // known name.
    return treffer.isEmpty() ? alle() : treffer;
}

QString Seitentitel(const QString &fenstertitel, const QList<Browserart> &arten)
{
    // simplified collapses runs of white space: "Seite  —  Mozilla Firefox" becomes "Seite —
    // Mozilla Firefox", the 18-character ending is chopped, and "Seite" remains.
    const QString t = fenstertitel.simplified();
    if (const qsizetype n = Endung(t, arten))
        return t.chopped(n).simplified();
    // A page without a title of its own shows only the browser's name; the empty result stands for
    // that page.
    if (Name_allein(t, arten))
        return {};
    return t;
}

std::optional<QString> Listentitel(const QString &fenstertitel, const QList<Browserart> &arten)
{
    // An empty title is no page window.
    if (fenstertitel.isEmpty())
        return std::nullopt;
    // Unlike Seitentitel, the title is matched as given, not simplified, so the part kept retains
    // its own spacing.
    if (const qsizetype n = Endung(fenstertitel, arten))
        return fenstertitel.chopped(n);
    // Names in the table's order, each at its first place after a dash.
    for (const Browserart &a : arten)
        for (const QString &name : a.namen) {
            // For each name the earliest position over the three dashes is taken, and the first
            // name in table order that occurs at all decides; "Seite - Mozilla Firefox Private
            // Browsing" gives "Seite".
            qsizetype erste = -1;
            for (QChar strich : Striche()) {
                const qsizetype i = fenstertitel.indexOf(QLatin1Char(' ') + strich + QLatin1Char(' ') + name);
                if (i >= 0 && (erste < 0 || i < erste))
                    erste = i;
            }
            if (erste >= 0)
                return fenstertitel.left(erste);
        }
    // An empty but present result marks a page without a title, set apart from nullopt for a
    // window that shows no page.
    if (Name_allein(fenstertitel.trimmed(), arten))
        return QString();
    return std::nullopt;
}

} // namespace Browserarten
