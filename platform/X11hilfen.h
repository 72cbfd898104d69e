#pragma once
#include <QList>
#include <QString>

// The few Xlib questions the hotkey and the browser-window lister both ask.
// Xlib's headers clash with Qt's (None, Bool, Status, ...), so they stay in
// the .cpp: a display is passed as void*, windows and atoms as unsigned long
// (the width of Xlib's XID). Built without X11, every answer is empty.
namespace X11hilfen {

// A connection to the X server, or null where none is to be had (no X11
// display: Wayland without XWayland, headless).
void *Anzeige_oeffnen();
void Anzeige_schliessen(void *anzeige);

unsigned long Wurzelfenster(void *anzeige);
unsigned long Atom_von(void *anzeige, const char *name);

// A property of type WINDOW (or ATOM), format 32; empty when it is missing
// or of another type.
QList<unsigned long> Fenster_lesen(void *anzeige, unsigned long fenster, const char *eigenschaft);
QList<unsigned long> Atome_lesen(void *anzeige, unsigned long fenster, const char *eigenschaft);

// _NET_WM_NAME (UTF-8), else WM_NAME (Latin-1 or compound text); cut at a
// NUL. "" when the window has neither or is gone.
QString Fenstertitel(void *anzeige, unsigned long fenster);

// WM_CLASS: instance and class name; both "" when it is not set.
struct Fensterklasse
{
    QString instanz;
    QString klasse;
};
Fensterklasse Klasse_lesen(void *anzeige, unsigned long fenster);

// A window can go between two questions; the server then answers with an
// error, and Xlib's default handler would end the program. While one of
// these lives such errors are passed over.
class Fehlerschutz
{
public:
    explicit Fehlerschutz(void *anzeige);
    ~Fehlerschutz();
    Fehlerschutz(const Fehlerschutz &) = delete;
    Fehlerschutz &operator=(const Fehlerschutz &) = delete;

private:
    void *m_anzeige;
    void (*m_vorher)() = nullptr;  // XErrorHandler
};

} // namespace X11hilfen
