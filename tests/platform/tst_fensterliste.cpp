/*
 * Tests the top-level window lister, both X11Fensterliste reading EWMH properties and the fake
 * that Plattform can swap in. When the X11 headers are present, the tests use a private X display
 * from PrivatesX. The test's own connection m_d creates windows, sets their class, title, state,
 * pid and user time, and writes the root window's client lists and active window. Each X test then
 * builds an Anzeigewert for that display and a fresh X11Fensterliste, compares what it reports, or
 * takes the close request it sends. Without a display the X tests are skipped.
 */
#include "support/PrivatesX.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include "platform/Fensterliste.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

// The lister runs against a private Xvfb server when the X11 headers and
// Xvfb are there. Xvfb has no window manager: the test keeps the window
// list on the root window itself, as a manager would, and takes the close
// requests a manager would get.
#if __has_include(<X11/Xlib.h>)
#define MIT_X11 1
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11 {

// Creates an unmapped 10 by 10 child of the root. The class hint is set only when either name is
// given, with a missing part as an empty string; with both null the window has no class hint at
// all.
Window neues_Fenster(Display *d, const char *instanz, const char *klasse)
{
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    if (instanz || klasse) {
        XClassHint h{};
        h.res_name = const_cast<char *>(instanz ? instanz : "");
        h.res_class = const_cast<char *>(klasse ? klasse : "");
        XSetClassHint(d, w, &h);
    }
    return w;
}

// Replaces _NET_WM_NAME with the UTF-8 bytes in format 8.
void utf8_Name(Display *d, Window w, const QString &name)
{
    const QByteArray b = name.toUtf8();
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(b.constData()),
                    int(b.size()));
}

// Writes _NET_WM_STATE as a list of atoms. Xlib takes format-32 data as an array of long, hence
// the unsigned long list.
void Zustand(Display *d, Window w, const QList<const char *> &namen)
{
    QList<unsigned long> atome;
    for (const char *n : namen)
        atome << XInternAtom(d, n, False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(atome.constData()), int(atome.size()));
}

// Sets a root-window property of type WINDOW. It is also used for _NET_ACTIVE_WINDOW, with a
// single entry.
void Liste_setzen(Display *d, const char *eigenschaft, const QList<unsigned long> &fenster)
{
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, eigenschaft, False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(fenster.constData()),
                    int(fenster.size()));
}

// Removes both client lists, so each test starts with only the list it writes itself.
void Listen_loeschen(Display *d)
{
    XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False));
    XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST", False));
}

} // namespace x11

#include "support/Xlib_Makros_weg.h"
#else
// With 0, every X-only test body reduces to a skip.
#define MIT_X11 0
#endif

namespace {

// Gives "instance|class|title|verborgen or empty". For example, a window with no class, no title
// and not hidden gives "|||".
QString Beschreibung(const Oberfenster &f)
{
    return QStringLiteral("%1|%2|%3|%4").arg(f.instanz, f.klasse, f.titel,
                                             f.verborgen ? QStringLiteral("verborgen") : QString());
}

} // namespace

class TstFensterliste : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    PrivatesX m_x;
    // Cached display name, empty while no private display could be opened.
    QByteArray m_anzeige;
#if MIT_X11
    Display *m_d = nullptr;  // the test's own connection, playing the window manager
#endif

    // Opens the display on first use and keeps it. After a failure m_anzeige stays empty, so the
    // next call asks PrivatesX again.
    QByteArray private_Anzeige()
    {
        if (!m_anzeige.isEmpty())
            return m_anzeige;
        m_anzeige = m_x.anzeige(MIT_X11);
#if MIT_X11
        if (!m_anzeige.isEmpty())
            m_d = XOpenDisplay(m_anzeige.constData());
        // If the connection fails, the name is cleared so callers skip instead of using a display
        // they cannot talk to.
        if (!m_d)
            m_anzeige.clear();
#endif
        return m_anzeige;
    }

