/*
 * Tests X11Tastenzustand, which answers whether a key given by code is held and what title the
 * frontmost window has. The code-to-keysym table is checked directly through Tastensymbole.
 * Without a display the state must report itself unavailable and answer false or empty. With the
 * X11 headers and a private server from PrivatesX, the x11 helpers set up windows and
 * _NET_ACTIVE_WINDOW over the test's own connection, and xdotool holds keys down. main forces the
 * offscreen platform before the application is built.
 */
#include "support/PrivatesX.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include "platform/Tastenzustand.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <memory>

// With the X11 headers at hand the test also runs against a private Xvfb
// server, when one is installed: the windows it creates there and the keys
// xdotool holds down are what the key state must see.
#if __has_include(<X11/Xlib.h>)
#define MIT_X11 1
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11 {

// Situations that einrichten builds; rows carry them as int through the test data.
enum Fensterart {
    NetzName,        // _NET_WM_NAME (UTF-8) and an older WM_NAME
    NurWmName,       // WM_NAME alone, Latin-1
    NameMitNull,     // _NET_WM_NAME with a NUL in it
    Schreibtisch,    // the desktop window of a file manager
    Wurzel,          // _NET_ACTIVE_WINDOW names the root window
    KeinFenster,     // _NET_ACTIVE_WINDOW is 0
    OhneAngabe,      // no _NET_ACTIVE_WINDOW at all
    Verschwunden,    // the window named there is gone
};

// Sets _NET_ACTIVE_WINDOW on the root window as a list of one window. With format 32, Xlib reads
// the data as an array of long, hence the unsigned long parameter.
void setze_aktiv(Display *d, unsigned long fenster)
{
    const Atom aktiv = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    XChangeProperty(d, DefaultRootWindow(d), aktiv, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(&fenster), 1);
}

// Writes the exact byte count as UTF8_STRING, so a NUL inside the name stays in the property.
void setze_utf8_name(Display *d, Window w, const QByteArray &name)
{
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(name.constData()),
                    int(name.size()));
}

// The test's own connection to the private server (kept open, so that the
// windows made through it stay).
Display *verbindung(const QByteArray &anzeige)
{
    // Kept in statics across calls and rows. A different display name closes the old connection
    // first, and a failed open leaves d null, so the next call tries again.
    static Display *d = nullptr;
    static QByteArray offen;
    if (d && offen != anzeige) {
        XCloseDisplay(d);
        d = nullptr;
    }
    if (!d) {
        d = XOpenDisplay(anzeige.constData());
        offen = anzeige;
    }
    return d;
}

// How many keys the server sees held down.
int gehaltene_Tasten(const QByteArray &anzeige)
{
    Display *d = verbindung(anzeige);
    if (!d)
        return -1;
    // XQueryKeymap fills 32 bytes with one bit per keycode from 0 to 255: keycode k is bit k%8 of
    // byte k/8. The loop counts the set bits, so two held keys give 2.
    char tasten[32] = {};
    XQueryKeymap(d, tasten);
    int n = 0;
    for (int k = 0; k < 256; ++k)
        n += (tasten[k / 8] >> (k % 8)) & 1;
    return n;
}

