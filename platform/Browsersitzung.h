#pragma once
#include "platform/Fensterliste.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The page a browser window shows: its address and its title.
struct Browserseite
{
    QString url;
    QString titel;
};

// What a browser's session says about a window now.
struct Seitenantwort
{
    std::optional<Browserseite> seite;
    // Nothing yet: the window shows something newer than the browser has
    // written, and its next write may tell.
    bool warten = false;
};

// A window of a running browser profile as that profile's session file
// describes it (for browsers whose windows X11 cannot see, e.g. Wayland).
struct Sitzungsfenster
{
    QString familie;   // "Mozilla" or "Chromium"
    QString browser;   // "Firefox", "Chromium", "Google Chrome", "Brave", ...
    QString profil;    // the profile folder the window belongs to
    Browserseite seite; // the selected tab's current page
};

// What the browsers' own session files (and, where they answer, their
// address bars on the accessibility bus) say about their windows. The
// files are only read, never changed; a torn or half-written file is no
// answer, never a wrong one.
class Browsersitzung
{
public:
    virtual ~Browsersitzung() = default;
    // The page that browser window shows, where the session files of its
    // process prove it (see Seite_des_Fensters): only a file written after
    // the window's title appeared knows its page. Nothing when no page is
    // proven, never another window's page or an older one. `taste`: when
    // the key that asks was pressed; what the user typed shortly before it
    // (the key itself and its modifiers) went to no other page.
    virtual Seitenantwort Seite(const Oberfenster &fenster, const QDateTime &taste = {}) = 0;
    // One row per window of every running browser profile none of whose
    // windows is among `sichtbar` (the windows X11 shows). Profiles whose
    // browser has ended give nothing.
    virtual QList<Sitzungsfenster> Fenster_ohne_X11(const QList<Oberfenster> &sichtbar) = 0;
};

// For tests: pages by window id, and the windows of unseen profiles, as the
// test puts them in. A window in `warten` is not written yet for that many
// more questions (negative: never), and then has its page.
class FakeBrowsersitzung : public Browsersitzung
{
public:
    Seitenantwort Seite(const Oberfenster &fenster, const QDateTime & = {}) override
    {
        gefragt << fenster.kennung;
        if (int &n = warten[fenster.kennung]; n != 0) {
            if (n > 0)
                --n;
            return {std::nullopt, true};
        }
        if (seiten.contains(fenster.kennung))
            return {seiten.value(fenster.kennung), false};
        return {};
    }
    QList<Sitzungsfenster> Fenster_ohne_X11(const QList<Oberfenster> &) override { return unsichtbar; }
    QHash<unsigned long, Browserseite> seiten;
    QHash<unsigned long, int> warten;
    QList<Sitzungsfenster> unsichtbar;
    QList<unsigned long> gefragt;
};

// The Linux implementation: reads the session files of Firefox and of the
// Chromium family below the home folder, and asks the window's address bar
// over AT-SPI (Plattform::adressleser()) where those have no answer.
class Dateibrowsersitzung : public Browsersitzung
{
public:
    // Where to look; empty: $HOME, $XDG_CONFIG_HOME (or ~/.config) and
    // /proc, asked at each call.
    struct Orte
    {
        QString home;
        QString config;
        QString proc;
    };
    Dateibrowsersitzung() = default;
    explicit Dateibrowsersitzung(Orte orte, bool adressleiste = true)
        : m_orte(std::move(orte)), m_adressleiste(adressleiste) {}
    Seitenantwort Seite(const Oberfenster &fenster, const QDateTime &taste = {}) override;
    QList<Sitzungsfenster> Fenster_ohne_X11(const QList<Oberfenster> &sichtbar) override;

private:
    Orte m_orte;
    bool m_adressleiste = true;
};

namespace Plattform {
Browsersitzung &browsersitzung();
void setze_browsersitzung(std::unique_ptr<Browsersitzung> b);  // null: the default
}
