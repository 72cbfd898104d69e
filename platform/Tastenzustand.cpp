#include "platform/Tastenzustand.h"

#include <QByteArray>
#include <QGuiApplication>

#include <memory>

// Xlib's macros (None, Bool, Status, ...) clash with Qt: its headers come last.
#ifdef QM_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

// X11 keysym values (X11/keysymdef.h); kept here so that the table is the
// same with and without the X11 headers.
constexpr quint32 ks_Shift_L = 0xffe1;
constexpr quint32 ks_Shift_R = 0xffe2;
constexpr quint32 ks_Control_L = 0xffe3;
constexpr quint32 ks_Control_R = 0xffe4;
constexpr quint32 ks_Meta_L = 0xffe7;
constexpr quint32 ks_Meta_R = 0xffe8;
constexpr quint32 ks_Alt_L = 0xffe9;
constexpr quint32 ks_Alt_R = 0xffea;
constexpr quint32 ks_ISO_Level3_Shift = 0xfe03;
constexpr quint32 ks_F1 = 0xffbe;

#ifdef QM_HAVE_X11

// A window that has gone between two questions makes the server answer with
// an error; Xlib's default handler would end the program.
int Fehler_uebergehen(Display *, XErrorEvent *) { return 0; }

class Fehlerschutz
{
public:
    explicit Fehlerschutz(Display *d)
        : m_d(d)
        , m_vorher(XSetErrorHandler(Fehler_uebergehen))
    {
    }
    ~Fehlerschutz()
    {
        XSync(m_d, False);
        XSetErrorHandler(m_vorher);
    }
    Fehlerschutz(const Fehlerschutz &) = delete;
    Fehlerschutz &operator=(const Fehlerschutz &) = delete;

private:
    Display *m_d;
    XErrorHandler m_vorher;
};

struct XFreigabe
{
    void operator()(unsigned char *p) const
    {
        if (p)
            XFree(p);
    }
};
using XDaten = std::unique_ptr<unsigned char, XFreigabe>;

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
    const int status = XGetWindowProperty(d, w, name, 0, 4096, False, typ, &echter_typ,
                                          &echtes_format, &anzahl, &rest, &roh);
    daten.reset(roh);
    if (status != Success || !roh || echter_typ != typ || echtes_format != format) {
        anzahl = 0;
        return false;
    }
    return true;
}

Atom Atom_von(Display *d, const char *name) { return XInternAtom(d, name, False); }

QString bis_zur_Null(QString s)
{
    const qsizetype null = s.indexOf(QChar(0));
    if (null >= 0)
        s.truncate(null);
    return s;
}

#endif

} // namespace

QList<quint32> X11Tastenzustand::Tastensymbole(int code)
{
    switch (code) {
    case 16:
        return {ks_Shift_L, ks_Shift_R};
    case 17:
        return {ks_Control_L, ks_Control_R, ks_ISO_Level3_Shift};
    case 18:
        return {ks_Alt_L, ks_Alt_R, ks_Meta_L, ks_Meta_R, ks_ISO_Level3_Shift};
    case 162:
        return {ks_Control_L};
    case 163:
        return {ks_Control_R};
    default:
        break;
    }
    if (code >= 112 && code <= 123)
        return {ks_F1 + quint32(code - 112)};
    return {};
}

X11Tastenzustand::X11Tastenzustand()
{
#ifdef QM_HAVE_X11
    // Only where an X server is there to ask: under Wayland without
    // XWayland, or headless, the poller rests.
    if (QGuiApplication::platformName() == QLatin1String("xcb")
        || !qEnvironmentVariableIsEmpty("DISPLAY"))
        m_anzeige = XOpenDisplay(nullptr);
#endif
}

X11Tastenzustand::~X11Tastenzustand()
{
#ifdef QM_HAVE_X11
    if (m_anzeige)
        XCloseDisplay(static_cast<Display *>(m_anzeige));
#endif
}

bool X11Tastenzustand::verfuegbar() const
{
    return m_anzeige != nullptr;
}