private slots:
    // Closes the test's connection once, after all test functions have run.
    void cleanupTestCase()
    {
#if MIT_X11
        if (m_d)
            XCloseDisplay(m_d);
#endif
    }

    void Ohne_Anzeige_leer()
    {
        // An empty display value leaves the lister unavailable. It lists nothing, and schliessen
        // must return without effect.
        const Anzeigewert ohne({});
        X11Fensterliste liste;
        QVERIFY(!liste.verfuegbar());
        QVERIFY(liste.Fenster().isEmpty());
        liste.schliessen(42);  // nothing to ask, nothing to crash
    }

    void Austauschbar()
    {
        auto fake = std::make_unique<FakeFensterliste>();
        fake->fenster << Oberfenster{7, QStringLiteral("Navigator"), QStringLiteral("firefox"),
                                     QStringLiteral("T"), false};
        FakeFensterliste *f = fake.get();
        Plattform::setze_fensterliste(std::move(fake));
        QCOMPARE(&Plattform::fensterliste(), static_cast<Fensterliste *>(f));
        // The fake records the closed id and drops that window from its list.
        Plattform::fensterliste().schliessen(7);
        QCOMPARE(f->geschlossen, QList<unsigned long>{7});
        QVERIFY(Plattform::fensterliste().Fenster().isEmpty());
        // nullptr restores the X11 implementation.
        Plattform::setze_fensterliste(nullptr);
        QVERIFY(dynamic_cast<X11Fensterliste *>(&Plattform::fensterliste()));
    }

    void Fenster_unter_X11_data()
    {
        QTest::addColumn<QString>("liste");
        // The lister must read the stacking list when it exists and fall back to the plain client
        // list when only that one is set.
        QTest::newRow("Stapelfolge") << QStringLiteral("_NET_CLIENT_LIST_STACKING");
        QTest::newRow("nur die einfache Liste") << QStringLiteral("_NET_CLIENT_LIST");
    }
    void Fenster_unter_X11()
    {
#if MIT_X11
        QFETCH(QString, liste);
        if (private_Anzeige().isEmpty())
            QSKIP("kein Xvfb vorhanden");
        Display *d = m_d;
        const Window ff = x11::neues_Fenster(d, "Navigator", "firefox");
        // This old-style WM_NAME must lose to the _NET_WM_NAME set next.
        XStoreName(d, ff, "veraltet");
        x11::utf8_Name(d, ff, QStringLiteral("Größe — Mozilla Firefox"));
        // A maximized state alone does not make the window hidden.
        x11::Zustand(d, ff, {"_NET_WM_STATE_MAXIMIZED_VERT"});
        const Window cr = x11::neues_Fenster(d, "chromium", "Chromium");
        // This window has only a Latin-1 WM_NAME, and its umlaut must come back decoded.
        XStoreName(d, cr, QStringLiteral("Übersicht - Chromium").toLatin1().constData());
        const long pid = 4242;
        // Format 32 takes a long, so pid is declared long.
        XChangeProperty(d, cr, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&pid), 1);
        // Shown, it has a place on the screen; the others are not shown.
        XMoveResizeWindow(d, cr, 30, 40, 120, 90);
        XMapWindow(d, cr);
        const Window klein = x11::neues_Fenster(d, "google-chrome", "Google-chrome");
        x11::utf8_Name(d, klein, QStringLiteral("Versteckt - Google Chrome"));
        // _NET_WM_STATE_HIDDEN among other atoms marks the window as verborgen.
        x11::Zustand(d, klein, {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_HIDDEN"});
        // A process id of the wrong type is no process id.
        XChangeProperty(d, klein, XInternAtom(d, "_NET_WM_PID", False), XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>("4243"), 4);
        const Window ohne = x11::neues_Fenster(d, nullptr, nullptr);
        const Window weg = x11::neues_Fenster(d, "Navigator", "firefox");
        // Destroyed before the list is written, so the list names a window that no longer exists.
        XDestroyWindow(d, weg);
        x11::Listen_loeschen(d);
        // The order ff, cr, weg, klein, ohne is the order the lister must keep.
        x11::Liste_setzen(d, liste.toLatin1().constData(), {ff, cr, weg, klein, ohne});
        // XSync makes the server hold everything before the lister reads it over its own
        // connection.
        XSync(d, False);

        const Anzeigewert privat(m_anzeige);
        X11Fensterliste lister;
        QVERIFY(lister.verfuegbar());
        const QList<Oberfenster> fenster = lister.Fenster();
        QStringList erhalten;
        QList<unsigned long> kennungen;
        QList<qint64> prozesse;
        QList<QRect> rahmen;
        for (const Oberfenster &f : fenster) {
            erhalten << Beschreibung(f);
            kennungen << f.kennung;
            prozesse << f.prozess;
            rahmen << f.rahmen;
        }
        // The window gone since the list was written has no class and no
        // title, and stays in the list as the manager gave it: the rules
        // above pass over it.
        QCOMPARE(erhalten, (QStringList{QStringLiteral("Navigator|firefox|Größe — Mozilla Firefox|"),
                                        QStringLiteral("chromium|Chromium|Übersicht - Chromium|"),
                                        QStringLiteral("|||"),
                                        QStringLiteral("google-chrome|Google-chrome|Versteckt - Google Chrome|verborgen"),
                                        QStringLiteral("|||")}));
        QCOMPARE(kennungen, (QList<unsigned long>{ff, cr, weg, klein, ohne}));
        // Only cr has a valid pid. A missing pid and the string-typed one both give 0.
        QCOMPARE(prozesse, (QList<qint64>{0, 4242, 0, 0, 0}));
        // Only the mapped window reports a frame; unmapped windows give an empty QRect.
        QCOMPARE(rahmen, (QList<QRect>{QRect(), QRect(30, 40, 120, 90), QRect(), QRect(), QRect()}));
#else
        QSKIP("ohne X11-Kopfdateien übersetzt");
#endif
    }

    // The hotkey's window: the one _NET_ACTIVE_WINDOW names, with what
    // names its browser session.
    void Vorderes_Fenster_unter_X11_data()
    {
        QTest::addColumn<int>("aktiv");  // 1 the browser window, 0 None, -1 no property
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Browser vorn") << 1 << QStringLiteral("chromium|Chromium|Seite - Chromium||4711");
        QTest::newRow("niemand vorn") << 0 << QString();
        QTest::newRow("ohne Fensterverwalter") << -1 << QString();
    }
    void Vorderes_Fenster_unter_X11()
    {
#if MIT_X11
        QFETCH(int, aktiv);
        QFETCH(QString, erwartet);
        if (private_Anzeige().isEmpty())
            QSKIP("kein Xvfb vorhanden");
        Display *d = m_d;
        const Window cr = x11::neues_Fenster(d, "chromium", "Chromium");
        x11::utf8_Name(d, cr, QStringLiteral("Seite - Chromium"));
        const long pid = 4711;
        XChangeProperty(d, cr, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&pid), 1);
        // Removed first, so the -1 row really has no such property.
        XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False));
        if (aktiv >= 0)
            x11::Liste_setzen(d, "_NET_ACTIVE_WINDOW", {aktiv ? cr : 0ul});
        XSync(d, False);

        const Anzeigewert privat(m_anzeige);
        X11Fensterliste lister;
        const std::optional<Oberfenster> vorn = lister.vorderes_Fenster();
        // With None, or without the property, there is no front window.
        QCOMPARE(vorn.has_value(), !erwartet.isEmpty());
        if (vorn) {
            QCOMPARE(vorn->kennung, cr);
            // For example, the browser row gives "chromium|Chromium|Seite - Chromium|" followed by
            // "|4711".
            QCOMPARE(Beschreibung(*vorn) + QLatin1Char('|') + QString::number(vorn->prozess), erwartet);
        }
