#include "platform/basis/Seitenwahl.h"

namespace {

bool zeigt(const Sitzungsseite &s, const QString &gesucht)
{
    const QString titel = s.titel.simplified();
    if (!titel.isEmpty())
        return titel == gesucht;
    if (s.url == gesucht)
        return true;
    // Browsers show an untitled page by its address, Chromium without the
    // scheme and without a lone trailing slash.
    QString ohne = s.url.section(QLatin1String("://"), 1);
    if (ohne.isEmpty())
        return false;
    if (ohne == gesucht)
        return true;
    if (ohne.endsWith(QLatin1Char('/')))
        ohne.chop(1);
    return ohne == gesucht;
}

} // namespace

std::optional<Sitzungsseite> Seite_zum_Titel(const QString &seitentitel, const QList<Sitzungsseite> &seiten)
{
    const QString gesucht = seitentitel.simplified();
    if (gesucht.isEmpty())
        return std::nullopt;
    std::optional<Sitzungsseite> treffer;
    for (const Sitzungsseite &s : seiten) {
        if (!zeigt(s, gesucht))
            continue;
        if (treffer && treffer->url != s.url)
            return std::nullopt;
        if (!treffer)
            treffer = s;
    }
    return treffer;
}
