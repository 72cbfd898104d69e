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

// The position of the page the title names; -1 for none, or for pages of
// different addresses that fit equally.
qsizetype Stelle_zum_Titel(const QString &seitentitel, const QList<Sitzungsseite> &seiten)
{
    const QString gesucht = seitentitel.simplified();
    if (gesucht.isEmpty())
        return -1;
    qsizetype treffer = -1;
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        if (!zeigt(seiten.at(i), gesucht))
            continue;
        if (treffer >= 0 && seiten.at(treffer).url != seiten.at(i).url)
            return -1;
        if (treffer < 0)
            treffer = i;
    }
    return treffer;
}

} // namespace

std::optional<Sitzungsseite> Seite_zum_Titel(const QString &seitentitel, const QList<Sitzungsseite> &seiten)
{
    const qsizetype i = Stelle_zum_Titel(seitentitel, seiten);
    if (i < 0)
        return std::nullopt;
    return seiten.at(i);
}

std::optional<Sitzungsseite> Seite_ohne_Titel(const QStringList &seitentitel, qsizetype eigenes,
                                              const QList<Sitzungsseite> &seiten)
{
    if (eigenes < 0 || eigenes >= seitentitel.size())
        return std::nullopt;
    // First what the titles pair: those windows and pages are spoken for.
    QList<qsizetype> fenster;
    QList<bool> vergeben(seiten.size(), false);
    for (qsizetype i = 0; i < seitentitel.size(); ++i) {
        const qsizetype s = Stelle_zum_Titel(seitentitel.at(i), seiten);
        if (s >= 0)
            vergeben[s] = true;
        else
            fenster << i;
    }
    if (!fenster.contains(eigenes))
        return std::nullopt;
    // Only a page whose title the file does not know can be the page of a
    // window whose title names none; a page with another title is older or
    // newer than what the window shows.
    QList<qsizetype> offen;
    qsizetype aktiv = -1;
    int aktive = 0;
    for (qsizetype s = 0; s < seiten.size(); ++s) {
        if (seiten.at(s).aktiv) {
            ++aktive;
            aktiv = s;
        }
        if (!vergeben.at(s) && seiten.at(s).titel.simplified().isEmpty())
            offen << s;
    }
    // As many windows left as pages, or the file does not know the windows
    // X11 shows (one opened since it was written, or one it never keeps).
    if (fenster.size() != offen.size())
        return std::nullopt;
    // The window the browser last brought to the front lies above its
    // others: the top one of its windows shows the active window's page.
    const qsizetype oben = seitentitel.size() - 1;
    if (fenster.size() > 1 && aktive == 1 && fenster.last() == oben && offen.contains(aktiv)) {
        if (eigenes == oben)
            return seiten.at(aktiv);
        fenster.removeLast();
        offen.removeOne(aktiv);
    }
    // One window left without a page and one page left without a window.
    if (fenster.size() == 1)
        return seiten.at(offen.first());
    return std::nullopt;
}
