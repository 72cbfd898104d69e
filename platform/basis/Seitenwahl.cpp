#include "platform/basis/Seitenwahl.h"

#include <algorithm>
#include <functional>

namespace {

// Firefox cuts a long page title to about 255 characters in its window's
// title; a window title that long names every page whose title begins so.
constexpr qsizetype Titelschnitt = 250;

bool gekuerzt(const QString &titel, QString gesucht)
{
    if (gesucht.endsWith(QChar(0x2026)))
        gesucht.chop(1);
    return gesucht.size() >= Titelschnitt && titel.size() > gesucht.size() && titel.startsWith(gesucht);
}

bool zeigt(const QString &url, const QString &seitentitel, const QString &gesucht)
{
    const QString titel = seitentitel.simplified();
    if (!titel.isEmpty())
        return titel == gesucht || gekuerzt(titel, gesucht);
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

namespace {

// What pairing a window with one of a file's windows gives the window:
// nothing (they cannot be paired), an unknown page, or one address.
struct Kante
{
    qsizetype seite = -1;  // in the flat list of all files' pages
    bool bekannt = false;
    Sitzungsseite gibt;
};

// The address the window shows if it is the file's window `s`, by its
// title: every address of the selected tab that title names.
std::optional<Kante> Titelkante(const QString &seitentitel, const Sitzungsseite &s)
{
    const QString gesucht = seitentitel.simplified();
    // The file does not know the page's title: any window may show it.
    if (s.titel.simplified().isEmpty())
        return Kante{-1, true, s};
    QList<Sitzungsseite> passend;
    // Firefox gives a page without a title its address as title, and its
    // window then names no page.
    if (zeigt(s.url, s.titel, gesucht) || (gesucht.isEmpty() && s.titel.simplified() == s.url))
        passend << s;
    if (!gesucht.isEmpty())
        for (const Verlaufsseite &v : s.danach)
            if (zeigt(v.url, v.titel, gesucht))
                passend << Sitzungsseite{v.url, v.titel, s.rahmen};
    if (passend.isEmpty())
        return std::nullopt;
    for (const Sitzungsseite &p : std::as_const(passend))
        if (p.url != passend.first().url)
            return Kante{-1, false, {}};
    return Kante{-1, true, passend.first()};
}

// Whether the files' windows that must have a window can all get one,
// window `ohne` taking none and, where `fest_fenster` is set, that window
// taking page `fest_seite` (Kuhn's augmenting paths).
bool moeglich(const QList<QList<qsizetype>> &fenster_der_seite, const QList<bool> &muss, qsizetype anzahl_fenster,
              qsizetype ohne, qsizetype fest_fenster, qsizetype fest_seite)
{
    QList<qsizetype> seite_des(anzahl_fenster, -1);
    if (fest_fenster >= 0)
        seite_des[fest_fenster] = fest_seite;
    QList<bool> besucht;
    std::function<bool(qsizetype)> unterbringen = [&](qsizetype s) {
        for (qsizetype f : fenster_der_seite.at(s)) {
            if (f == ohne || f == fest_fenster || besucht.at(f))
                continue;
            besucht[f] = true;
            if (seite_des.at(f) < 0 || unterbringen(seite_des.at(f))) {
                seite_des[f] = s;
                return true;
            }
        }
        return false;
    };
    for (qsizetype s = 0; s < muss.size(); ++s) {
        if (!muss.at(s) || s == fest_seite)
            continue;
        besucht.fill(false, anzahl_fenster);
        if (!unterbringen(s))
            return false;
    }
    return true;
}

} // namespace

Seitenbefund Seite_des_Fensters(const QList<Prozessfenster> &fenster, qsizetype eigenes,
                                const QList<Sitzungsdatei> &dateien, qint64 vollzaehlig_seit)
{
    if (eigenes < 0 || eigenes >= fenster.size())
        return {};
    QList<Sitzungsseite> seiten;
    QList<qsizetype> datei_der_seite;
    for (qsizetype d = 0; d < dateien.size(); ++d)
        for (const Sitzungsseite &s : dateien.at(d).seiten) {
            seiten << s;
            datei_der_seite << d;
        }
    const auto neuer_als = [&](qsizetype d, qint64 seit) {
        return dateien.at(d).geschrieben > seit + dateien.at(d).nachlauf;
    };
    QList<bool> muss(seiten.size());
    for (qsizetype s = 0; s < seiten.size(); ++s)
        muss[s] = neuer_als(datei_der_seite.at(s), vollzaehlig_seit);

    // A page at the very place and size of exactly one window, where no
    // window has moved: the file may keep a moved window's old place long
    // after, where another window may stand now.
    const bool Plaetze_gelten = std::none_of(fenster.cbegin(), fenster.cend(),
                                             [](const Prozessfenster &w) { return w.verschoben; });
    QList<qsizetype> am_Platz(seiten.size(), -1);
    for (qsizetype s = 0; s < seiten.size(); ++s) {
        if (!Plaetze_gelten || !seiten.at(s).rahmen.isValid())
            continue;
        qsizetype treffer = -1, anzahl = 0;
        for (qsizetype f = 0; f < fenster.size(); ++f)
            if (fenster.at(f).rahmen == seiten.at(s).rahmen) {
                treffer = f;
                ++anzahl;
            }
        if (anzahl == 1)
            am_Platz[s] = treffer;
    }
    const auto aktiv_in = [&](qsizetype d) {
        for (const Sitzungsseite &s : dateien.at(d).seiten)
            if (s.aktiv)
                return true;
        return false;
    };

    QList<QList<qsizetype>> fenster_der_seite(seiten.size());
    QList<Kante> eigene;
    for (qsizetype f = 0; f < fenster.size(); ++f) {
        const Prozessfenster &w = fenster.at(f);
        for (qsizetype s = 0; s < seiten.size(); ++s) {
            const qsizetype d = datei_der_seite.at(s);
            if (am_Platz.at(s) >= 0 && am_Platz.at(s) != f)
                continue;
            if (w.erschienen > dateien.at(d).geschrieben + dateien.at(d).nachlauf)
                continue;
            if (w.vorn_seit >= 0 && neuer_als(d, w.vorn_seit) && aktiv_in(d) && !seiten.at(s).aktiv)
                continue;
            std::optional<Kante> k = neuer_als(d, w.titel_seit) ? Titelkante(w.seitentitel, seiten.at(s))
                                                                 : std::optional<Kante>(Kante{});
            if (!k)
                continue;
            k->seite = s;
            fenster_der_seite[s] << f;
            if (f == eigenes)
                eigene << *k;
        }
    }

    // Something the files cannot know yet: the next write may tell.
    qint64 zuletzt = vollzaehlig_seit;
    for (const Prozessfenster &w : fenster)
        zuletzt = std::max({zuletzt, w.titel_seit, w.vorn_seit});
    bool warten = false;
    for (qsizetype d = 0; d < dateien.size(); ++d)
        warten = warten || !neuer_als(d, zuletzt);
    const Seitenbefund keine{std::nullopt, warten};

    const qsizetype n = fenster.size();
    if (!moeglich(fenster_der_seite, muss, n, -1, -1, -1) || moeglich(fenster_der_seite, muss, n, eigenes, -1, -1))
        return keine;
    std::optional<Sitzungsseite> ergebnis;
    for (const Kante &k : std::as_const(eigene)) {
        if (!moeglich(fenster_der_seite, muss, n, -1, eigenes, k.seite))
            continue;
        if (!k.bekannt || (ergebnis && ergebnis->url != k.gibt.url))
            return keine;
        if (!ergebnis)
            ergebnis = Sitzungsseite{k.gibt.url, k.gibt.titel, k.gibt.rahmen};
        else if (ergebnis->titel != k.gibt.titel)
            ergebnis->titel.clear();  // the address is sure, its title not
    }
    if (!ergebnis)
        return keine;
    // Which of equal pages gave the place is a matter of order.
    ergebnis->rahmen = {};
    return {ergebnis, false};
}