// Builds the situation on the server.
bool einrichten(const QByteArray &anzeige, int art)
{
    Display *d = verbindung(anzeige);
    if (!d)
        return false;
    const Window wurzel = DefaultRootWindow(d);
    // Every case creates a new 10x10 window, even those that then point elsewhere; the window is
    // never mapped.
    const Window w = XCreateSimpleWindow(d, wurzel, 0, 0, 10, 10, 0, 0, 0);
    switch (art) {
    case NetzName:
        // The older WM_NAME gets a different text, so a result of veraltet would show the wrong
        // property was read.
        XStoreName(d, w, "veraltet");
        setze_utf8_name(d, w, QStringLiteral("Größe – Mozilla Firefox").toUtf8());
        setze_aktiv(d, w);
        break;
    case NurWmName:
        // toLatin1 gives the Latin-1 bytes WM_NAME carries, so the umlaut checks that the text is
        // decoded as Latin-1.
        XStoreName(d, w, QStringLiteral("Übersicht - Opera").toLatin1().constData());
        setze_aktiv(d, w);
        break;
    case NameMitNull:
        // Ten bytes with a NUL after Titel; the expected title stops at the NUL.
        setze_utf8_name(d, w, QByteArray("Titel\0Rest", 10));
        setze_aktiv(d, w);
        break;
    // Marked with the desktop window type and made active; the expected title is empty even though
    // the window has a name.
    case Schreibtisch: {
        setze_utf8_name(d, w, "Schreibtisch");
        Atom typ = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
        XChangeProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<unsigned char *>(&typ), 1);
        setze_aktiv(d, w);
        break;
    }
    case Wurzel:
        setze_aktiv(d, wurzel);
        break;
    case KeinFenster:
        setze_aktiv(d, 0);
        break;
    case OhneAngabe:
        XDeleteProperty(d, wurzel, XInternAtom(d, "_NET_ACTIVE_WINDOW", False));
        break;
    // The property still names the window after it has been destroyed.
    case Verschwunden:
        setze_utf8_name(d, w, "weg");
        setze_aktiv(d, w);
        XDestroyWindow(d, w);
        break;
    }
    // Makes the server apply everything before the key state's own connection looks.
    XSync(d, False);
    return true;
}

} // namespace x11

#include "support/Xlib_Makros_weg.h"
#else
// Test bodies that need a server check this and skip when it is 0.
#define MIT_X11 0
#endif

namespace {

} // namespace

