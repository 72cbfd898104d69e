/*
 * Wraps the Xlib calls behind a void* display: opening and closing the connection, the root
 * window, atoms, 32-bit WINDOW or ATOM list properties, the window title and WM_CLASS. Each reader
 * returns an empty result for a null display or window 0, so callers need not check the connection
 * first. Property data is owned by a unique_ptr that calls XFree on every return path.
 * Fehlerschutz installs a handler that ignores X errors for its lifetime.
 */
#include "platform/X11hilfen.h"

#include <QByteArray>
#include <QGuiApplication>

#include <memory>

// Xlib's macros clash with Qt: its headers come last.
#ifdef QM_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace X11hilfen {

#ifdef QM_HAVE_X11

namespace {

// Ignores every error, so a window that vanishes between two requests does not end the program.
int Fehler_uebergehen(Display *, XErrorEvent *) { return 0; }

struct XFreigabe
{
    void operator()(unsigned char *p) const
    {
        if (p)
            XFree(p);
    }
};
using XDaten = std::unique_ptr<unsigned char, XFreigabe>;

Display *anz(void *a) { return static_cast<Display *>(a); }

// One property of a window; false when it is missing or of another type or
// format.
bool Eigenschaft_lesen(Display *d, Window w, Atom name, Atom typ, int format, XDaten &daten,
                       unsigned long &anzahl)
{
    Atom echter_typ = 0;
    int echtes_format = 0;
    unsigned long rest = 0;
    unsigned char *roh = nullptr;
    anzahl = 0;
    // Asks for up to 65536 32-bit units from offset 0 without deleting the property; whatever does
    // not fit is left in rest and not read.
    const int status = XGetWindowProperty(d, w, name, 0, 65536, False, typ, &echter_typ,
                                          &echtes_format, &anzahl, &rest, &roh);
    // Taken into ownership before the checks, so the buffer is freed even when the type or format
    // does not match.
    daten.reset(roh);
    // A mismatching type or format is reported as missing, and anzahl is reset so no caller sees a
    // count without usable data.
    if (status != Success || !roh || echter_typ != typ || echtes_format != format) {
        anzahl = 0;
        return false;
    }
    return true;
}

QList<unsigned long> Werte_lesen(void *a, unsigned long fenster, const char *eigenschaft, Atom typ)
{
    Display *d = anz(a);
    if (!d || fenster == 0)
        return {};
    XDaten daten;
    unsigned long anzahl = 0;
    if (!Eigenschaft_lesen(d, fenster, XInternAtom(d, eigenschaft, False), typ, 32, daten, anzahl))
        return {};
    // Format 32 comes as an array of long, whatever the size of long.
    const auto *werte = reinterpret_cast<const unsigned long *>(daten.get());
    return QList<unsigned long>(werte, werte + anzahl);
}

QString bis_zur_Null(QString s)
{
    // The property length may include trailing NULs; the title ends at the first one, so "abc\0"
    // gives "abc".
    const qsizetype null = s.indexOf(QChar(0));
    if (null >= 0)
        s.truncate(null);
    return s;
}

} // namespace

