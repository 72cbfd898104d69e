// The AT-SPI address reader against a private D-Bus daemon on which the test
// plays both the session's accessibility launcher and a browser with two
// windows. Skipped where no dbus-daemon is installed.
#include "support/Testumgebung.h"

#include "platform/Adressleser.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

namespace {

// One accessible object as the fake browser serves it.
struct Knoten
{
    // Returned for GetRole; Text.GetText is answered only when this is 79.
    uint rolle = 0;
    QString name;
    QString text;
    // Returned by GetChildren as references on the serving connection's own unique name.
    QStringList kinder;  // paths
};

// A browser's accessible tree, answered from a thread of its own: the reader
// waits for each answer, and the test's main thread is the one waiting.
class Baum : public QDBusVirtualObject
{
public:
    // Keyed by object path.
    QHash<QString, Knoten> knoten;
    // Returned for org.a11y.Bus.GetAddress. Here it is the same private daemon, so the reader
    // finds the tree on the bus it first asked.
    QString busadresse;
    // Each entry is split at the '|': the bus name comes before it and the object path after it.
    QStringList anwendungen;  // "name|path" the registry lists

    QString introspect(const QString &) const override { return {}; }

    // Dispatches on the object path and on the interface and member joined together. Any request
    // it does not match, including Text.GetText on a node whose role is not 79 and Properties.Get
    // for any property but Name, gets an UnknownMethod error. So every request is answered and
    // none is left to time out.
    bool handleMessage(const QDBusMessage &m, const QDBusConnection &bus) override
    {
        const QString pfad = m.path(), was = m.interface() + QLatin1Char('.') + m.member();
        QDBusMessage antwort;
        if (pfad == QLatin1String("/org/a11y/bus") && was == QLatin1String("org.a11y.Bus.GetAddress")) {
            antwort = m.createReply(busadresse);
        } else if (pfad == QLatin1String("/org/a11y/atspi/accessible/root")
                   && was == QLatin1String("org.a11y.atspi.Accessible.GetChildren")) {
            // The registry root lists the applications from anwendungen.
            QList<Atspiverweis> l;
            for (const QString &a : std::as_const(anwendungen))
                l << Atspiverweis{a.section(QLatin1Char('|'), 0, 0),
                                  QDBusObjectPath(a.section(QLatin1Char('|'), 1))};
            antwort = m.createReply(QVariant::fromValue(l));
        } else if (knoten.contains(pfad)) {
            const Knoten &k = knoten[pfad];
            if (was == QLatin1String("org.a11y.atspi.Accessible.GetChildren")) {
                QList<Atspiverweis> l;
                for (const QString &c : k.kinder)
                    l << Atspiverweis{bus.baseService(), QDBusObjectPath(c)};
                antwort = m.createReply(QVariant::fromValue(l));
            } else if (was == QLatin1String("org.a11y.atspi.Accessible.GetRole")) {
                antwort = m.createReply(k.rolle);
            } else if (was == QLatin1String("org.freedesktop.DBus.Properties.Get")
                       && m.arguments().value(1).toString() == QLatin1String("Name")) {
                antwort = m.createReply(QVariant::fromValue(QDBusVariant(k.name)));
            } else if (was == QLatin1String("org.a11y.atspi.Text.GetText") && k.rolle == 79) {
                antwort = m.createReply(k.text);
            }
        }
        // A default QDBusMessage is not a ReplyMessage, so this catches every case above that set
        // no answer.
        if (antwort.type() != QDBusMessage::ReplyMessage)
            antwort = m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), pfad);
        return bus.send(antwort);
    }
};

// QHash::insert replaces a node already set at the same path.
void setzen(Baum &b, const QString &pfad, uint rolle, const QString &name, const QStringList &kinder,
            const QString &text = {})
{
    b.knoten.insert(pfad, Knoten{rolle, name, text, kinder});
}

} // namespace

class TstAdressleser : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    // A private dbus-daemon, so the test neither needs nor touches the real session bus.
    QProcess daemon;
    QString adresse;
    QThread faden;
    // Owned here and deleted in cleanupTestCase only after its thread has stopped.
    Baum *baum = nullptr;
    // The same name is used to connect and to disconnect.
    const QString verbindung = QStringLiteral("browser");

