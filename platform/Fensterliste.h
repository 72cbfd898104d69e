#pragma once
#include <QList>
#include <QRect>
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

private:
    void *m_anzeige = nullptr;  // Display*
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
    QList<Oberfenster> fenster;
    unsigned long vorn = 0;            // the window with the focus, one of `fenster`
    QList<unsigned long> stur;         // windows that refuse to close
    QList<unsigned long> geschlossen;  // every close request, in order
};

namespace Plattform {
Fensterliste &fensterliste();
void setze_fensterliste(std::unique_ptr<Fensterliste> f);  // null: the default
}