void *Anzeige_oeffnen()
{
    // A connection is tried on the xcb platform or whenever DISPLAY is set, which covers XWayland
    // under Wayland; XOpenDisplay returns null when it cannot connect.
    if (QGuiApplication::platformName() == QLatin1String("xcb")
        || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return XOpenDisplay(nullptr);
    return nullptr;
}

void Anzeige_schliessen(void *anzeige)
{
    if (anzeige)
        XCloseDisplay(anz(anzeige));
}

unsigned long Wurzelfenster(void *anzeige)
{
    // 0 stands for no window; the readers below answer it with an empty result.
    return anzeige ? DefaultRootWindow(anz(anzeige)) : 0;
}

unsigned long Atom_von(void *anzeige, const char *name)
{
    // The atom is created on the server if it does not exist yet.
    return anzeige ? XInternAtom(anz(anzeige), name, False) : 0;
}

QList<unsigned long> Fenster_lesen(void *anzeige, unsigned long fenster, const char *eigenschaft)
{
    return Werte_lesen(anzeige, fenster, eigenschaft, XA_WINDOW);
}

QList<unsigned long> Atome_lesen(void *anzeige, unsigned long fenster, const char *eigenschaft)
{
    return Werte_lesen(anzeige, fenster, eigenschaft, XA_ATOM);
}

QString Fenstertitel(void *anzeige, unsigned long fenster)
{
    Display *d = anz(anzeige);
    if (!d || fenster == 0)
        return {};
    XDaten daten;
    unsigned long anzahl = 0;
    if (Eigenschaft_lesen(d, fenster, XInternAtom(d, "_NET_WM_NAME", False),
                          XInternAtom(d, "UTF8_STRING", False), 8, daten, anzahl))
        return bis_zur_Null(QString::fromUtf8(reinterpret_cast<const char *>(daten.get()),
                                              static_cast<qsizetype>(anzahl)));

    // Older programs set only WM_NAME (Latin-1 or compound text).
    XTextProperty text{};
    if (!XGetWMName(d, fenster, &text) || !text.value)
        return {};
    // Owns text.value from here on, so it is freed on each of the returns below.
    XDaten textdaten(text.value);
    // A plain STRING of format 8 is Latin-1 and converted directly; other encodings such as
    // compound text go through Xlib's converter.
    if (text.encoding == XA_STRING && text.format == 8)
        return bis_zur_Null(QString::fromLatin1(reinterpret_cast<const char *>(text.value),
                                                static_cast<qsizetype>(text.nitems)));
    char **liste = nullptr;
    int teile = 0;
    QString titel;
    // Success or a positive count of unconvertible characters is accepted; only the first list
    // element becomes the title.
    if (Xutf8TextPropertyToTextList(d, &text, &liste, &teile) >= Success && liste) {
        if (teile > 0 && liste[0])
            titel = QString::fromUtf8(liste[0]);
        XFreeStringList(liste);
    }
    return bis_zur_Null(titel);
}

Fensterklasse Klasse_lesen(void *anzeige, unsigned long fenster)
{
    Display *d = anz(anzeige);
    if (!d || fenster == 0)
        return {};
    XClassHint hinweis{};
    // Zero means WM_CLASS is unset or unreadable; both names then stay empty.
    if (!XGetClassHint(d, fenster, &hinweis))
        return {};
    Fensterklasse k;
    // ICCCM gives no encoding; the names browsers set are ASCII.
    if (hinweis.res_name) {
        k.instanz = QString::fromLatin1(hinweis.res_name);
        XFree(hinweis.res_name);
    }
    if (hinweis.res_class) {
        k.klasse = QString::fromLatin1(hinweis.res_class);
        XFree(hinweis.res_class);
    }
    return k;
}

Fehlerschutz::Fehlerschutz(void *anzeige)
    : m_anzeige(anzeige)
{
    // The previous handler is kept as a plain function pointer, since the header cannot name
    // XErrorHandler.
    if (m_anzeige)
        m_vorher = reinterpret_cast<void (*)()>(XSetErrorHandler(Fehler_uebergehen));
}

Fehlerschutz::~Fehlerschutz()
{
    if (!m_anzeige)
        return;
    // The sync makes the server answer every request sent so far, so the errors they cause arrive
    // while the ignoring handler is still installed.
    XSync(anz(m_anzeige), False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_vorher));
}

#else

void *Anzeige_oeffnen() { return nullptr; }
void Anzeige_schliessen(void *) {}
unsigned long Wurzelfenster(void *) { return 0; }
unsigned long Atom_von(void *, const char *) { return 0; }
QList<unsigned long> Fenster_lesen(void *, unsigned long, const char *) { return {}; }
QList<unsigned long> Atome_lesen(void *, unsigned long, const char *) { return {}; }
QString Fenstertitel(void *, unsigned long) { return {}; }
Fensterklasse Klasse_lesen(void *, unsigned long) { return {}; }
Fehlerschutz::Fehlerschutz(void *anzeige) : m_anzeige(anzeige) {}
Fehlerschutz::~Fehlerschutz() = default;

#endif

} // namespace X11hilfen
