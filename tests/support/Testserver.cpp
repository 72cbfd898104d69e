/*
 * A small HTTP/1.1 server for tests. verbunden accepts connections and registers a buffer in
 * m_puffer. lesen waits for the full header and the body given by Content-Length, parses them into
 * an Anfrage, logs it and picks a route. The answer goes out at once, later on a timer, or never.
 * antworten sends the reply or a reset and closes the connection. m_offen holds sockets whose
 * request arrived and was not yet answered or dropped by the client.
 */
#include "Testserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace {

// The reason phrase is only text in the status line; codes without a case get "Status".
QByteArray Statustext(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 410: return "Gone";
    case 501: return "Not Implemented";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

// With the server as context, the slot is dropped together with m_server.
Testserver::Testserver() : m_server(std::make_unique<QTcpServer>())
{
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(),
                     [this] { verbunden(); });
}

Testserver::~Testserver()
{
    // Sockets are children of the server and go with it; none may call back
    // into this half-destroyed object meanwhile.
    const QList<QTcpSocket *> sockets = m_server->findChildren<QTcpSocket *>();
    for (QTcpSocket *s : sockets)
        QObject::disconnect(s, nullptr, m_server.get(), nullptr);
    m_server.reset();
}

bool Testserver::starten()
{
    // Port 0 lets the system pick a free port.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 Testserver::port() const
{
    return m_server->serverPort();
}

QString Testserver::url(const QString &pfad) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(pfad);
}

void Testserver::route(const QByteArray &pfad, const Antwort &antwort)
{
    // A later route for the same key replaces an earlier one.
    m_routen.insert(pfad, antwort);
}

void Testserver::route(const QByteArray &pfad, int status, const QByteArray &koerper,
                       const QList<QPair<QByteArray, QByteArray>> &kopfzeilen)
{
    Antwort a;
    a.status = status;
    a.koerper = koerper;
    a.kopfzeilen = kopfzeilen;
    m_routen.insert(pfad, a);
}

void Testserver::route(const QByteArray &methode, const QByteArray &pfad, const Antwort &antwort)
{
    // The key "HEAD /x" cannot equal a plain path key, because lesen splits the request line at
    // spaces, so parsed paths hold none.
    m_routen.insert(methode + ' ' + pfad, antwort);
}

// Paths are compared exactly, including the query.
int Testserver::anfragen(const QByteArray &methode, const QByteArray &pfad) const
{
    int n = 0;
    for (const Anfrage &a : m_protokoll)
        n += a.pfad == pfad && a.methode == methode ? 1 : 0;
    return n;
}

int Testserver::anfragen(const QByteArray &pfad) const
{
    int n = 0;
    for (const Anfrage &a : m_protokoll)
        n += a.pfad == pfad ? 1 : 0;
    return n;
}

void Testserver::verbunden()
{
    // Takes every waiting connection, since one signal can stand for several.
    while (QTcpSocket *s = m_server->nextPendingConnection()) {
        s->setParent(m_server.get());
        // Only sockets with a buffer are read. lesen removes the entry once a request is complete.
        m_puffer.insert(s, QByteArray());
        QObject::connect(s, &QTcpSocket::readyRead, m_server.get(), [this, s] { lesen(s); });
        // A client that gives up also leaves m_offen, so offen() falls.
        QObject::connect(s, &QTcpSocket::disconnected, m_server.get(), [this, s] {
            m_puffer.remove(s);
            m_offen.remove(s);
            s->deleteLater();
        });
    }
}

