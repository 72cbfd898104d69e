#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

// A tiny HTTP server for network tests, on 127.0.0.1 in the test's own
// thread (it answers while the code under test runs its event loop).
//
//   Testserver server;
//   QVERIFY(server.starten());
//   server.route("/a/seite.htm", 200, "<html>...", {{"Content-Type", "text/html"}});
//   server.route("/alt", 302, {}, {{"Location", "/neu"}});
//   server.route("/langsam", Testserver::Antwort::nie());   // never answers
//   ... server.url("/a/seite.htm") ... server.anfragen("/a/seite.htm") ...
//
// A route is chosen by the request path including its query ("/x?id=3").
// Paths without a route get 404. Every answer closes its connection. A
// connection that does not start like an HTTP request (a TLS hello, say) is
// closed at once and counted in fremde_Verbindungen().
class Testserver
{
public:
    struct Antwort
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> kopfzeilen;
        QByteArray koerper;
        bool nieAntworten = false;
        static Antwort nie()
        {
            Antwort a;
            a.nieAntworten = true;
            return a;
        }
    };

    struct Anfrage
    {
        QByteArray methode;  // "GET", "POST"
        QByteArray pfad;     // with the query
        QHash<QByteArray, QByteArray> kopfzeilen;  // names in lower case
        QByteArray koerper;
    };

    Testserver();
    ~Testserver();
    Testserver(const Testserver &) = delete;
    Testserver &operator=(const Testserver &) = delete;

    // Listens on 127.0.0.1 on a free port.
    bool starten();
    quint16 port() const;
    // "http://127.0.0.1:PORT" followed by the path.
    QString url(const QString &pfad = QString()) const;

    void route(const QByteArray &pfad, const Antwort &antwort);
    void route(const QByteArray &pfad, int status, const QByteArray &koerper,
               const QList<QPair<QByteArray, QByteArray>> &kopfzeilen = {});

    // Requests received completely (all paths, or one path).
    int anfragen() const { return static_cast<int>(m_protokoll.size()); }
    int anfragen(const QByteArray &pfad) const;
    const QList<Anfrage> &protokoll() const { return m_protokoll; }
    int fremde_Verbindungen() const { return m_fremde; }
    // Called for every request, before it is answered.
    std::function<void(const Anfrage &)> beiAnfrage;

private:
    void verbunden();
    void lesen(QTcpSocket *s);

    std::unique_ptr<QTcpServer> m_server;
    QHash<QByteArray, Antwort> m_routen;
    QHash<QTcpSocket *, QByteArray> m_puffer;
    QList<Anfrage> m_protokoll;
    int m_fremde = 0;
};
