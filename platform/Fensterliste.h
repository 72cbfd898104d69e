#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

// One top-level window of the desktop, as the window manager lists it.
struct Oberfenster
{
    unsigned long kennung = 0;  // the X11 window id
    QString instanz;            // WM_CLASS, first part
    QString klasse;             // WM_CLASS, second part
    QString titel;
    bool verborgen = false;     // minimised or otherwise hidden
    qint64 prozess = 0;         // _NET_WM_PID; 0 when the window does not say
    QRect rahmen = {};          // place on the root window and size; null when unknown
};

// The top-level windows of other programs: listed and asked to close.
class Fensterliste
{
public:
    virtual ~Fensterliste() = default;
    // Bottom to top of the stacking order.
    virtual QList<Oberfenster> Fenster() = 0;
    // The window that has the focus; nothing when none is known.
    virtual std::optional<Oberfenster> vorderes_Fenster() { return std::nullopt; }
    // Asks the window manager to close the window, as its close button
    // would: the program may still ask its user first.
    virtual void schliessen(unsigned long kennung) = 0;

    // Since when things are as they are, so that a browser's session file
    // can be told to be older or newer than what a window shows. The watch
    // begins with the first of these calls; what was there then counts as
    // new then. Nothing where it is not known.
    // Takes in what changed since the last call; the hotkey's poll calls
    // it, and whoever asks the times below right before asking.
    virtual void beobachten() {}
    // Since when the window shows the title it shows now.
    virtual std::optional<QDateTime> Titel_seit(unsigned long) { return std::nullopt; }
    // The last time before `vor` that the user typed or clicked in the
    // window: that may have gone to another page of the same title, which
    // the title does not show.
    virtual std::optional<QDateTime> Eingabe_vor(unsigned long, const QDateTime &) { return std::nullopt; }
    // The window was not there before this time; nothing where that is not
    // known (it was there when the watch began).
    virtual std::optional<QDateTime> erschienen(unsigned long) { return std::nullopt; }
    // Since when the window is the active one; nothing while it is not.
    virtual std::optional<QDateTime> aktiv_seit(unsigned long) { return std::nullopt; }
    // Whether the window was moved or resized while watched, or is not
    // watched: Chromium writes a window's new place into its file only
    // long after (seen: not in two writes after a move), so the place its
    // file gives may be another window's now.
    virtual bool verschoben(unsigned long) { return true; }
    // Since when none of the process's windows has gone: a file written
    // since then has no window that is not on the screen.
    virtual std::optional<QDateTime> vollzaehlig_seit(qint64) { return std::nullopt; }
};

// X11/EWMH: _NET_CLIENT_LIST_STACKING, _NET_ACTIVE_WINDOW, WM_CLASS,
// _NET_WM_NAME, _NET_WM_STATE, _NET_WM_PID and the _NET_CLOSE_WINDOW request. Without an X11 display, or without a
// window manager that keeps the list, there are no windows.
class X11Fensterliste : public Fensterliste
{
public:
    X11Fensterliste();
    ~X11Fensterliste() override;
    X11Fensterliste(const X11Fensterliste &) = delete;
    X11Fensterliste &operator=(const X11Fensterliste &) = delete;
    QList<Oberfenster> Fenster() override;
    std::optional<Oberfenster> vorderes_Fenster() override;
    void schliessen(unsigned long kennung) override;
    bool verfuegbar() const { return m_anzeige != nullptr; }
    // PropertyNotify of the root window (the client list, the active
    // window) and of each client window (its name), read without waiting
    // on the list's own connection.
    void beobachten() override;
    std::optional<QDateTime> Titel_seit(unsigned long kennung) override;
    std::optional<QDateTime> erschienen(unsigned long kennung) override;
    std::optional<QDateTime> Eingabe_vor(unsigned long kennung, const QDateTime &vor) override;
    std::optional<QDateTime> aktiv_seit(unsigned long kennung) override;
    bool verschoben(unsigned long kennung) override;
    std::optional<QDateTime> vollzaehlig_seit(qint64 prozess) override;

private:
    void Liste_abgleichen(qint64 jetzt);
    void *m_anzeige = nullptr;  // Display*
    bool m_beobachtet = false;
    // A time the watch keeps, once it has begun; nothing for a key it has none for.
    template<typename Schluessel>
    std::optional<QDateTime> Zeit_in(const QHash<Schluessel, qint64> &zeiten, Schluessel schluessel);
    QHash<unsigned long, qint64> m_titel_seit;  // ms since the epoch, by window
    QHash<unsigned long, qint64> m_prozess;     // the process of each window watched
    QHash<qint64, qint64> m_vollzaehlig_seit;  // by process
    QHash<unsigned long, qint64> m_erschienen;
    QHash<unsigned long, QRect> m_platz;  // where each window was first seen
    QSet<unsigned long> m_verschoben;
    QHash<unsigned long, QList<qint64>> m_eingaben;  // the last few, oldest first
    qint64 m_beginn = 0;
    qint64 m_zuletzt = 0;  // the last look
    unsigned long m_aktiv = 0;
    qint64 m_aktiv_seit = 0;
};

