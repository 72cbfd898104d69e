/*
 * A minimal SOCKS5 server that never connects anywhere. verbunden accepts connections and gives
 * each socket a Zustand entry in m_clients. lesen collects bytes in that entry's buffer, answers
 * the method greeting, then waits for a complete CONNECT request. It records the requested host in
 * m_nachgefragt, replies "host unreachable" and closes the connection. A socket leaves m_clients
 * once it is closed by lesen or disconnected by the client, so later data from it is ignored.
 */
#include "Socksserver.h"

#include <QHostAddress>
#include <QtEndian>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr char Version = 0x05;
constexpr char Ohne_Anmeldung = 0x00;
constexpr char Kein_Verfahren = char(0xff);
constexpr char Befehl_verbinden = 0x01;
constexpr char Adresse_IPv4 = 0x01;
constexpr char Adresse_Name = 0x03;
constexpr char Adresse_IPv6 = 0x04;
constexpr char Host_unerreichbar = 0x04;
constexpr char Befehl_unbekannt = 0x07;

// A reply without a bound address: 0.0.0.0, port 0.
QByteArray Antwort(char code)
{
    return QByteArray("\x05", 1) + code + QByteArray("\x00\x01\x00\x00\x00\x00\x00\x00", 8);
}

}  // namespace

// The server object is the connection's context, so the slot is dropped when m_server is
// destroyed.
Socksserver::Socksserver() : m_server(std::make_unique<QTcpServer>())
{
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(),
                     [this] { verbunden(); });
}

// Destroying the server deletes its child sockets. Their signals are cut first so that no slot
// reaches m_clients of an object already being destroyed.
Socksserver::~Socksserver()
{
    const QList<QTcpSocket *> sockets = m_server->findChildren<QTcpSocket *>();
    for (QTcpSocket *s : sockets)
        QObject::disconnect(s, nullptr, m_server.get(), nullptr);
    m_server.reset();
}

bool Socksserver::starten()
{
    // Port 0 lets the system choose a free port, which port() then reports.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 Socksserver::port() const
{
    return m_server->serverPort();
}

void Socksserver::verbunden()
{
    // One newConnection signal can stand for several waiting connections, so all of them are
    // taken.
    while (QTcpSocket *s = m_server->nextPendingConnection()) {
        s->setParent(m_server.get());
        m_clients.insert(s, Zustand());
        QObject::connect(s, &QTcpSocket::readyRead, m_server.get(), [this, s] { lesen(s); });
        // deleteLater is used because the socket is still emitting this signal.
        QObject::connect(s, &QTcpSocket::disconnected, m_server.get(), [this, s] {
            m_clients.remove(s);
            s->deleteLater();
        });
    }
}

void Socksserver::lesen(QTcpSocket *s)
{
    auto it = m_clients.find(s);
    if (it == m_clients.end())
        return;
    Zustand &z = it.value();
    // Bytes can arrive in pieces. Each step below returns early, keeping the buffer, until its
    // part is complete.
    z.puffer += s->readAll();
    // The entry is removed first so that further data is ignored. disconnectFromHost sends the
    // pending reply before closing.
    const auto schliessen = [&](const QByteArray &letzte) {
        m_clients.remove(s);
        s->write(letzte);
        s->disconnectFromHost();
    };

    if (!z.begruesst) {
        // Version, number of methods, the methods.
        if (z.puffer.size() < 2)
            return;
        // The cast to unsigned keeps counts above 127 from turning negative. For the greeting 05
        // 01 00: anzahl is 1, three bytes are needed, and the method list is the single byte 00.
        const int anzahl = static_cast<unsigned char>(z.puffer.at(1));
        if (z.puffer.size() < 2 + anzahl)
            return;
        const QByteArray verfahren = z.puffer.mid(2, anzahl);
        if (z.puffer.at(0) != Version || !verfahren.contains(Ohne_Anmeldung)) {
            schliessen(QByteArray(1, Version) + Kein_Verfahren);
            return;
        }
        // The request can come in the same read, so control goes straight on to parse it from
        // index 0.
        z.puffer.remove(0, 2 + anzahl);
        z.begruesst = true;
        s->write(QByteArray(1, Version) + Ohne_Anmeldung);
    }

    // Version, command, reserved, address type, address, port.
    if (z.puffer.size() < 5)
        return;
    // laenge covers the address field. For a name it includes the leading length byte: "a.invalid"
    // gives 10, so 4 + 10 + 2 = 16 bytes are needed.
    qsizetype laenge = 0;
    switch (z.puffer.at(3)) {
    case Adresse_IPv4: laenge = 4; break;
    case Adresse_IPv6: laenge = 16; break;
    case Adresse_Name: laenge = 1 + static_cast<unsigned char>(z.puffer.at(4)); break;
    // An unknown address type has no known length, so the connection is ended at once.
    default: schliessen(Antwort(Befehl_unbekannt)); return;
    }
    if (z.puffer.size() < 4 + laenge + 2)
        return;
    // The command is checked only once the whole request has arrived, so the reply never comes
    // before the client has finished sending.
    if (z.puffer.at(1) != Befehl_verbinden) {
        schliessen(Antwort(Befehl_unbekannt));
        return;
    }
    const QByteArray adresse = z.puffer.mid(4, laenge);
    if (z.puffer.at(3) == Adresse_Name)
        m_nachgefragt << QString::fromLatin1(adresse.mid(1));
    else if (z.puffer.at(3) == Adresse_IPv4)
        m_nachgefragt << QHostAddress(qFromBigEndian<quint32>(adresse.constData())).toString();
    else
        m_nachgefragt << QHostAddress(reinterpret_cast<const quint8 *>(adresse.constData())).toString();
    // Every valid CONNECT gets this same reply.
    schliessen(Antwort(Host_unerreichbar));
}
