// A window that had to shrink to the screen still fits once a window
// manager has put its frame around it: on a real X server, with a private
// Xvfb and a small window manager of the test's own that frames windows
// the way common ones do (reparenting, after the window is mapped).
#include "support/PrivatesX.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include "platform/Bildschirmeinpassung.h"

#include <QApplication>
#include <QHash>
#include <QScreen>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

#if __has_include(<X11/Xlib.h>)
#define MIT_X11 1
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "support/Xlib_Makros_weg.h"

namespace {

// Title bar and borders of the frames, in pixels.
constexpr int Links = 3, Oben = 24, Rechts = 3, Unten = 3;

// Frames every window that is mapped: a frame window with the client
// inside it, as a reparenting window manager does, and keeps the frame
// around the client when the client asks to move or resize.
class Rahmenverwalter
{
public:
    bool starten(const QByteArray &anzeige)
    {
        m_d = XOpenDisplay(anzeige.constData());
        if (!m_d)
            return false;
        m_wurzel = DefaultRootWindow(m_d);
        XSelectInput(m_d, m_wurzel, SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(m_d, False);
        m_melder = std::make_unique<QSocketNotifier>(ConnectionNumber(m_d), QSocketNotifier::Read);
        QObject::connect(m_melder.get(), &QSocketNotifier::activated, m_melder.get(),
                         [this] { abarbeiten(); });
        return true;
    }
    ~Rahmenverwalter()
    {
        m_melder.reset();
        if (m_d)
            XCloseDisplay(m_d);
    }

private:
    void abarbeiten()
    {
        while (XPending(m_d)) {
            XEvent e;
            XNextEvent(m_d, &e);
            if (e.type == MapRequest)
                rahmen_um(e.xmaprequest.window);
            else if (e.type == ConfigureRequest)
                einrichten(e.xconfigurerequest);
        }
        XFlush(m_d);
    }

    void rahmen_um(Window kunde)
    {
        XWindowAttributes a{};
        XGetWindowAttributes(m_d, kunde, &a);
        // The frame goes where the window was placed, and the window moves
        // inside it by the title bar and border (as common managers keep a
        // new window's title bar on the screen).
        const Window rahmen = XCreateSimpleWindow(m_d, m_wurzel, a.x, a.y, unsigned(a.width + Links + Rechts),
                                                  unsigned(a.height + Oben + Unten), 0, 0, 0);
        // The client's own moves and resizes come here from now on.
        XSelectInput(m_d, rahmen, SubstructureRedirectMask);
        XReparentWindow(m_d, kunde, rahmen, Links, Oben);
        XMapWindow(m_d, rahmen);
        XMapWindow(m_d, kunde);
        m_rahmen.insert(kunde, rahmen);
        mitteilen(kunde, a.x + Links, a.y + Oben, a.width, a.height);
        if (m_zuerstGroesser > 0) {
            // A manager that makes its frame first, and a moment later
            // places it and gives it its size.
            XResizeWindow(m_d, rahmen, unsigned(a.width + Links + Rechts + m_zuerstGroesser),
                          unsigned(a.height + Oben + Unten + m_zuerstGroesser));
            QTimer::singleShot(100, m_melder.get(), [this, kunde, rahmen] {
                XWindowAttributes k{}, r{};
                XGetWindowAttributes(m_d, kunde, &k);
                XGetWindowAttributes(m_d, rahmen, &r);
                XMoveResizeWindow(m_d, rahmen, r.x + 10, r.y + 10, unsigned(k.width + Links + Rechts),
                                  unsigned(k.height + Oben + Unten));
                mitteilen(kunde, r.x + 10 + Links, r.y + 10 + Oben, k.width, k.height);
                XFlush(m_d);
            });
        }
    }

    void einrichten(const XConfigureRequestEvent &r)
    {
        const auto it = m_rahmen.constFind(r.window);
        if (it == m_rahmen.constEnd()) {
            XWindowChanges w{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
            XConfigureWindow(m_d, r.window, unsigned(r.value_mask), &w);
            return;
        }
        XWindowAttributes rahmen{}, kunde{};
        XGetWindowAttributes(m_d, *it, &rahmen);
        XGetWindowAttributes(m_d, r.window, &kunde);
        // A position asked for is the client's own with static gravity,
        // otherwise the frame's (north-west gravity).
        const QPoint versatz = statisch(r.window) ? QPoint(Links, Oben) : QPoint();
        const int x = (r.value_mask & CWX) ? r.x - versatz.x() : rahmen.x;
        const int y = (r.value_mask & CWY) ? r.y - versatz.y() : rahmen.y;
        const int b = (r.value_mask & CWWidth) ? r.width : kunde.width;
        const int h = (r.value_mask & CWHeight) ? r.height : kunde.height;
        XMoveResizeWindow(m_d, *it, x, y, unsigned(b + Links + Rechts), unsigned(h + Oben + Unten));
        XResizeWindow(m_d, r.window, unsigned(b), unsigned(h));
        mitteilen(r.window, x + Links, y + Oben, b, h);
    }

    bool statisch(Window kunde)
    {
        XSizeHints h{};
        long geliefert = 0;
        return XGetWMNormalHints(m_d, kunde, &h, &geliefert) && (h.flags & PWinGravity)
               && h.win_gravity == StaticGravity;
    }

    // Where the client now lies on the screen, as the manager tells it.
    void mitteilen(Window kunde, int x, int y, int b, int h)
    {
        XEvent e{};
        e.xconfigure.type = ConfigureNotify;
        e.xconfigure.display = m_d;
        e.xconfigure.event = kunde;
        e.xconfigure.window = kunde;
        e.xconfigure.x = x;
        e.xconfigure.y = y;
        e.xconfigure.width = b;
        e.xconfigure.height = h;
        XSendEvent(m_d, kunde, False, StructureNotifyMask, &e);
    }

public:
    int m_zuerstGroesser = 0;  // the first frame is this much wider and higher

private:
    Display *m_d = nullptr;
    Window m_wurzel = 0;
    QHash<Window, Window> m_rahmen;  // client -> its frame
    std::unique_ptr<QSocketNotifier> m_melder;
};

}  // namespace
#endif

class TstFensterrahmen : public QObject
{
    Q_OBJECT

public:
    explicit TstFensterrahmen(const QByteArray &anzeige) : m_anzeige(anzeige) {}

private slots:
    // A window larger than the screen shrinks to it; when the frame comes,
    // title bar and borders are on the screen too (the user reaches the
    // window's bottom edge and its title bar).
    void gerahmtAufDemBildschirm_data()
    {
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<int>("zuerstGroesser");  // the manager's first frame is this much larger
        QTest::newRow("breiter und höher als der Bildschirm") << QSize(900, 700) << 0;
        QTest::newRow("nur höher") << QSize(200, 700) << 0;
        // Fitted to that frame, the window would shrink to almost nothing.
        QTest::newRow("erst ein Rahmen größer als der Bildschirm") << QSize(200, 700) << 400;
    }
    void gerahmtAufDemBildschirm()
    {
#ifdef MIT_X11
        if (m_anzeige.isEmpty())
            QSKIP("kein Xvfb");
        QFETCH(QSize, groesse);
        QFETCH(int, zuerstGroesser);
        Rahmenverwalter verwalter;
        verwalter.m_zuerstGroesser = zuerstGroesser;
        QVERIFY(verwalter.starten(m_anzeige));
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget w;
        Bildschirm::beim_Zeigen_einpassen(&w);
        w.resize(groesse);
        w.move(frei.topLeft());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, Wartezeit));
        // The frame is there ...
        QM_TRY_VERIFY(w.frameGeometry().height() > w.height());
        // ... and all of it on the screen.
        QM_TRY_VERIFY2(frei.contains(w.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                    .arg(w.frameGeometry().x())
                                    .arg(w.frameGeometry().y())
                                    .arg(w.frameGeometry().width())
                                    .arg(w.frameGeometry().height())
                                    .arg(frei.width())
                                    .arg(frei.height())));
        // ... as large as the screen leaves it.
        QTRY_COMPARE_WITH_TIMEOUT(w.frameGeometry().size(),
                                  (groesse + QSize(Links + Rechts, Oben + Unten)).boundedTo(frei.size()), 30000);
#else
        QSKIP("ohne X11-Kopfdateien übersetzt");
#endif
    }

private:
    QByteArray m_anzeige;
};

// This test needs a real X server: it starts its own and runs on it, or
// skips where there is none.
int main(int argc, char **argv)
{
    Testumgebung umgebung;
    PrivatesX x;
    QByteArray anzeige;
    {
        QCoreApplication vorab(argc, argv);
#ifdef MIT_X11
        anzeige = x.anzeige(true);
#endif
    }
    if (anzeige.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", anzeige);
    }
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TstFensterrahmen test(anzeige);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fensterrahmen.moc"