// For tests: the windows are what the test puts in; a closed window leaves
// the list unless it is stubborn.
class FakeFensterliste : public Fensterliste
{
public:
    QList<Oberfenster> Fenster() override { return fenster; }
    std::optional<Oberfenster> vorderes_Fenster() override
    {
        for (const Oberfenster &f : std::as_const(fenster))
            if (f.kennung == vorn)
                return f;
        return std::nullopt;
    }
    void schliessen(unsigned long kennung) override
    {
        geschlossen << kennung;
        if (stur.contains(kennung))
            return;
        fenster.removeIf([kennung](const Oberfenster &f) { return f.kennung == kennung; });
    }
    std::optional<QDateTime> Titel_seit(unsigned long kennung) override { return titel_seit.value(kennung, seit_jeher); }
    std::optional<QDateTime> Eingabe_vor(unsigned long kennung, const QDateTime &vor) override
    {
        if (!eingabe.contains(kennung) || eingabe.value(kennung) >= vor)
            return std::nullopt;
        return eingabe.value(kennung);
    }
    std::optional<QDateTime> erschienen(unsigned long kennung) override
    {
        if (!neu_seit.contains(kennung))
            return std::nullopt;
        return neu_seit.value(kennung);
    }
    std::optional<QDateTime> aktiv_seit(unsigned long kennung) override
    {
        if (kennung != vorn)
            return std::nullopt;
        return aktiv.value(kennung, seit_jeher);
    }
    bool verschoben(unsigned long kennung) override { return verschobene.contains(kennung); }
    std::optional<QDateTime> vollzaehlig_seit(qint64 prozess) override { return vollzaehlig.value(prozess, seit_jeher); }
    void beobachten() override { ++beobachtet; }
    QList<Oberfenster> fenster;
    int beobachtet = 0;                // how often the watch was drained
    unsigned long vorn = 0;            // the window with the focus, one of `fenster`
    // Since when: by window or process where the test says, else long ago.
    QHash<unsigned long, QDateTime> titel_seit;
    QHash<unsigned long, QDateTime> neu_seit;
    QHash<unsigned long, QDateTime> eingabe;  // the last input
    QHash<unsigned long, QDateTime> aktiv;
    QList<unsigned long> verschobene;
    QHash<qint64, QDateTime> vollzaehlig;
    QDateTime seit_jeher = QDateTime::fromMSecsSinceEpoch(0);
    QList<unsigned long> stur;         // windows that refuse to close
    QList<unsigned long> geschlossen;  // every close request, in order
};

namespace Plattform {
Fensterliste &fensterliste();
void setze_fensterliste(std::unique_ptr<Fensterliste> f);  // null: the default
}