void Testserver::lesen(QTcpSocket *s)
{
    if (!m_puffer.contains(s))
        return;
    QByteArray &puffer = m_puffer[s];
    puffer += s->readAll();
    if (puffer.isEmpty())
        return;
    // An HTTP request starts with a method in capitals.
    if (!(puffer.at(0) >= 'A' && puffer.at(0) <= 'Z')) {
        ++m_fremde;
        m_puffer.remove(s);
        // abort drops the connection without sending anything still queued.
        s->abort();
        s->deleteLater();
        return;
    }
    const qsizetype kopfende = puffer.indexOf("\r\n\r\n");
    if (kopfende < 0)
        return;

    Anfrage anfrage;
    // Lines are split at LF; trimmed() below removes the CR.
    const QList<QByteArray> zeilen = puffer.left(kopfende).split('\n');
    // "GET /a?id=3 HTTP/1.1" gives methode "GET" and pfad "/a?id=3".
    const QList<QByteArray> erste = zeilen.value(0).trimmed().split(' ');
    anfrage.methode = erste.value(0);
    anfrage.pfad = erste.value(1);
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QByteArray z = zeilen.at(i).trimmed();
        const qsizetype doppelpunkt = z.indexOf(':');
        // Lines without a name before the colon are skipped. Names are stored in lower case, so
        // lookups use "content-length".
        if (doppelpunkt > 0)
            anfrage.kopfzeilen.insert(z.left(doppelpunkt).trimmed().toLower(),
                                      z.mid(doppelpunkt + 1).trimmed());
    }
    // A missing or unparsable length counts as 0, so no body is waited for. With the header ending
    // at index 40 and length 5, 49 bytes are needed.
    const qsizetype laenge = anfrage.kopfzeilen.value("content-length").toLongLong();
    if (puffer.size() < kopfende + 4 + laenge)
        return;  // the body is still on its way
    anfrage.koerper = puffer.mid(kopfende + 4, laenge);
    // Answered connections end; a kept one must not read a second request.
    m_puffer.remove(s);

    // A request is logged and counted as open even when its route never answers.
    m_protokoll.append(anfrage);
    m_offen.insert(s);
    m_offenHoechstens = qMax(m_offenHoechstens, offen());
    // The route is looked up after the callback, so a route set there applies to this request.
    if (beiAnfrage)
        beiAnfrage(anfrage);

    Antwort a;
    const QByteArray mitMethode = anfrage.methode + ' ' + anfrage.pfad;
    // A method route wins over the plain path route.
    if (m_routen.contains(mitMethode)) {
        a = m_routen.value(mitMethode);
    } else if (m_routen.contains(anfrage.pfad)) {
        a = m_routen.value(anfrage.pfad);
    } else {
        a.status = 404;
        a.koerper = "<html><body>nicht gefunden</body></html>";
    }
    // The socket stays in m_offen until the client closes it.
    if (a.nieAntworten)
        return;  // the connection stays open and silent
    if (a.verzoegerungMs > 0) {
        // The socket as context: a client that gives up takes the answer along.
        const QByteArray methode = anfrage.methode;
        // The method and the answer are captured by value because anfrage is local to this call.
        QTimer::singleShot(a.verzoegerungMs, s, [this, s, methode, a] { antworten(s, methode, a); });
        return;
    }
    antworten(s, anfrage.methode, a);
}

void Testserver::antworten(QTcpSocket *s, const QByteArray &methode, const Antwort &a)
{
    m_offen.remove(s);
    // On other systems abort alone ends the connection.
    if (a.zuruecksetzen) {
#ifdef Q_OS_UNIX
        // Lingering for no time makes the close a reset, as a crashed server's.
        struct linger l = {1, 0};
        ::setsockopt(static_cast<int>(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
#endif
        s->abort();
        s->deleteLater();
        return;
    }
    // A 302 with Location "/neu" and no body gives "HTTP/1.1 302 Found", "Location: /neu",
    // "Content-Length: 0", "Connection: close" and an empty line.
    QByteArray text = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + Statustext(a.status)
                      + "\r\n";
    for (const auto &k : a.kopfzeilen)
        text += k.first + ": " + k.second + "\r\n";
    // The length always comes from the route's body, for HEAD too.
    text += "Content-Length: " + QByteArray::number(a.koerper.size()) + "\r\n";
    text += "Connection: close\r\n\r\n";
    // The answer to HEAD announces the body but does not carry it.
    if (methode != "HEAD")
        text += a.koerper;
    s->write(text);
    // The reply is sent before the connection closes.
    s->disconnectFromHost();
}