private slots:
    void initTestCase()
    {
        // Registers Atspiverweis and lists of it, so GetChildren replies can be marshalled.
        qDBusRegisterMetaType<Atspiverweis>();
        qDBusRegisterMetaType<QList<Atspiverweis>>();
        const QString programm = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        // Skipping in initTestCase skips every test. cleanupTestCase then returns early because
        // the daemon never started.
        if (programm.isEmpty())
            QSKIP("no dbus-daemon");
        const QString ordner = umgebung.neuer_Ordner(QStringLiteral("bus"));
        const QString konfig = ordner + QStringLiteral("/bus.conf");
        // A session-type bus listening on a socket in the test folder, with a policy that lets any
        // name be owned and any destination be reached.
        Testumgebung::datei_schreiben(
            konfig, QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
                                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                                   "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                   "<auth>EXTERNAL</auth><policy context=\"default\">"
                                   "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                   "<allow own=\"*\"/></policy></busconfig>")
                        .arg(ordner)
                        .toUtf8());
        // --print-address writes the bus address to stdout as one line. --nofork keeps the daemon
        // as this child process, so terminate reaches it.
        daemon.start(programm, {QStringLiteral("--config-file=") + konfig, QStringLiteral("--print-address"),
                                QStringLiteral("--nofork")});
        QVERIFY(daemon.waitForStarted());
        // Waits for a whole line. If the daemon writes nothing more, the test fails and shows its
        // stderr.
        while (!daemon.canReadLine())
            QVERIFY2(daemon.waitForReadyRead(), qPrintable(QString::fromLocal8Bit(daemon.readAllStandardError())));
        adresse = QString::fromUtf8(daemon.readLine()).trimmed();
        QVERIFY(!adresse.isEmpty());

        QDBusConnection bus = QDBusConnection::connectToBus(adresse, verbindung);
        QVERIFY(bus.isConnected());
        // The test's own connection owns both names, so it plays both the launcher and the
        // registry.
        QVERIFY(bus.registerService(QStringLiteral("org.a11y.Bus")));
        QVERIFY(bus.registerService(QStringLiteral("org.a11y.atspi.Registry")));

        baum = new Baum;
        baum->busadresse = adresse;
        // An application gone from the bus, then the browser.
        baum->anwendungen = {QStringLiteral(":1.999|/org/a11y/atspi/accessible/root"),
                             bus.baseService() + QStringLiteral("|/app")};
        setzen(*baum, QStringLiteral("/app"), 75, QStringLiteral("Chromium"),
               {QStringLiteral("/app/f1"), QStringLiteral("/app/f2")});
        setzen(*baum, QStringLiteral("/app/f1"), 23, QStringLiteral("Eins - Chromium"), {QStringLiteral("/app/f1/leiste")});
        setzen(*baum, QStringLiteral("/app/f1/leiste"), 63, {}, {QStringLiteral("/app/f1/leiste/adresse")});
        setzen(*baum, QStringLiteral("/app/f1/leiste/adresse"), 79, QStringLiteral("Address and search bar"), {},
               QStringLiteral("https://example.org/eins"));
        // The page comes first and has a field named like the bar; the bar
        // follows a button, and a search field named otherwise.
        setzen(*baum, QStringLiteral("/app/f2"), 23, QStringLiteral("Zwei - Chromium"),
               {QStringLiteral("/app/f2/seite"), QStringLiteral("/app/f2/leiste")});
        setzen(*baum, QStringLiteral("/app/f2/seite"), 95, QStringLiteral("Zwei"), {QStringLiteral("/app/f2/seite/feld")});
        setzen(*baum, QStringLiteral("/app/f2/seite/feld"), 79, QStringLiteral("E-mail address"), {},
               QStringLiteral("a@example.org"));
        setzen(*baum, QStringLiteral("/app/f2/leiste"), 63, {},
               {QStringLiteral("/app/f2/leiste/knopf"), QStringLiteral("/app/f2/leiste/suche"),
                QStringLiteral("/app/f2/leiste/adresse")});
        setzen(*baum, QStringLiteral("/app/f2/leiste/knopf"), 43, QStringLiteral("Reload"), {});
        setzen(*baum, QStringLiteral("/app/f2/leiste/suche"), 79, QStringLiteral("Search tabs"), {},
               QStringLiteral("tabs"));
        setzen(*baum, QStringLiteral("/app/f2/leiste/adresse"), 79, QStringLiteral("Address and search bar"), {},
               QStringLiteral("example.org/zwei"));
        // Registered before it moves: the registration gives it helpers
        // that must live in its thread.
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/"), baum, QDBusConnection::SubPath));
        baum->moveToThread(&faden);
        faden.start();
    }

    // Disconnects first so nothing more is dispatched to baum, then stops its thread, then deletes
    // it, and only then ends the daemon.
    void cleanupTestCase()
    {
        if (daemon.state() == QProcess::NotRunning)
            return;
        QDBusConnection::disconnectFromBus(verbindung);
        faden.quit();
        faden.wait();
        delete baum;
        daemon.terminate();
        daemon.waitForFinished();
    }

    void Adressen_data()
    {
        QTest::addColumn<QList<Oberfenster>>("fenster");
        QTest::addColumn<QStringList>("erwartet");  // "id|text", by id
        const qint64 ich = QCoreApplication::applicationPid();
        // Builds a window with id k and title titel; prozess is the owning process id.
        const auto w = [](unsigned long k, const char *titel, qint64 pid) {
            Oberfenster o{k, QStringLiteral("chromium"), QStringLiteral("Chromium"), QString::fromUtf8(titel), false};
            o.prozess = pid;
            return o;
        };
        // The tree is served by this test process, so only windows whose prozess is this pid are
        // read. Window 1 gets f2's address bar text, not the page field or the search field, and
        // window 2 gets f1's. A foreign pid, pid 0, or a title matching no frame gives no entry.
        QTest::newRow("beide Fenster, nach Titel")
            << QList<Oberfenster>{w(1, "Zwei - Chromium", ich), w(2, "Eins - Chromium", ich)}
            << QStringList{"1|example.org/zwei", "2|https://example.org/eins"};
        QTest::newRow("fremder Prozess") << QList<Oberfenster>{w(1, "Eins - Chromium", ich + 1)} << QStringList{};
        QTest::newRow("ohne Prozess") << QList<Oberfenster>{w(1, "Eins - Chromium", 0)} << QStringList{};
        QTest::newRow("Titel ohne Rahmen") << QList<Oberfenster>{w(1, "Drei - Chromium", ich)} << QStringList{};
    }
    void Adressen()
    {
        QFETCH(QList<Oberfenster>, fenster);
        QFETCH(QStringList, erwartet);
        AtspiAdressleser leser(adresse);
        // Keyed by window id.
        const QHash<unsigned long, QString> a = leser.Adressen(fenster);
        QStringList gefunden;
        for (auto i = a.cbegin(); i != a.cend(); ++i)
            gefunden << QString::number(i.key()) + QLatin1Char('|') + i.value();
        // QHash iteration order is unspecified, so the "id|text" strings are sorted before
        // comparing.
        gefunden.sort();
        QCOMPARE(gefunden, erwartet);
    }

    // A tree deeper than the walk goes, or wider than it asks, gives nothing
    // and ends; the walk's limits are per application.
    void Grenzen_data()
    {
        QTest::addColumn<int>("tiefe");
        QTest::addColumn<int>("knoten");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("genug") << 30 << 5000 << "example.org/zwei";
        QTest::newRow("zu flach") << 1 << 5000 << "";
        QTest::newRow("zu wenige") << 30 << 4 << "";
    }
    // tiefe and knoten are set on the reader before the walk. The served tree has eleven nodes
    // under /app, and f2's address bar is three levels below it. Limits of 30 and 5000 reach it;
    // depth 1 or 4 nodes stop before it.
    void Grenzen()
    {
        QFETCH(int, tiefe);
        QFETCH(int, knoten);
        QFETCH(QString, erwartet);
        AtspiAdressleser leser(adresse);
        leser.tiefe = tiefe;
        leser.knoten = knoten;
        Oberfenster o{2, QStringLiteral("chromium"), QStringLiteral("Chromium"), QStringLiteral("Zwei - Chromium"), false};
        o.prozess = QCoreApplication::applicationPid();
        // value returns an empty QString when id 2 has no entry, which matches the "" rows.
        QCOMPARE(leser.Adressen({o}).value(2), erwartet);
    }

    // Without the accessibility launcher on the session bus there is
    // nothing to read, and nothing waits for it.
    void ohne_Bus()
    {
        // Points at a socket path in the test folder where no bus listens, so connecting fails.
        AtspiAdressleser leser(QStringLiteral("unix:path=") + umgebung.pfad() + QStringLiteral("/kein-bus"));
        Oberfenster o{2, QStringLiteral("chromium"), QStringLiteral("Chromium"), QStringLiteral("Zwei - Chromium"), false};
        o.prozess = QCoreApplication::applicationPid();
        QVERIFY(leser.Adressen({o}).isEmpty());
    }
};

QTEST_MAIN(TstAdressleser)
#include "tst_adressleser.moc"
