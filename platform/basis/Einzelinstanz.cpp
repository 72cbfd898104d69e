#include "platform/basis/Einzelinstanz.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr int wartezeit_ms = 500;
const QByteArray klopfzeichen = QByteArrayLiteral("Quellmark klopft\n");
const QByteArray antwortzeichen = QByteArrayLiteral("Quellmark da\n");

QString socketordner()
{
    const QString laufzeit = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!laufzeit.isEmpty() && QDir(laufzeit).exists())
        return QDir::cleanPath(laufzeit);
    return QDir::cleanPath(QDir::tempPath());
}

// True when an instance listens on the socket. A socket that accepts the
// connection belongs to a living process, even if that one is too busy to
// answer in time: a second instance beside it would let two processes write
// the same collection, so that counts as running too.
bool anklopfen(const QString &pfad)
{
    QLocalSocket socket;
    socket.connectToServer(pfad);
    if (!socket.waitForConnected(wartezeit_ms))
        return false;
    socket.write(klopfzeichen);
    socket.waitForBytesWritten(wartezeit_ms);
    // Give the running instance a moment to answer; it has the knock either way.
    if (!socket.canReadLine())
        socket.waitForReadyRead(wartezeit_ms);
    socket.disconnectFromServer();
    return true;
}

} // namespace

Einzelinstanz::Einzelinstanz(const QString &name, QObject *parent)
    : QObject(parent)
    , m_servername(name + QLatin1Char('-') + QString::number(::getuid()))
    , m_socketpfad(socketordner() + QLatin1Char('/') + m_servername)
{
}

Einzelinstanz::~Einzelinstanz()
{
    if (m_server)
        m_server->close();  // removes the socket file
}

bool Einzelinstanz::andere_Instanz_laeuft()
{
    if (m_server && m_server->isListening())
        return false;

    // Two starts at the same moment must not both find the name free and
    // then remove each other's socket: the check and the listen happen under
    // a lock file (a lock left by a crashed process is taken over). Without
    // the lock go on all the same: better than not starting at all.
    QLockFile sperre(m_socketpfad + QStringLiteral(".lock"));
    sperre.setStaleLockTime(10000);
    sperre.tryLock(2000);

    if (anklopfen(m_socketpfad))
        return true;

    if (!m_server) {
        m_server = new QLocalServer(this);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *s = m_server->nextPendingConnection()) {
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                auto lesen = [this, s] {
                    while (s->canReadLine()) {
                        if (s->readLine() != klopfzeichen)
                            continue;
                        if (s->state() == QLocalSocket::ConnectedState) {
                            s->write(antwortzeichen);
                            s->flush();
                        }
                        emit angeklopft();
                    }
                };
                connect(s, &QLocalSocket::readyRead, this, lesen);
                lesen();  // the knock may have come with the connection
            }
        });
    }

    // Nobody answered: a socket file left there is from a crashed instance.
    QLocalServer::removeServer(m_socketpfad);
    if (m_server->listen(m_socketpfad))
        return false;

    // Another start got in between: ask it once more. When that fails too,
    // run without the guard rather than not at all.
    return anklopfen(m_socketpfad);
}
