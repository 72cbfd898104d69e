/*
 * Tests Einzelinstanz, which finds an earlier running copy of the program over a local socket. The
 * first instance to call andere_Instanz_laeuft gets false and listens. A later instance with the
 * same name gets true, and the first one emits angeklopft. Names get the user id appended. The
 * socket file lies in the test's runtime folder, is gone after destruction, and is replaced when a
 * stale file or a dead socket sits in its place. zweiter_Prozess starts this executable again with
 * kind_variable set, and main then only plays that second start.
 */
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include "platform/basis/Einzelinstanz.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Set in the environment of the copy of this program that plays the second
// start: it asks with the given name and reports the answer as exit code.
const char kind_variable[] = "QM_EINZELINSTANZ_ZWEITER_START";

// A socket file as a crashed instance leaves it: bound, then closed without
// being removed, so a connect is refused.
bool verwaisten_Socket_anlegen(const QString &pfad)
{
    // encodeName gives the local 8-bit path bytes that bind expects.
    const QByteArray name = QFile::encodeName(pfad);
    sockaddr_un adresse{};
    // sun_path needs room for the terminating zero as well, hence ">=". A longer path cannot be
    // bound and reports false.
    if (size_t(name.size()) >= sizeof(adresse.sun_path))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    adresse.sun_family = AF_UNIX;
    // Copies the name together with the zero that terminates QByteArray data.
    memcpy(adresse.sun_path, name.constData(), size_t(name.size()) + 1);
    // bind alone creates the socket file. Without listen there is nothing to accept a connection.
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr *>(&adresse), sizeof(adresse)) == 0;
    ::close(fd);
    return ok;
}

} // namespace

