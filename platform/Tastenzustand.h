#pragma once
#include <QList>
#include <QSet>
#include <QString>

// The global key state and the window in front, for the hotkey that grabs
// the page of the browser in front. Keys are the program's virtual-key codes:
// 16 Shift, 17 Ctrl, 18 Alt, 162/163 left/right Ctrl, 112..123 F1..F12.
class Tastenzustand
{
public:
    virtual ~Tastenzustand() = default;
    // True while the key is held (or was pressed since the last question).
    virtual bool gedrueckt(int code) = 0;
    // The title of the window in front; "" for none or the desktop.
    virtual QString vorderes_Fenster() = 0;
    // False where nothing can be asked (no X11 display): the poller rests.
    virtual bool verfuegbar() const = 0;
};

// X11: XQueryKeymap and _NET_ACTIVE_WINDOW / _NET_WM_NAME (EWMH). Without an
// X11 display it is inert: nothing is pressed and no window is in front.
// Polling every 100 ms misses a press shorter than that.
class X11Tastenzustand : public Tastenzustand
{
public:
    X11Tastenzustand();
    ~X11Tastenzustand() override;
    bool gedrueckt(int code) override;
    QString vorderes_Fenster() override;
    bool verfuegbar() const override;
    // The X11 keysyms that stand for one of our key codes (empty for codes
    // we do not know). AltGr arrives as ISO_Level3_Shift and counts as Ctrl
    // and Alt together, as it does on the keyboards the codes come from.
    static QList<quint32> Tastensymbole(int code);

private:
    void *m_anzeige = nullptr;  // Display*
};

class FakeTastenzustand : public Tastenzustand
{
public:
    bool gedrueckt(int code) override { return tasten.contains(code); }
    QString vorderes_Fenster() override { return fenstertitel; }
    bool verfuegbar() const override { return true; }
    QSet<int> tasten;
    QString fenstertitel;
};

namespace Plattform {
Tastenzustand &tastenzustand();
void setze_tastenzustand(Tastenzustand *t);  // takes ownership; null: default
}
