#pragma once
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <memory>

class QTcpServer;
class QTcpSocket;

// A SOCKS5 proxy on 127.0.0.1 that knows no host at all: it takes every
// CONNECT request (the host name comes with it, unresolved) and answers
// "host unreachable", which Qt reports as an unknown host. It never opens a
// connection of its own and never asks a name server. nachgefragt() lists
// the host names asked, in order.
class Socksserver
{
public:
    Socksserver();
    ~Socksserver();
    Socksserver(const Socksserver &) = delete;
    Socksserver &operator=(const Socksserver &) = delete;

    // Listens on 127.0.0.1 on a free port.
    bool starten();
    quint16 port() const;
    const QStringList &nachgefragt() const { return m_nachgefragt; }

private:
    void verbunden();
    void lesen(QTcpSocket *s);

    std::unique_ptr<QTcpServer> m_server;
    // What each client sent so far, and whether its greeting was answered.
    struct Zustand
    {
        QByteArray puffer;
        bool begruesst = false;
    };
    QHash<QTcpSocket *, Zustand> m_clients;
    QStringList m_nachgefragt;
};