bool X11Tastenzustand::gedrueckt(int code)
{
#ifdef QM_HAVE_X11
    auto *d = static_cast<Display *>(m_anzeige);
    const QList<quint32> gesucht = Tastensymbole(code);
    if (!d || gesucht.isEmpty())
        return false;
    char tasten[32] = {};
    XQueryKeymap(d, tasten);
    // From the pressed keys to their symbols rather than from a symbol to one
    // key code: a symbol can sit on several keys (AltGr is often on a spare
    // code as well as on the right Alt key), and the reverse look-up of
    // XKeysymToKeycode finds only one of them.
    int kleinster = 0;
    int groesster = 0;
    XDisplayKeycodes(d, &kleinster, &groesster);
    for (int k = kleinster; k <= groesster && k < 256; ++k) {
        if (!(tasten[k / 8] & (1 << (k % 8))))
            continue;
        int je_taste = 0;
        KeySym *symbole = XGetKeyboardMapping(d, static_cast<KeyCode>(k), 1, &je_taste);
        if (!symbole)
            continue;
        bool passt = false;
        for (int i = 0; i < je_taste && !passt; ++i)
            passt = symbole[i] != NoSymbol && gesucht.contains(quint32(symbole[i]));
        XFree(symbole);
        if (passt)
            return true;
    }
    return false;
#else
    Q_UNUSED(code);
    return false;
#endif
}

QString X11Tastenzustand::vorderes_Fenster()
{
#ifdef QM_HAVE_X11
    auto *d = static_cast<Display *>(m_anzeige);
    if (!d)
        return {};
    Fehlerschutz schutz(d);
    const Window wurzel = DefaultRootWindow(d);
    XDaten daten;
    unsigned long anzahl = 0;
    if (!Eigenschaft_lesen(d, wurzel, Atom_von(d, "_NET_ACTIVE_WINDOW"), XA_WINDOW, 32, daten,
                           anzahl)
        || anzahl < 1)
        return {};
    // Format 32 comes as an array of long, whatever the size of long.
    const Window w = static_cast<Window>(reinterpret_cast<const unsigned long *>(daten.get())[0]);
    if (w == 0 || w == wurzel)
        return {};

    // The desktop (the file manager's window behind all others) is no window
    // in front.
    if (Eigenschaft_lesen(d, w, Atom_von(d, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, daten, anzahl)) {
        const Atom schreibtisch = Atom_von(d, "_NET_WM_WINDOW_TYPE_DESKTOP");
        const auto *typen = reinterpret_cast<const unsigned long *>(daten.get());
        for (unsigned long i = 0; i < anzahl; ++i) {
            if (static_cast<Atom>(typen[i]) == schreibtisch)
                return {};
        }
    }

    if (Eigenschaft_lesen(d, w, Atom_von(d, "_NET_WM_NAME"), Atom_von(d, "UTF8_STRING"), 8, daten,
                          anzahl))
        return bis_zur_Null(QString::fromUtf8(reinterpret_cast<const char *>(daten.get()),
                                              static_cast<qsizetype>(anzahl)));

    // Older programs set only WM_NAME (Latin-1 or compound text).
    XTextProperty text{};
    if (!XGetWMName(d, w, &text) || !text.value)
        return {};
    XDaten textdaten(text.value);
    if (text.encoding == XA_STRING && text.format == 8)
        return bis_zur_Null(QString::fromLatin1(reinterpret_cast<const char *>(text.value),
                                                static_cast<qsizetype>(text.nitems)));
    char **liste = nullptr;
    int teile = 0;
    QString titel;
    if (Xutf8TextPropertyToTextList(d, &text, &liste, &teile) >= Success && liste) {
        if (teile > 0 && liste[0])
            titel = QString::fromUtf8(liste[0]);
        XFreeStringList(liste);
    }
    return bis_zur_Null(titel);
#else
    return {};
#endif
}

namespace {

std::unique_ptr<Tastenzustand> &tastenzustand_platz()
{
    static std::unique_ptr<Tastenzustand> t;
    return t;
}

} // namespace

namespace Plattform {

Tastenzustand &tastenzustand()
{
    auto &t = tastenzustand_platz();
    if (!t)
        t = std::make_unique<X11Tastenzustand>();
    return *t;
}

void setze_tastenzustand(Tastenzustand *t)
{
    tastenzustand_platz().reset(t);
}

} // namespace Plattform