class TstEinzelinstanz : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    // Counter behind eindeutiger_Name, raised before each use.
    int m_nummer = 0;

    // Unique per process and call, so parallel test runs never meet.
    QString eindeutiger_Name()
    {
        // For example, pid 1234 on the second call gives "QmTest-1234-2".
        return QStringLiteral("QmTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_nummer);
    }

private slots:
    void name_enthaelt_Benutzer()
    {
        const QString name = eindeutiger_Name();
        Einzelinstanz e(name);
        // For example, "QmTest-1234-1" with uid 1000 becomes "QmTest-1234-1-1000".
        QCOMPARE(e.servername(), name + QLatin1Char('-') + QString::number(::getuid()));
        QVERIFY(e.socketpfad().endsWith(QLatin1Char('/') + e.servername()));
        // In the private runtime folder of the (test) user.
        QVERIFY(e.socketpfad().startsWith(m_umgebung.pfad()));
    }

    void erste_Instanz_lauscht()
    {
        Einzelinstanz e(eindeutiger_Name());
        // The first call finds no listener, returns false, and creates the socket file.
        QVERIFY(!e.andere_Instanz_laeuft());
        QVERIFY(QFileInfo::exists(e.socketpfad()));
        // Asking again keeps it the instance.
        QVERIFY(!e.andere_Instanz_laeuft());
    }

    void zweiter_Start_klopft_an_data()
    {
        QTest::addColumn<int>("starts");
        QTest::newRow("einmal") << 1;
        QTest::newRow("dreimal") << 3;
    }

    void zweiter_Start_klopft_an()
    {
        QFETCH(int, starts);
        const QString name = eindeutiger_Name();
        Einzelinstanz erste(name);
        QSignalSpy geklopft(&erste, &Einzelinstanz::angeklopft);
        QVERIFY(!erste.andere_Instanz_laeuft());

        // Each pass creates a new instance that knocks once and is destroyed at the end of the
        // pass, so the count must reach exactly i.
        for (int i = 1; i <= starts; ++i) {
            Einzelinstanz weitere(name);
            QVERIFY(weitere.andere_Instanz_laeuft());
            QM_TRY_COMPARE(geklopft.count(), i);
        }
        // Later instances coming and going must not remove the first instance's socket file.
        QVERIFY(QFileInfo::exists(erste.socketpfad()));
    }

    void andere_Namen_treffen_sich_nicht()
    {
        Einzelinstanz a(eindeutiger_Name());
        Einzelinstanz b(eindeutiger_Name());
        QSignalSpy geklopft(&a, &Einzelinstanz::angeklopft);
        QVERIFY(!a.andere_Instanz_laeuft());
        QVERIFY(!b.andere_Instanz_laeuft());
        // Gives any pending connection a chance to be handled before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(geklopft.count(), 0);
    }

    void verwaiste_Datei_wird_ersetzt_data()
    {
        QTest::addColumn<bool>("socket");
        QTest::newRow("Socket nach Absturz") << true;
        QTest::newRow("gewöhnliche Datei") << false;
    }

    void verwaiste_Datei_wird_ersetzt()
    {
        QFETCH(bool, socket);
        const QString name = eindeutiger_Name();
        Einzelinstanz erste(name);
        if (socket)
            QVERIFY(verwaisten_Socket_anlegen(erste.socketpfad()));
        else
            Testumgebung::datei_schreiben(erste.socketpfad(), "alt");
        QVERIFY(QFileInfo::exists(erste.socketpfad()));

        // The stale file does not count as a running instance: erste takes over the name and
        // listens.
        QVERIFY(!erste.andere_Instanz_laeuft());

        // The new socket is a working one.
        QSignalSpy geklopft(&erste, &Einzelinstanz::angeklopft);
        Einzelinstanz zweite(name);
        QVERIFY(zweite.andere_Instanz_laeuft());
        QM_TRY_COMPARE(geklopft.count(), 1);
    }

    void ende_gibt_den_Namen_frei()
    {
        const QString name = eindeutiger_Name();
        QString pfad;
        {
            Einzelinstanz erste(name);
            QVERIFY(!erste.andere_Instanz_laeuft());
            // The path is read before the block ends, because the destructor must remove the file.
            pfad = erste.socketpfad();
        }
        QVERIFY(!QFileInfo::exists(pfad));
        Einzelinstanz naechste(name);
        // With the file gone, a new instance of the same name is first again.
        QVERIFY(!naechste.andere_Instanz_laeuft());
    }

    void zweiter_Prozess_data()
    {
        QTest::addColumn<bool>("erste_laeuft");
        QTest::addColumn<int>("exitcode");  // 0: the child found a running instance
        QTest::newRow("Instanz läuft") << true << 0;
        QTest::newRow("keine Instanz") << false << 1;
    }

    void zweiter_Prozess()
    {
        QFETCH(bool, erste_laeuft);
        QFETCH(int, exitcode);
        const QString name = eindeutiger_Name();
        Einzelinstanz erste(name);
        QSignalSpy geklopft(&erste, &Einzelinstanz::angeklopft);
        // Without this call erste never listens, so the child finds no instance and exits with 1.
        if (erste_laeuft)
            QVERIFY(!erste.andere_Instanz_laeuft());

        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromLatin1(kind_variable), name);
        kind.setProcessEnvironment(umgebung);
        // The child's output goes straight to the test's own output.
        kind.setProcessChannelMode(QProcess::ForwardedChannels);
        QSignalSpy fertig(&kind, &QProcess::finished);
        // No arguments are passed; the variable set above makes main take the child branch.
        kind.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(kind.waitForStarted(Wartezeit));
        // The event loop must run meanwhile: this instance answers the knock.
        QVERIFY(fertig.wait(Wartezeit));
        QCOMPARE(kind.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kind.exitCode(), exitcode);
        QCOMPARE(geklopft.count(), erste_laeuft ? 1 : 0);
    }
};

// The child branch runs before any test setup. It exits with 0 when another instance answered and
// with 1 otherwise.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kind_variable)) {
        QCoreApplication app(argc, argv);
        Einzelinstanz e(qEnvironmentVariable(kind_variable));
        return e.andere_Instanz_laeuft() ? 0 : 1;
    }
    QCoreApplication app(argc, argv);
    TstEinzelinstanz test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_einzelinstanz.moc"
