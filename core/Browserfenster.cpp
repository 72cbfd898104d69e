#include "core/Browserfenster.h"

#include "platform/basis/Browserarten.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

QString Familienname(Browserfamilie familie)
{
    return familie == Browserfamilie::Mozilla ? QStringLiteral("Mozilla") : QStringLiteral("Chromium");
}

} // namespace

Browserfamilie Familie_von(const QString &instanz, const QString &klasse)
{
    const auto art = Browserarten::Art_der_Klasse(instanz, klasse);
    if (!art)
        return Browserfamilie::Keine;
    return art->familie == QLatin1String("Mozilla") ? Browserfamilie::Mozilla : Browserfamilie::Chromium;
}

std::optional<QString> Seitentitel(Browserfamilie familie, const QString &fenstertitel)
{
    if (familie == Browserfamilie::Keine)
        return std::nullopt;
    // A window without its browser's name is no page window (a dialog, a
    // web app), and neither is a Chromium window named by the browser alone
    // (its profile picker): it is not listed. Firefox names a page without
    // a title by its own name alone: a page window all the same, whose row
    // shows the page's address.
    return Browserarten::Listentitel(fenstertitel, Browserarten::der_Familie(Familienname(familie)));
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