#else
        QSKIP("ohne X11-Kopfdateien übersetzt");
#endif
    }

    // Since when a window shows its title, is in front, and no window of its
    // process has gone: what changes after the watch began is newer.
    void Zeiten_unter_X11_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<bool>("titel_neu");
        QTest::addColumn<bool>("fenster_neu");
        QTest::addColumn<bool>("vorn");
        QTest::addColumn<bool>("eingabe");
        QTest::newRow("nichts") << "nichts" << false << false << false << false;
        QTest::newRow("neuer Titel") << "Titel" << true << false << false << false;
        // Another page may have the same title.
        QTest::newRow("derselbe Titel neu gesetzt") << "gleicher Titel" << true << false << false << false;
        QTest::newRow("alter Name") << "WM_NAME" << true << false << false << false;
        QTest::newRow("ein anderes Fenster") << "anderes" << false << false << false << false;
        // A new window is in no older file: that file still has a window
        // for each of its own.
        QTest::newRow("ein Fenster dazu") << "dazu" << false << false << false << false;
        QTest::newRow("ein Fenster weg") << "weg" << false << true << false << false;
        QTest::newRow("nach vorn") << "vorn" << false << false << true << false;
        // A key or a click may go to another page of the same title.
        QTest::newRow("Eingabe") << "Eingabe" << false << false << false << true;
    }
    // Each row makes one change after the watch began and checks which times moved past its
    // beginning.
    void Zeiten_unter_X11()
    {
#if MIT_X11
        QFETCH(QString, aenderung);
        QFETCH(bool, titel_neu);
        QFETCH(bool, fenster_neu);
        QFETCH(bool, vorn);
        QFETCH(bool, eingabe);
        if (private_Anzeige().isEmpty())
            QSKIP("kein Xvfb vorhanden");
        Display *d = m_d;
        // Both windows share this pid, so they count as windows of one process.
        const long pid = 5151;
        const auto fenster = [&](const QString &titel) {
            const Window w = x11::neues_Fenster(d, "chromium", "Chromium");
            x11::utf8_Name(d, w, titel);
            XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(&pid), 1);
            return w;
        };
        const Window w = fenster(QStringLiteral("Seite - Chromium"));
        const Window anderes = fenster(QStringLiteral("Andere - Chromium"));
        x11::Listen_loeschen(d);
        XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False));
        x11::Liste_setzen(d, "_NET_CLIENT_LIST", {w, anderes});
        XSync(d, False);

        const Anzeigewert privat(m_anzeige);
        X11Fensterliste lister;
        // The first beobachten sets the beginning. The title time of w and the process's
        // complete-since time both equal it.
        lister.beobachten();
        const std::optional<QDateTime> beginn = lister.Titel_seit(w);
        QVERIFY(beginn.has_value());
        QCOMPARE(lister.vollzaehlig_seit(pid), beginn);
        // Waits until the clock is past beginn, so a time taken after the change compares strictly
        // greater.
        QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() > beginn->addMSecs(2), 30000);
        Window dritte = 0;
        if (aenderung == QLatin1String("Titel"))
            x11::utf8_Name(d, w, QStringLiteral("Andere Seite - Chromium"));
        else if (aenderung == QLatin1String("gleicher Titel"))
            x11::utf8_Name(d, w, QStringLiteral("Seite - Chromium"));
        else if (aenderung == QLatin1String("WM_NAME"))
            XStoreName(d, w, "Seite - Chromium");
        else if (aenderung == QLatin1String("anderes"))
            x11::utf8_Name(d, anderes, QStringLiteral("Neu - Chromium"));
        else if (aenderung == QLatin1String("dazu"))
            x11::Liste_setzen(d, "_NET_CLIENT_LIST", {w, anderes, dritte = fenster(QStringLiteral("Dritte - Chromium"))});
        else if (aenderung == QLatin1String("weg"))
            x11::Liste_setzen(d, "_NET_CLIENT_LIST", {w});
        else if (aenderung == QLatin1String("vorn"))
            x11::Liste_setzen(d, "_NET_ACTIVE_WINDOW", {w});
        else if (aenderung == QLatin1String("Eingabe")) {
            const long zeit = 4711;
            // Setting _NET_WM_USER_TIME on w is the input that Eingabe_vor must notice.
            XChangeProperty(d, w, XInternAtom(d, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(&zeit), 1);
        }
        XSync(d, False);
        // Asked right after the change.
        lister.beobachten();
        // value() requires that the title time still exists after the change.
        QCOMPARE(lister.Titel_seit(w).value() > *beginn, titel_neu);
        QCOMPARE(lister.vollzaehlig_seit(pid).value() > *beginn, fenster_neu);
        QCOMPARE(lister.aktiv_seit(w).has_value(), vorn);
        QCOMPARE(lister.aktiv_seit(anderes).has_value(), false);
        // A limit one second ahead covers input made after the beginning, while a limit at the
        // beginning itself finds none.
        QCOMPARE(lister.Eingabe_vor(w, QDateTime::currentDateTime().addSecs(1)).has_value(), eingabe);
        QVERIFY(!lister.Eingabe_vor(w, *beginn));
        // A window seen coming came after the watch began; the others may
        // be older than anything.
        QVERIFY(!lister.erschienen(w));
        if (dritte)
            QVERIFY(lister.erschienen(dritte) >= beginn);
#else
        QSKIP("ohne X11-Kopfdateien übersetzt");
#endif
    }

    void Ohne_Fensterverwalter_leer()
    {
#if MIT_X11
        if (private_Anzeige().isEmpty())
            QSKIP("kein Xvfb vorhanden");
        // The window exists but no client list names it. The lister must then report nothing, even
        // though the display is available.
        x11::neues_Fenster(m_d, "Navigator", "firefox");
        x11::Listen_loeschen(m_d);
        XSync(m_d, False);
        const Anzeigewert privat(m_anzeige);
        X11Fensterliste lister;
        QVERIFY(lister.verfuegbar());
        QVERIFY(lister.Fenster().isEmpty());
#else
        QSKIP("ohne X11-Kopfdateien übersetzt");
#endif
    }

    void Schliessen_unter_X11()
    {
#if MIT_X11
        if (private_Anzeige().isEmpty())
            QSKIP("kein Xvfb vorhanden");
        Display *d = m_d;
        const Window w = x11::neues_Fenster(d, "Navigator", "firefox");
        // Close requests go to the root window, for its manager: the test
        // takes that place.
        XSelectInput(d, DefaultRootWindow(d), SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(d, False);

        const Anzeigewert privat(m_anzeige);
        X11Fensterliste lister;
        lister.schliessen(w);

        XClientMessageEvent nachricht{};
        // The wait asks once more at the end: the message is taken once.
        bool erhalten = false;
        const auto abholen = [&] {
            XSync(d, False);
            XEvent e;
            // XCheckTypedEvent does not block. Client messages for other windows are taken and
            // dropped.
            while (XCheckTypedEvent(d, ClientMessage, &e)) {
                if (e.xclient.window == w) {
                    nachricht = e.xclient;
                    return true;
                }
            }
            return false;
        };
        QM_TRY_VERIFY(erhalten || (erhalten = abholen()));
        // Stops acting as manager, so later tests' windows are not redirected.
        XSelectInput(d, DefaultRootWindow(d), 0);
        QCOMPARE(nachricht.message_type, XInternAtom(d, "_NET_CLOSE_WINDOW", False));
        // Format 32 means the values sit in data.l.
        QCOMPARE(nachricht.format, 32);
        QCOMPARE(nachricht.data.l[1], 2L);  // a request on the user's behalf
#else
        QSKIP("ohne X11-Kopfdateien übersetzt");
#endif
    }
};

// The lister looks at the platform plugin: this test runs without a window
// system whatever the caller's environment says.
int main(int argc, char **argv)
{
    // Set before QGuiApplication is built, because the platform plugin is chosen at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TstFensterliste test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fensterliste.moc"