class TstTastenzustand : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    PrivatesX m_x;

    // Starts a private X server once; "" when there is none to start.
    QByteArray private_Anzeige() { return m_x.anzeige(MIT_X11); }

    // Succeeds only if xdotool starts and finishes within Wartezeit and exits normally with code
    // 0.
    static bool xdotool(const QStringList &argumente)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), argumente);
        return p.waitForStarted(Wartezeit) && p.waitForFinished(Wartezeit)
               && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Keys pressed through XTEST stay down until released (the test's own
    // connection keeps the server from resetting in between); this lets go
    // of them however the test ends.
    struct Tastenhalter
    {
        QStringList tasten;
        bool druecken()
        {
            bool ok = true;
            for (const QString &t : std::as_const(tasten))
                ok = xdotool({QStringLiteral("keydown"), t}) && ok;
            return ok;
        }
        ~Tastenhalter()
        {
            // Releases every listed key and ignores failures, since nothing can be reported from a
            // destructor.
            for (const QString &t : std::as_const(tasten))
                xdotool({QStringLiteral("keyup"), t});
        }
    };

private slots:
    void cleanupTestCase()
    {
    }

    // Each row maps a code to the keysyms that count as that key, in any order. Generic Shift,
    // Ctrl and Alt take both sides. AltGr counts as Ctrl and Alt, while the left and right Ctrl
    // codes name one side. Codes outside the table, zero and negative give none.
    void Tastensymbole_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<quint32>>("symbole");
        // Shift_L ffe1, Shift_R ffe2, Control_L ffe3, Control_R ffe4,
        // Meta_L ffe7, Meta_R ffe8, Alt_L ffe9, Alt_R ffea,
        // ISO_Level3_Shift fe03 (AltGr), F1 ffbe ... F12 ffc9.
        QTest::newRow("Shift") << 16 << QList<quint32>{0xffe1, 0xffe2};
        QTest::newRow("Strg, auch AltGr") << 17 << QList<quint32>{0xffe3, 0xffe4, 0xfe03};
        QTest::newRow("Alt, auch Meta und AltGr")
            << 18 << QList<quint32>{0xffe9, 0xffea, 0xffe7, 0xffe8, 0xfe03};
        QTest::newRow("linke Strg") << 162 << QList<quint32>{0xffe3};
        QTest::newRow("rechte Strg") << 163 << QList<quint32>{0xffe4};
        QTest::newRow("F1") << 112 << QList<quint32>{0xffbe};
        // The F keys run in step: code 120 is 112 + 8, and 0xffbe + 8 = 0xffc6.
        QTest::newRow("F9") << 120 << QList<quint32>{0xffc6};
        QTest::newRow("F12") << 123 << QList<quint32>{0xffc9};
        // Just outside the F1 to F12 range on either side.
        QTest::newRow("vor F1") << 111 << QList<quint32>{};
        QTest::newRow("nach F12") << 124 << QList<quint32>{};
        QTest::newRow("keine Taste") << 0 << QList<quint32>{};
        QTest::newRow("Zusatzcode keine") << 5 << QList<quint32>{};
        QTest::newRow("negativ") << -1 << QList<quint32>{};
    }
    void Tastensymbole()
    {
        QFETCH(int, code);
        QFETCH(QList<quint32>, symbole);
        QList<quint32> erhalten = X11Tastenzustand::Tastensymbole(code);
        // Both lists are sorted so the comparison ignores order.
        std::sort(erhalten.begin(), erhalten.end());
        std::sort(symbole.begin(), symbole.end());
        QCOMPARE(erhalten, symbole);
    }

    void Ohne_Anzeige_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("Shift") << 16;
        QTest::newRow("Strg") << 17;
        QTest::newRow("Alt") << 18;
        QTest::newRow("F12") << 123;
    }
    void Ohne_Anzeige()
    {
        QFETCH(int, code);
        // Confirms main's offscreen setting took effect, so the unavailable answer comes from
        // having no display.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        const Anzeigewert ohne({});
        X11Tastenzustand zustand;
        QVERIFY(!zustand.verfuegbar());
        QVERIFY(!zustand.gedrueckt(code));
        QCOMPARE(zustand.vorderes_Fenster(), QString());
    }

    // A registered fake must come back from tastenzustand. After resetting with nullptr, the
    // default must be an X11Tastenzustand that is unavailable with no display.
    void Registrierung()
    {
        auto *fake = new FakeTastenzustand;
        Plattform::setze_tastenzustand(fake);
        QCOMPARE(&Plattform::tastenzustand(), static_cast<Tastenzustand *>(fake));

        const Anzeigewert ohne({});
        Plattform::setze_tastenzustand(nullptr);
        auto *standard = dynamic_cast<X11Tastenzustand *>(&Plattform::tastenzustand());
        QVERIFY(standard);
        QVERIFY(!standard->verfuegbar());
        Plattform::setze_tastenzustand(nullptr);
    }

    // Rows hold keysyms through xdotool and ask about one code. They check both sides of Shift,
    // and that left Ctrl counts for the generic and left codes but not the right one. They also
    // check that AltGr counts as Ctrl and Alt but not as left Ctrl.
    void Tasten_unter_X11_data()
    {
        QTest::addColumn<QStringList>("gehalten");  // keysym names for xdotool
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("F9") << QStringList{"F9"} << 120 << true;
        QTest::newRow("F9 ist nicht F8") << QStringList{"F9"} << 119 << false;
        QTest::newRow("F12") << QStringList{"F12"} << 123 << true;
        QTest::newRow("Shift links") << QStringList{"Shift_L"} << 16 << true;
        QTest::newRow("Shift rechts") << QStringList{"Shift_R"} << 16 << true;
        QTest::newRow("Shift ist nicht Strg") << QStringList{"Shift_L"} << 17 << false;
        QTest::newRow("linke Strg als Strg") << QStringList{"Control_L"} << 17 << true;
        QTest::newRow("linke Strg als links") << QStringList{"Control_L"} << 162 << true;
        QTest::newRow("linke Strg nicht rechts") << QStringList{"Control_L"} << 163 << false;
        QTest::newRow("rechte Strg als rechts") << QStringList{"Control_R"} << 163 << true;
        QTest::newRow("Alt") << QStringList{"Alt_L"} << 18 << true;
        QTest::newRow("Alt ist nicht Strg") << QStringList{"Alt_L"} << 17 << false;
        QTest::newRow("AltGr als Strg") << QStringList{"ISO_Level3_Shift"} << 17 << true;
        QTest::newRow("AltGr als Alt") << QStringList{"ISO_Level3_Shift"} << 18 << true;
        QTest::newRow("AltGr nicht linke Strg") << QStringList{"ISO_Level3_Shift"} << 162 << false;
        QTest::newRow("Strg und F9") << QStringList{"Control_L", "F9"} << 120 << true;
        QTest::newRow("nichts gehalten") << QStringList{} << 16 << false;
    }
    void Tasten_unter_X11()
    {
#if MIT_X11
        QFETCH(QStringList, gehalten);
        QFETCH(int, code);
        QFETCH(bool, erwartet);
        const QByteArray anzeige = private_Anzeige();
        if (anzeige.isEmpty())
            QSKIP("kein Xvfb vorhanden");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("kein xdotool vorhanden");
        const Anzeigewert privat(anzeige);
        // The server must start with no key down, so the count below reflects only this row.
        QCOMPARE(x11::gehaltene_Tasten(anzeige), 0);
        X11Tastenzustand zustand;
        QVERIFY(zustand.verfuegbar());
        {
            // The inner scope ends the holder before the checks that follow, and releases the keys
            // even when a check inside leaves the row early.
            Tastenhalter halter{gehalten};
            QVERIFY(halter.druecken());
            // xdotool holds the left twin along with a right Shift or Ctrl.
            QM_TRY_VERIFY(x11::gehaltene_Tasten(anzeige) >= gehalten.size());
            QCOMPARE(zustand.gedrueckt(code), erwartet);
        }
        // Waits until the server sees all keys released, then the state must report the key as not
        // held.
        QM_TRY_COMPARE(x11::gehaltene_Tasten(anzeige), 0);
        QVERIFY(!zustand.gedrueckt(code));
#else
        QFETCH(QStringList, gehalten);
        QSKIP("ohne X11-Kopfdateien übersetzt");
#endif
    }

    // Expected titles: _NET_WM_NAME wins over WM_NAME, and a Latin-1 WM_NAME is decoded. A name
    // ends at its NUL. Desktop, root, zero, missing or destroyed windows give an empty string.
    void Fenster_unter_X11_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("titel");
