#include "core/Browserfenster.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

const QStringList &Mozillaklassen()
{
    static const QStringList k{
        QStringLiteral("navigator"),  QStringLiteral("firefox"),   QStringLiteral("firefox-esr"),
        QStringLiteral("seamonkey"),  QStringLiteral("librewolf"), QStringLiteral("iceweasel"),
        QStringLiteral("icecat"),     QStringLiteral("waterfox"),  QStringLiteral("mozilla"),
        QStringLiteral("netscape"),
    };
    return k;
}

const QStringList &Chromiumklassen()
{
    static const QStringList k{
        QStringLiteral("chromium"),        QStringLiteral("chromium-browser"),
        QStringLiteral("google-chrome"),   QStringLiteral("google-chrome-beta"),
        QStringLiteral("google-chrome-unstable"), QStringLiteral("brave-browser"),
        QStringLiteral("microsoft-edge"),  QStringLiteral("microsoft-edge-beta"),
        QStringLiteral("microsoft-edge-dev"), QStringLiteral("vivaldi-stable"),
    };
    return k;
}

// The browsers' names after the separator, in the order they are looked
// for. Firefox's own suffix first, so that a page title holding
// " - Mozilla" or " - Netscape" stays whole; then " - Netscape" before
// " - Mozilla", as the older browsers' titles have it.
const QStringList &Mozillanamen()
{
    static const QStringList n{QStringLiteral("Mozilla Firefox"), QStringLiteral("Netscape"),
                               QStringLiteral("Mozilla"), QStringLiteral("SeaMonkey"),
                               QStringLiteral("LibreWolf")};
    return n;
}

const QStringList &Chromiumnamen()
{
    // Edge puts a zero-width space into its name.
    static const QStringList n{QStringLiteral("Chromium"), QStringLiteral("Google Chrome"),
                               QStringLiteral("Brave"), QStringLiteral("Microsoft Edge"),
                               QStringLiteral("Microsoft\u200B Edge"), QStringLiteral("Vivaldi")};
    return n;
}

// The first place of " - " + name in the title, with the hyphen, en dash or
// em dash; -1 when there is none.
qsizetype Endung_suchen(const QString &titel, const QString &name)
{
    qsizetype erste = -1;
    for (QChar strich : {QChar(u'-'), QChar(u'\u2013'), QChar(u'\u2014')}) {
        const QString endung = QLatin1Char(' ') + strich + QLatin1Char(' ') + name;
        const qsizetype i = titel.indexOf(endung);
        if (i >= 0 && (erste < 0 || i < erste))
            erste = i;
    }
    return erste;
}

} // namespace

Browserfamilie Familie_von(const QString &instanz, const QString &klasse)
{
    for (const QString &name : {klasse, instanz}) {
        const QString n = name.toLower();
        if (n.isEmpty())
            continue;
        if (Mozillaklassen().contains(n))
            return Browserfamilie::Mozilla;
        if (Chromiumklassen().contains(n))
            return Browserfamilie::Chromium;
    }
    return Browserfamilie::Keine;
}

std::optional<QString> Seitentitel(Browserfamilie familie, const QString &fenstertitel)
{
    if (familie == Browserfamilie::Keine || fenstertitel.isEmpty())
        return std::nullopt;
    const QStringList &namen = familie == Browserfamilie::Mozilla ? Mozillanamen() : Chromiumnamen();
    for (const QString &name : namen) {
        const qsizetype i = Endung_suchen(fenstertitel, name);
        if (i >= 0)
            return fenstertitel.left(i);
    }
    // Firefox names a page without a title by its own name alone: a page
    // window all the same, whose row shows the page's address.
    if (familie == Browserfamilie::Mozilla && namen.contains(fenstertitel.trimmed()))
        return QString();
    // A window without its browser's name is no page window (a dialog, a
    // web app): it is not listed.
    return std::nullopt;
}

QString Leistenadresse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.contains(QRegularExpression(QStringLiteral("[\\s\\x00-\\x1f\\x7f]"))))
        return {};
    static const QRegularExpression schema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    if (const QRegularExpressionMatch m = schema.match(t); m.hasMatch()) {
        const QString s = m.captured(1).toLower();
        if (s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("ftp")
            || s == QLatin1String("file"))
            return t;
        // "example.com:8080/" reads like a scheme, but a port follows.
        if (!t.mid(m.capturedLength()).contains(QRegularExpression(QStringLiteral("^\\d+([/?#]|$)"))))
            return {};
    }
    // A host: labels of letters, digits and hyphens with at least one dot
    // (or localhost), an optional port, then the path.
    static const QRegularExpression host(QStringLiteral(
        "^(localhost|([\\w-]+\\.)+[\\w-]+|\\[[0-9A-Fa-f:.]+\\])(:\\d+)?([/?#].*)?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (!host.match(t).hasMatch())
        return {};
    const QString url = QStringLiteral("http://") + t;
    return QUrl(url, QUrl::StrictMode).isValid() ? url : QString();
}

QList<Fensterzeile> Fensterzeilen(const QList<Browserfenster> &fenster, const QString &ordnertext)
{
    QList<Fensterzeile> zeilen;
    for (const Browserfenster &f : fenster) {
        if (f.titel.isEmpty())
            continue;
        const std::optional<QString> titel = Seitentitel(Familie_von(f.instanz, f.klasse), f.titel);
        if (!titel)
            continue;
        const QString url = Leistenadresse(f.adresse);
        // As the browser's tab shows a page without a title: by its address.
        zeilen << Fensterzeile{f.kennung, titel->isEmpty() ? url : *titel, url, ordnertext};
    }
    return zeilen;
}

int Familie_schliessen(Browserfamilie familie, const std::function<QList<Browserfenster>()> &auflisten,
                       const std::function<void(unsigned long)> &schliessen)
{
    if (familie == Browserfamilie::Keine)
        return 0;
    const int hoechstens = familie == Browserfamilie::Mozilla ? 3 : 1;
    int durchgaenge = 0;
    bool gefunden = true;
    while (gefunden && durchgaenge < hoechstens) {
        ++durchgaenge;
        gefunden = false;
        for (const Browserfenster &f : auflisten()) {
            if (Familie_von(f.instanz, f.klasse) != familie)
                continue;
            schliessen(f.kennung);
            gefunden = true;
        }
    }
    return durchgaenge;
}
