#include "platform/basis/Seitenwahl.h"

namespace {

bool zeigt(const QString &url, const QString &seitentitel, const QString &gesucht)
{
    const QString titel = seitentitel.simplified();
    if (!titel.isEmpty())
        return titel == gesucht;
    if (url == gesucht)
        return true;
    // Browsers show an untitled page by its address, Chromium without the
    // scheme and without a lone trailing slash.
    QString ohne = url.section(QLatin1String("://"), 1);
    if (ohne.isEmpty())
        return false;
    if (ohne == gesucht)
        return true;
    if (ohne.endsWith(QLatin1Char('/')))
        ohne.chop(1);
    return ohne == gesucht;
}

// Pages of different addresses fit the title equally.
constexpr qsizetype mehrdeutig = -2;

// The position of the page the title names; -1 for none, mehrdeutig for
// pages of different addresses that fit equally.
qsizetype Stelle_zum_Titel(const QString &seitentitel, const QList<Sitzungsseite> &seiten)
{
    const QString gesucht = seitentitel.simplified();
    if (gesucht.isEmpty())
        return -1;
    qsizetype treffer = -1;
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        if (!zeigt(seiten.at(i).url, seiten.at(i).titel, gesucht))
            continue;
        if (treffer >= 0 && seiten.at(treffer).url != seiten.at(i).url)
            return mehrdeutig;
        if (treffer < 0)
            treffer = i;
    }
    return treffer;
}

} // namespace

std::optional<Sitzungsseite> Seite_zum_Titel(const QString &seitentitel, const QList<Sitzungsseite> &seiten)
{
    const qsizetype i = Stelle_zum_Titel(seitentitel, seiten);
    if (i >= 0)
        return seiten.at(i);
    const QString gesucht = seitentitel.simplified();
    if (i == mehrdeutig || gesucht.isEmpty())
        return std::nullopt;
    // No current page fits: a page after the current one in a selected tab
    // is still the one the window shows where its title is the window's.
    std::optional<Sitzungsseite> treffer;
    for (const Sitzungsseite &s : seiten) {
        for (const Verlaufsseite &v : s.danach) {
            if (!zeigt(v.url, v.titel, gesucht))
                continue;
            if (treffer && treffer->url != v.url)
                return std::nullopt;
            if (!treffer)
                treffer = Sitzungsseite{v.url, v.titel, s.rahmen};
        }
    }
    return treffer;
}

std::optional<Sitzungsseite> Seite_ohne_Titel(const QList<Prozessfenster> &fenster, qsizetype eigenes,
                                              const QList<Sitzungsseite> &seiten)
{
    if (eigenes < 0 || eigenes >= fenster.size())
        return std::nullopt;
    // First what the titles pair: those windows and pages are spoken for.
    QList<qsizetype> frei;
    QList<bool> vergeben(seiten.size(), false);
    for (qsizetype i = 0; i < fenster.size(); ++i) {
        const qsizetype s = Stelle_zum_Titel(fenster.at(i).seitentitel, seiten);
        if (s >= 0)
            vergeben[s] = true;
        else
            frei << i;
    }
    if (!frei.contains(eigenes))
        return std::nullopt;
    // Only a page whose title the file does not know (Chromium), or whose
    // title is its address (Firefox's untitled page), can be the page of a
    // window whose title names none; a page with another title is older or
    // newer than what the window shows.
    // Firefox's untitled page only for a window that shows no page title:
    // a window with a title is over a page newer than the file.
    const bool ohne_seitentitel = fenster.at(eigenes).seitentitel.simplified().isEmpty();
    QList<qsizetype> offen;
    for (qsizetype s = 0; s < seiten.size(); ++s) {
        const QString titel = seiten.at(s).titel.simplified();
        if (!vergeben.at(s) && (titel.isEmpty() || (ohne_seitentitel && titel == seiten.at(s).url)))
            offen << s;
    }
    // As many windows left as pages, or the file does not know the windows
    // X11 shows (one opened since it was written, or one it never keeps).
    if (frei.size() != offen.size())
        return std::nullopt;
    // Of several, a window at the very place and size the file gives one of
    // them, where no other window of the process lies, shows that page; the
    // one window such pairs leave gets the one page they leave (a
    // maximised window beside normal ones).
    const auto an_der_Stelle = [&](qsizetype f) -> qsizetype {
        const QRect rahmen = fenster.at(f).rahmen;
        if (!rahmen.isValid())
            return -1;
        for (qsizetype i : std::as_const(frei))
            if (i != f && fenster.at(i).rahmen == rahmen)
                return -1;
        qsizetype treffer = -1;
        for (qsizetype s : std::as_const(offen)) {
            if (seiten.at(s).rahmen != rahmen)
                continue;
            if (treffer >= 0)
                return -1;
            treffer = s;
        }
        return treffer;
    };
    if (const qsizetype s = an_der_Stelle(eigenes); s >= 0)
        return seiten.at(s);
    QList<qsizetype> uebrig = offen;
    qsizetype ohne_Stelle = 0;
    for (qsizetype f : std::as_const(frei)) {
        if (const qsizetype s = an_der_Stelle(f); s >= 0)
            uebrig.removeOne(s);
        else
            ++ohne_Stelle;
    }
    if (ohne_Stelle == 1 && uebrig.size() == 1)
        return seiten.at(uebrig.first());
    return std::nullopt;
}