#if MIT_X11
        QTest::newRow("_NET_WM_NAME vor WM_NAME") << int(x11::NetzName)
                                                  << QStringLiteral("Größe – Mozilla Firefox");
        QTest::newRow("nur WM_NAME in Latin-1") << int(x11::NurWmName)
                                                << QStringLiteral("Übersicht - Opera");
        QTest::newRow("Name bis zur Null") << int(x11::NameMitNull) << QStringLiteral("Titel");
        QTest::newRow("Schreibtisch") << int(x11::Schreibtisch) << QString();
        QTest::newRow("Wurzelfenster") << int(x11::Wurzel) << QString();
        QTest::newRow("kein Fenster") << int(x11::KeinFenster) << QString();
        QTest::newRow("ohne Angabe") << int(x11::OhneAngabe) << QString();
        QTest::newRow("Fenster verschwunden") << int(x11::Verschwunden) << QString();
#endif
    }
    void Fenster_unter_X11()
    {
#if MIT_X11
        QFETCH(int, art);
        QFETCH(QString, titel);
        const QByteArray anzeige = private_Anzeige();
        if (anzeige.isEmpty())
            QSKIP("kein Xvfb vorhanden");
        // The situation is built before the key state exists, so the state sees it complete.
        QVERIFY(x11::einrichten(anzeige, art));
        const Anzeigewert privat(anzeige);
        X11Tastenzustand zustand;
        QVERIFY(zustand.verfuegbar());
        QCOMPARE(zustand.vorderes_Fenster(), titel);
#else
        QSKIP("ohne X11-Kopfdateien übersetzt");
#endif
    }
};

// The key state looks at the platform plugin: this test runs without a
// window system whatever the caller's environment says.
int main(int argc, char **argv)
{
    // Must come before QGuiApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TstTastenzustand test;
    // qExec is called directly because the environment has to be set before the application
    // object.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tastenzustand.moc"
