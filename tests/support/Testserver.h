#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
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
//   server.route("/spaet", Testserver::Antwort::verzoegert(100));  // 200 after 100 ms
//   server.route("HEAD", "/x", {405, ...});   // this method only, before "/x"
//   ... server.url("/a/seite.htm") ... server.anfragen("/a/seite.htm") ...
//
// A route is chosen by the request path including its query ("/x?id=3").
// Paths without a route get 404. Every answer closes its connection. A
// connection that does not start like an HTTP request (a TLS hello, say) is
// closed at once and counted in fremde_Verbindungen(). Connections are served
// side by side; offen() counts requests received and not yet answered.
class Testserver
{
public:
    struct Antwort
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> kopfzeilen;
        QByteArray koerper;
        bool nieAntworten = false;
        bool zuruecksetzen = false;  // the connection is reset instead of answered
        int verzoegerungMs = 0;      // the answer waits this long (on a timer)
        static Antwort nie()
        {
            Antwort a;
            a.nieAntworten = true;
            return a;
        }
        static Antwort zurueckgesetzt()
        {
            Antwort a;
            a.zuruecksetzen = true;
            return a;
        }
        static Antwort verzoegert(int ms, int status = 200)
        {
            Antwort a;
            a.status = status;
            a.verzoegerungMs = ms;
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
    // For one method ("HEAD", "GET") only; other methods take the plain route.
    void route(const QByteArray &methode, const QByteArray &pfad, const Antwort &antwort);

    // Requests received completely (all paths, or one path).
    int anfragen() const { return static_cast<int>(m_protokoll.size()); }
    int anfragen(const QByteArray &pfad) const;
    int anfragen(const QByteArray &methode, const QByteArray &pfad) const;
    // Requests received and not yet answered nor given up by the client, now
    // and at the most since the start.
    int offen() const { return static_cast<int>(m_offen.size()); }
    int offen_hoechstens() const { return m_offenHoechstens; }
    const QList<Anfrage> &protokoll() const { return m_protokoll; }
    int fremde_Verbindungen() const { return m_fremde; }
    // Called for every request, before it is answered.
    std::function<void(const Anfrage &)> beiAnfrage;

private:
    void verbunden();
    void lesen(QTcpSocket *s);
    void antworten(QTcpSocket *s, const QByteArray &methode, const Antwort &a);

    std::unique_ptr<QTcpServer> m_server;
    QHash<QByteArray, Antwort> m_routen;
    QHash<QTcpSocket *, QByteArray> m_puffer;
    QList<Anfrage> m_protokoll;
    QSet<QTcpSocket *> m_offen;
    int m_offenHoechstens = 0;
    int m_fremde = 0;
};
