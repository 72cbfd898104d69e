// Requests against a server the test runs on 127.0.0.1: icon discovery,
// byte-exact downloads that never destroy the old file, time limits,
// cancelling, and the form POST of the dead-link check.
#include "core/Internet.h"
#include "support/Testserver.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFileInfo>
#include <QSslSocket>
#include <QTest>

#include <memory>

namespace {

// Builds the reference payload for the byte-exact checks: each byte value from 0 to 255 once, then
// eight control bytes, with the whole block repeated. Any text-mode or encoding conversion on the
// way to the caller therefore shows up as a mismatch.
QByteArray binaer()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(static_cast<char>(i));
    // Line ends and an end-of-file mark in the middle, and none at the end.
    b += QByteArray("\r\n\n\r\x1a\x00\r\n", 8);
    // The explicit length 8 keeps the literal's embedded zero byte, which a plain C-string
    // constructor would cut off. The result is (256 + 8) × 2 = 528 bytes.
    return b + b;
}

// Wraps the given head markup in a minimal HTML page with CRLF line ends, so the icon routes
// differ only in their link tags.
QByteArray seite(const QByteArray &kopf)
{
    return "<!DOCTYPE html>\r\n<html><head><title>Seite</title>\r\n" + kopf
           + "\r\n</head><body><p>Inhalt</p></body></html>\r\n";
}

}  // namespace

// Each test function, and each data row of it, runs against a freshly started local server that is
// created in init and destroyed in cleanup. Request counts and the request log therefore start
// empty every time.
class TestInternet : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Held by pointer because the server, and with it its port, only exists after init. Data
    // functions run before init, so their rows write "PORT" in place of the port.
    std::unique_ptr<Testserver> server;
    // Never reset, so the folders d1, d2, ... stay distinct across all test functions of one run.
    int zaehler = 0;

    QString mitPort(QString s) const
    {
        return s.replace(QLatin1String("PORT"), QString::number(server->port()));
    }
    // Byte variant for header and body data, passed through UTF-8 in both directions.
    QByteArray mitPort(const QByteArray &s) const { return mitPort(QString::fromUtf8(s)).toUtf8(); }

    // Registers every route on the new server. It must run after starten, and again for each test,
    // because each test gets a new server with no routes.
    void routen_anlegen()
    {
        const QList<QPair<QByteArray, QByteArray>> html = {{"Content-Type", "text/html"}};
        // The head markup also passes through mitPort, so the protocol-relative href below points
        // at the real port.
        const auto html_route = [&](const QByteArray &pfad, const QByteArray &kopf) {
            server->route(pfad, 200, seite(mitPort(kopf)), html);
        };
        html_route("/a/b/seite.htm", "<link rel=\"stylesheet\" href=\"s.css\"><link rel=\"shortcut icon\" href=\"../x.ico\">");
        html_route("/a/b/hoch2.htm", "<link rel=\"shortcut icon\" href=\"../../y.ico\">");
        html_route("/a/b/wurzel.htm", "<link rel=\"shortcut icon\" href=\"/x.ico\">");
        html_route("/a/b/protokoll.htm", "<link rel=\"shortcut icon\" href=\"//127.0.0.1:PORT/p/x.ico\">");
        html_route("/a/b/absolut.htm", "<link rel=\"shortcut icon\" href=\"https://symbole.example/s.ico\">");
        html_route("/a/b/eigen.htm", "<link rel=\"shortcut icon\" type=\"image/x-icon\" href=\"x.ico\">");
        // Upper-case tag and attribute names, single quotes and type before rel check that the
        // matching is not tied to one spelling.
        html_route("/a/b/einfach.htm", "<LINK TYPE='image/x-icon' REL='Shortcut Icon' HREF='einfach.ico'>");
        // Unquoted attribute values, one of them ended by a space before the closing bracket.
        html_route("/a/b/ohne.htm", "<link rel=icon href=ohne.ico >");
        html_route("/a/b/icon.htm", "<link rel=\"icon\" type=\"image/png\" href=\"/bilder/icon.png\" />");
        html_route("/a/b/beide.htm", "<link rel=\"icon\" href=\"neu.png\"><link rel=\"shortcut icon\" href=\"alt.ico\">");
        // Only "icon" and "shortcut icon" are expected to count, so these two other rel values
        // must yield no icon.
        html_route("/a/b/touch.htm", "<link rel=\"apple-touch-icon\" href=\"t.png\"><link rel=\"mask-icon\" href=\"m.svg\">");
        // "<linkage" begins like "<link" but is another tag, so its icon must not be taken.
        html_route("/a/b/kein.htm", "<link rel=\"stylesheet\" href=\"s.css\"><linkage rel=\"shortcut icon\" href=\"f.ico\">");
        html_route("/a/b/amp.htm", "<link rel=\"shortcut icon\" href=\"/s.ico?a=1&amp;b=2\">");
        // The empty href must be skipped in favour of the next icon link.
        html_route("/a/b/leer.htm", "<link rel=\"shortcut icon\" href=\"\"><link rel=\"icon\" href=\"zwei.ico\">");
        html_route("/ziel/tief/seite.htm", "<link rel=\"shortcut icon\" href=\"../x.ico\">");
        html_route("/ordner/", "<link rel=\"shortcut icon\" href=\"x.ico\">");
        html_route("/seite?id=3", "<link rel=\"shortcut icon\" href=\"x.ico\">");
        html_route("/", "<link rel=\"shortcut icon\" href=\"/bilder/start.ico\">");
        // The icon link sits behind 40000 bytes of filler in the head, so the search must not stop
        // after a short prefix of the page.
        server->route("/lang.htm", 200,
                      "<html><head>" + QByteArray(40000, 'x')
                          + "<link rel=\"shortcut icon\" href=\"spaet.ico\"></head></html>",
                      html);
        // Absolute redirect target on the same server, built with the real port.
        server->route("/umleitung/seite.htm", 302, "umgezogen",
                      {{"Location", mitPort(QByteArray("http://127.0.0.1:PORT/ziel/tief/seite.htm"))}});
        // Relative Location and no body; it is resolved against the server, so it ends at the same
        // page as the absolute redirect.
        server->route("/relativ/umleitung", 301, {}, {{"Location", "/ziel/tief/seite.htm"}});

        server->route("/symbol.ico", 200, binaer(), {{"Content-Type", "image/x-icon"}});
        server->route("/leer.ico", 200, {});
        server->route("/text.txt", 200, "Grüße\r\n", {{"Content-Type", "text/plain"}});
        // The byte after "K" is not valid UTF-8. urlLesen expects it read as Windows-1252, giving
        // "Käse".
        server->route("/cp1252.txt", 200, "K\xe4se", {{"Content-Type", "text/plain"}});
        // 10000 bytes, more than the 2048 characters the first-block POST is expected to return.
        server->route("/gross.txt", 200, QByteArray(10000, 'g'));
        server->route("/fehler500", 500, "<html>kaputt</html>");
        // The time-limit and cancel tests rely on this route holding the request open.
        server->route("/langsam", Testserver::Antwort::nie());
    }

    QString neuer_Ordner() { return umgebung.neuer_Ordner(QStringLiteral("d%1").arg(++zaehler)); }

private slots:
    void init()
    {
        server = std::make_unique<Testserver>();
        // QVERIFY returns from init on failure, so the test body is skipped rather than run
        // against a server that is not listening.
        QVERIFY(server->starten());
        routen_anlegen();
    }
    // Dropping the server ends its listener and discards its log before the next row starts.
    void cleanup() { server.reset(); }

    // -------------------------------------------------------- icon address

    void symbolAdresse_data()
    {
        // Each row gives a page address and the expected icon address, both with the PORT
        // placeholder. An empty expected string means no icon is found.
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("erwartet");
        const QString s = QStringLiteral("http://127.0.0.1:PORT");
        // From /a/b/seite.htm the page's folder is /a/b/; going up one level gives /a/, so the
        // icon is /a/x.ico.
        QTest::newRow("zwei Ordner tief, ../") << s + "/a/b/seite.htm" << s + "/a/x.ico";
        QTest::newRow("zwei Ordner tief, ../../") << s + "/a/b/hoch2.htm" << s + "/y.ico";
        QTest::newRow("Adresse ab dem Server") << s + "/a/b/wurzel.htm" << s + "/x.ico";
        QTest::newRow("protokollrelativ") << s + "/a/b/protokoll.htm" << s + "/p/x.ico";
        QTest::newRow("absolut") << s + "/a/b/absolut.htm"
                                 << QStringLiteral("https://symbole.example/s.ico");
        QTest::newRow("eigener Ordner") << s + "/a/b/eigen.htm" << s + "/a/b/x.ico";
        QTest::newRow("einfache Anführungszeichen, Großschreibung")
            << s + "/a/b/einfach.htm" << s + "/a/b/einfach.ico";
        QTest::newRow("ohne Anführungszeichen") << s + "/a/b/ohne.htm" << s + "/a/b/ohne.ico";
        QTest::newRow("rel icon") << s + "/a/b/icon.htm" << s + "/bilder/icon.png";
        // The shortcut icon wins even though the plain icon link comes first in the page.
        QTest::newRow("shortcut icon vor icon") << s + "/a/b/beide.htm" << s + "/a/b/alt.ico";
        QTest::newRow("leeres href übersprungen") << s + "/a/b/leer.htm" << s + "/a/b/zwei.ico";
        // The "&amp;" in the attribute must come back as a plain "&".
        QTest::newRow("&amp; im href") << s + "/a/b/amp.htm" << s + "/s.ico?a=1&b=2";
        QTest::newRow("andere Symbole zählen nicht") << s + "/a/b/touch.htm" << QString();
        QTest::newRow("kein Symbol") << s + "/a/b/kein.htm" << QString();
        // The relative href is resolved against the redirect target /ziel/tief/seite.htm, not the
        // requested address. Going up one level from /ziel/tief/ gives /ziel/x.ico.
        QTest::newRow("umgeleitet: relativ zur neuen Adresse")
            << s + "/umleitung/seite.htm" << s + "/ziel/x.ico";
        QTest::newRow("relative Umleitung") << s + "/relativ/umleitung" << s + "/ziel/x.ico";
        // A trailing slash makes the address itself the folder. With a query, "seite" is the page,
        // so the folder is the root.
        QTest::newRow("Ordner mit Schrägstrich") << s + "/ordner/" << s + "/ordner/x.ico";
        QTest::newRow("Seite mit Abfrage") << s + "/seite?id=3" << s + "/x.ico";
        QTest::newRow("Tag nach 40000 Zeichen") << s + "/lang.htm" << s + "/spaet.ico";
        QTest::newRow("Seite fehlt (404)") << s + "/a/b/fehlt.htm" << QString();
        QTest::newRow("Serverfehler 500") << s + "/fehler500" << QString();
        // A page address without a scheme is expected to be treated as http.
        QTest::newRow("ohne Schema") << QStringLiteral("127.0.0.1:PORT/a/b/seite.htm")
                                     << s + "/a/x.ico";
        QTest::newRow("Leerraum außen") << QStringLiteral("  http://127.0.0.1:PORT/a/b/eigen.htm \t")
                                        << s + "/a/b/x.ico";
    }

    void symbolAdresse()
    {
        QFETCH(QString, seite);
        QFETCH(QString, erwartet);
        bool nurServer = false;
        Internet::Optionen o;
        // Bounds each row to five seconds, so a hanging request fails the row instead of stalling
        // the run.
        o.zeitlimit_ms = 5000;
        QCOMPARE(Symbol_Url_ermitteln(mitPort(seite), nurServer, o), mitPort(erwartet));
        // The page is read with a GET and the program's own agent, also
        // when it is no ".htm" page.
        QVERIFY(server->anfragen() >= 1);
        // Checks every request the server logged, so redirect hops must also use GET with the
        // agent. Header names are looked up in lower case.
        for (const Testserver::Anfrage &a : server->protokoll()) {
            QCOMPARE(a.methode, QByteArray("GET"));
            QCOMPARE(a.kopfzeilen.value("user-agent"), QByteArray("Quellmark"));
        }
    }

    void nurServerOhneAnfrage_data()
    {
        // Addresses that name only the server: with and without a slash, without a scheme, and
        // with whitespace around them.
        QTest::addColumn<QString>("seite");
        QTest::newRow("ohne Schrägstrich") << QStringLiteral("http://127.0.0.1:PORT");
        QTest::newRow("mit Schrägstrich") << QStringLiteral("http://127.0.0.1:PORT/");
        QTest::newRow("ohne Schema") << QStringLiteral("127.0.0.1:PORT");
        QTest::newRow("Leerraum außen") << QStringLiteral(" http://127.0.0.1:PORT/ ");
    }

    void nurServerOhneAnfrage()
    {
        QFETCH(QString, seite);
        bool nurServer = false;
        // With nurServer false and no path, the result is /favicon.ico on that server, and the
        // server must see no request at all.
        QCOMPARE(Symbol_Url_ermitteln(mitPort(seite), nurServer),
                 mitPort(QStringLiteral("http://127.0.0.1:PORT/favicon.ico")));
        QCOMPARE(server->anfragen(), 0);
    }

    void nurServerWahrLiestDieSeite()
    {
        bool nurServer = true;
        // With nurServer true, the root page is fetched exactly once, and its link tag
        // (/bilder/start.ico) replaces the /favicon.ico default.
        QCOMPARE(Symbol_Url_ermitteln(server->url(), nurServer),
                 server->url(QStringLiteral("/bilder/start.ico")));
        QCOMPARE(server->anfragen("/"), 1);
    }

    void ungueltigeSeitenadressen_data()
    {
        // Addresses that must be refused before any connection: an empty one, and schemes other
        // than http(s).
        QTest::addColumn<QString>("seite");
        QTest::newRow("leer") << QString();
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1:PORT/a/b/seite.htm");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)");
    }

    void ungueltigeSeitenadressen()
    {
        QFETCH(QString, seite);
        bool nurServer = false;
        QCOMPARE(Symbol_Url_ermitteln(mitPort(seite), nurServer), QString());
        QCOMPARE(server->anfragen(), 0);
    }

    // ------------------------------------------------------------- GET

    void holen_data()
    {
        // fehlerteil is a substring the error text must contain. Empty means success with the
        // error text cleared.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("fehlerteil");
        QTest::newRow("binär, byte-genau") << QStringLiteral("http://127.0.0.1:PORT/symbol.ico")
                                           << binaer() << QString();
        // The body is a UTF-8 byte literal that holen must return unchanged, not decoded.
        QTest::newRow("ohne Schema") << QStringLiteral("127.0.0.1:PORT/text.txt")
                                     << QByteArray("Grüße\r\n") << QString();
        QTest::newRow("Schema groß") << QStringLiteral("HTTP://127.0.0.1:PORT/text.txt")
                                     << QByteArray("Grüße\r\n") << QString();
        QTest::newRow("404") << QStringLiteral("http://127.0.0.1:PORT/fehlt") << QByteArray()
                             << QStringLiteral("404");
        QTest::newRow("500") << QStringLiteral("http://127.0.0.1:PORT/fehler500") << QByteArray()
                             << QStringLiteral("500");
        QTest::newRow("ftp wird nicht geholt") << QStringLiteral("ftp://127.0.0.1:PORT/text.txt")
                                               << QByteArray() << QStringLiteral("Adresse");
        // Rows that expect "Adresse" must be refused before any network traffic, which the zero
        // request count below confirms.
        QTest::newRow("leere Adresse") << QString() << QByteArray() << QStringLiteral("Adresse");
        QTest::newRow("Port ohne Host") << QStringLiteral("http://:PORT/text.txt") << QByteArray()
                                        << QStringLiteral("Adresse");
    }

    void holen()
    {
        QFETCH(QString, url);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, fehlerteil);
        // Starts non-empty, so the success rows prove that holen clears the error text rather than
        // leaving it untouched.
        QString fehler = QStringLiteral("alt");
        Internet::Optionen o;
        o.zeitlimit_ms = 5000;
        const QByteArray daten = Internet::holen(mitPort(url), o, &fehler);
        QCOMPARE(daten, erwartet);
        if (fehlerteil.isEmpty()) {
            QCOMPARE(fehler, QString());
        } else {
            QVERIFY2(fehler.contains(fehlerteil), qPrintable(fehler));
        }
        if (fehlerteil == QLatin1String("Adresse"))
            QCOMPARE(server->anfragen(), 0);
    }

    void endadresseNachUmleitung()
    {
        QString end;
        QString fehler;
        // The fourth argument receives the address the data finally came from after redirects.
        const QByteArray daten =
            Internet::holen(server->url(QStringLiteral("/umleitung/seite.htm")), {}, &fehler, &end);
        QVERIFY2(!daten.isEmpty(), qPrintable(fehler));
        QCOMPARE(end, server->url(QStringLiteral("/ziel/tief/seite.htm")));
        // The redirect target must be fetched only once.
        QCOMPARE(server->anfragen("/ziel/tief/seite.htm"), 1);
    }

    void httpsWirdAlsHttpsAngesprochen()
    {
        // The plain server cannot speak TLS: the request must fail soon, on
        // the right port, and not run into the time limit.
        QString fehler;
        Internet::Optionen o;
        // Far longer than a refused handshake should take. An error mentioning "Sekunden" would
        // mean the limit, not the connection, ended the request.
        o.zeitlimit_ms = 20000;
        const QByteArray daten =
            Internet::holen(mitPort(QStringLiteral("https://127.0.0.1:PORT/text.txt")), o, &fehler);
        QVERIFY(daten.isEmpty());
        QVERIFY(!fehler.isEmpty());
        // Failed on the connection itself, not by the time limit.
        QVERIFY2(!fehler.contains(QLatin1String("Sekunden")), qPrintable(fehler));
        // No complete HTTP request may reach the server. The one foreign connection is only
        // required where Qt reports TLS support.
        QCOMPARE(server->anfragen(), 0);
        if (QSslSocket::supportsSsl())
            QCOMPARE(server->fremde_Verbindungen(), 1);
    }

    void zeitlimit()
    {
        QString fehler;
        Internet::Optionen o;
        o.zeitlimit_ms = 300;
        // The server never answers: only the time limit can end the request.
        QVERIFY(Internet::holen(server->url(QStringLiteral("/langsam")), o, &fehler).isEmpty());
        QVERIFY2(fehler.contains(QLatin1String("Sekunden")), qPrintable(fehler));
        // Exactly one request: a timed-out request is not retried.
        QCOMPARE(server->anfragen("/langsam"), 1);
    }

    void abbrechen()
    {
        QString fehler;
        Internet::Optionen o;
        o.zeitlimit_ms = 60000;
        // Counts how often the cancel callback is polled.
        int gefragt = 0;
        // Cancelled once the server holds the request, as a user would.
        o.abgebrochen = [&] {
            ++gefragt;
            return server->anfragen("/langsam") > 0;
        };
        QVERIFY(Internet::holen(server->url(QStringLiteral("/langsam")), o, &fehler).isEmpty());
        // Ended by the cancel, long before the minute of the time limit.
        QVERIFY2(fehler.contains(QLatin1String("abgebrochen")), qPrintable(fehler));
        // At least two polls show that the callback is asked repeatedly while the request runs,
        // not only once before it starts.
        QVERIFY(gefragt >= 2);
    }

    void schonAbgebrochenFragtNicht()
    {
        Internet::Optionen o;
        // Cancelled before anything starts: both holen and the download must give up without
        // connecting, so the server log stays empty.
        o.abgebrochen = [] { return true; };
        QString fehler;
        QVERIFY(Internet::holen(server->url(QStringLiteral("/text.txt")), o, &fehler).isEmpty());
        QVERIFY(fehler.contains(QLatin1String("abgebrochen")));
        QVERIFY(!Url_herunterladen(server->url(QStringLiteral("/symbol.ico")),
                                   neuer_Ordner() + QStringLiteral("/x.ico"), true, {}, o));
        QCOMPARE(server->anfragen(), 0);
    }

    void urlLesen_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("erwartet");
        // Url_lesen returns the body as text: decoded as UTF-8 where that is valid, otherwise as
        // Windows-1252. A 404 gives an empty string, not the error page.
        QTest::newRow("UTF-8") << QStringLiteral("/text.txt") << QStringLiteral("Grüße\r\n");
        QTest::newRow("Windows-1252") << QStringLiteral("/cp1252.txt") << QStringLiteral("Käse");
        QTest::newRow("404 ist leer") << QStringLiteral("/fehlt") << QString();
    }

    void urlLesen()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, erwartet);
        QCOMPARE(Url_lesen(server->url(pfad)), erwartet);
    }

    // ------------------------------------------------------------- POST

    void postAnfrage_data()
    {
        // port is the port argument of Post_Anfrage, where -1 stands for the server's port. laenge
        // is the expected number of characters returned.
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("nurErsterBlock");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("laenge");
        // With nurErsterBlock set, only 2048 of the 10000 bytes come back.
        QTest::newRow("erster Block") << QStringLiteral("http://127.0.0.1:PORT/gross.txt") << true
                                      << 80 << 2048;
        QTest::newRow("alle Blöcke") << QStringLiteral("http://127.0.0.1:PORT/gross.txt") << false
                                     << 80 << 10000;
        // With neither a scheme nor a port in the address, the port argument must carry the
        // request to the server.
        QTest::newRow("Port als Argument") << QStringLiteral("127.0.0.1/gross.txt") << false << -1
                                           << 10000;
        // A 404 gives an empty answer, yet the request is still logged once.
        QTest::newRow("404 ist leer") << QStringLiteral("http://127.0.0.1:PORT/fehlt") << true << 80
                                      << 0;
        // A body shorter than one block comes back whole: 4 bytes become 4 characters.
        QTest::newRow("kurze Antwort, erster Block") << QStringLiteral("http://127.0.0.1:PORT/cp1252.txt")
                                                     << true << 80 << 4;
    }

    void postAnfrage()
    {
        QFETCH(QString, url);
        QFETCH(bool, nurErsterBlock);
        QFETCH(int, port);
        QFETCH(int, laenge);
        if (port < 0)
            port = server->port();
        // Rows with a port in the address pass 80 here, yet the request must still reach the test
        // server. The port in the address therefore takes precedence.
        const QString antwort = Post_Anfrage(mitPort(url), nurErsterBlock,
                                             QStringLiteral("a=1&b=%C3%A4"), 0, port);
        QCOMPARE(antwort.size(), laenge);
        QCOMPARE(server->anfragen(), 1);
        const Testserver::Anfrage &a = server->protokoll().constFirst();
        QCOMPARE(a.methode, QByteArray("POST"));
        // The body arrives byte for byte as given, so the already percent-encoded form data is not
        // encoded a second time.
        QCOMPARE(a.koerper, QByteArray("a=1&b=%C3%A4"));
        QCOMPARE(a.kopfzeilen.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(a.kopfzeilen.value("user-agent"), QByteArray("Quellmark"));
    }

    void postZeitlimit()
    {
        Internet::Optionen o;
        o.zeitlimit_ms = 300;
        // The time-out shows only as an empty string, and the single logged request shows the
        // request was sent once.
        QCOMPARE(Post_Anfrage(server->url(QStringLiteral("/langsam")), true, {}, 0, 80, {}, {}, o),
                 QString());
        QCOMPARE(server->anfragen("/langsam"), 1);
    }

    // --------------------------------------------------------- download

    void herunterladen_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("vorhanden");  // null: no file yet
        QTest::addColumn<bool>("ueberschreiben");
        QTest::addColumn<int>("pruefung");  // 0 none, 1 accepts, 2 refuses
        QTest::addColumn<bool>("erfolg");
        QTest::addColumn<QByteArray>("inhalt");  // null: no file afterwards
        QTest::addColumn<int>("anfragen");
        QTest::addColumn<QString>("name");  // of the target file

        // Old content that must survive every row that fails or is refused.
        const QByteArray alt("altes Symbol\r\n");
        QTest::newRow("neue Datei, byte-genau")
            << QStringLiteral("/symbol.ico") << QByteArray() << true << 0 << true << binaer() << 1 << QStringLiteral("STERN.ico");
        QTest::newRow("überschreiben, Prüfung nimmt an")
            << QStringLiteral("/symbol.ico") << alt << true << 1 << true << binaer() << 1 << QStringLiteral("STERN.ico");
        // An existing file with overwrite off is refused before any request is made.
        QTest::newRow("vorhanden, nicht überschreiben: keine Anfrage")
            << QStringLiteral("/symbol.ico") << alt << false << 0 << false << alt << 0 << QStringLiteral("STERN.ico");
        // The check is set to accept but must never run, because nothing was downloaded; the
        // condition at the end of herunterladen verifies this.
        QTest::newRow("404 behält die alte Datei")
            << QStringLiteral("/fehlt.ico") << alt << true << 1 << false << alt << 1 << QStringLiteral("STERN.ico");
        QTest::newRow("500 behält die alte Datei")
            << QStringLiteral("/fehler500") << alt << true << 0 << false << alt << 1 << QStringLiteral("STERN.ico");
        QTest::newRow("leere Antwort behält die alte Datei")
            << QStringLiteral("/leer.ico") << alt << true << 0 << false << alt << 1 << QStringLiteral("STERN.ico");
        QTest::newRow("Prüfung lehnt ab: alte Datei bleibt")
            << QStringLiteral("/symbol.ico") << alt << true << 2 << false << alt << 1 << QStringLiteral("STERN.ico");
        // A refused check on a new target leaves no file at all, not even an empty one.
        QTest::newRow("Prüfung lehnt ab: keine Datei entsteht")
            << QStringLiteral("/symbol.ico") << QByteArray() << true << 2 << false << QByteArray() << 1 << QStringLiteral("STERN.ico");
        QTest::newRow("Zeitlimit behält die alte Datei")
            << QStringLiteral("/langsam") << alt << true << 0 << false << alt << 1 << QStringLiteral("STERN.ico");

        // A name of 250 bytes plus ".ico": no room left for anything added
        // to it, so the file checked first must be named otherwise.
        const QString lang = QString(125, QChar(0x00DF)) + QStringLiteral(".ico");
        // 125 × "ß" at two UTF-8 bytes each is 250 bytes; with ".ico" the name is 254 bytes,
        // within the 255-byte bound asserted in herunterladen.
        QTest::newRow("langer Name, neue Datei")
            << QStringLiteral("/symbol.ico") << QByteArray() << true << 1 << true << binaer() << 1 << lang;
        QTest::newRow("langer Name, überschreiben")
            << QStringLiteral("/symbol.ico") << alt << true << 1 << true << binaer() << 1 << lang;
        QTest::newRow("langer Name, ohne Prüfung")
            << QStringLiteral("/symbol.ico") << alt << true << 0 << true << binaer() << 1 << lang;
        QTest::newRow("langer Name, Prüfung lehnt ab")
            << QStringLiteral("/symbol.ico") << alt << true << 2 << false << alt << 1 << lang;
        // "x." plus 250 letters is 252 bytes, almost all of them in the extension, so a separate
        // name for the checked file must also be found when the stem is a single letter.
        QTest::newRow("lange Endung")
            << QStringLiteral("/symbol.ico") << QByteArray() << true << 1 << true << binaer() << 1
            << QStringLiteral("x.") + QString(250, QLatin1Char('e'));
    }

    void herunterladen()
    {
        QFETCH(QString, pfad);
        QFETCH(QByteArray, vorhanden);
        QFETCH(bool, ueberschreiben);
        QFETCH(int, pruefung);
        QFETCH(bool, erfolg);
        QFETCH(QByteArray, inhalt);
        QFETCH(int, anfragen);
        QFETCH(QString, name);
        // Guards the rows themselves: each name must be a single path component of at most 255
        // bytes.
        QVERIFY(name.toUtf8().size() <= 255);

        const QString ordner = neuer_Ordner();
        const QString datei = ordner + QLatin1Char('/') + name;
        // A null vorhanden means no old file. An empty but non-null array would still create a
        // file.
        if (!vorhanden.isNull())
            Testumgebung::datei_schreiben(datei, vorhanden);

        QString geprueft;
        QByteArray gepruefteBytes;
        std::function<bool(const QString &)> pruefen;
        if (pruefung != 0) {
            // Records the temporary path and its bytes during the call, because that file is gone
            // once Url_herunterladen returns.
            pruefen = [&](const QString &temp) {
                geprueft = temp;
                gepruefteBytes = Testumgebung::datei_lesen(temp);
                return pruefung == 1;
            };
        }
        Internet::Optionen o;
        // A short limit for the /langsam row; the other routes answer well within it.
        o.zeitlimit_ms = 300;
        QString fehler;
        QCOMPARE(Url_herunterladen(server->url(pfad), datei, ueberschreiben, pruefen, o, &fehler),
                 erfolg);
        // An error text is set exactly when the download fails.
        QVERIFY2(fehler.isEmpty() == erfolg, qPrintable(fehler));
        QCOMPARE(server->anfragen(), anfragen);

        if (inhalt.isNull()) {
            QVERIFY(!QFileInfo::exists(datei));
        } else {
            QCOMPARE(Testumgebung::datei_lesen(datei), inhalt);
        }
        // The check saw the downloaded bytes in a file of its own beside the
        // target, and nothing of it is left.
        if (!geprueft.isEmpty()) {
            QCOMPARE(QFileInfo(geprueft).absolutePath(), QFileInfo(datei).absolutePath());
            QVERIFY(QFileInfo(geprueft).fileName() != QFileInfo(datei).fileName());
            QCOMPARE(gepruefteBytes, binaer());
        }
        // Success with a check means the check ran and accepted. A failure with an accepting check
        // means the check never ran: the 404 row has pruefung 1 and erfolg false, so geprueft must
        // stay empty.
        QCOMPARE(pruefung != 0 && erfolg, !geprueft.isEmpty() && pruefung == 1);
        const QStringList rest =
            QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        // Hidden files are listed too, so the folder must hold only the target, or nothing, and no
        // temporary file may remain.
        QCOMPARE(rest, inhalt.isNull() ? QStringList() : QStringList{name});
    }

    void herunterladenBehaeltRechte_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("neue Datei") << false;
        QTest::newRow("überschrieben") << true;
    }
    void herunterladenBehaeltRechte()
    {
        QFETCH(bool, vorhanden);
        const QString ordner = neuer_Ordner();
        const QString datei = ordner + QStringLiteral("/STERN.ico");
        // What any new file of this process gets.
        const QString vergleich = Testumgebung::datei_schreiben(ordner + QStringLiteral("/neu.txt"), "x");
        // The permissions of a freshly written file of this process are what a new target is
        // expected to get.
        QFileDevice::Permissions erwartet = QFile::permissions(vergleich);
        if (vorhanden) {
            Testumgebung::datei_schreiben(datei, "alt");
            // Owner read/write plus group read, a set unlikely to equal the default. A replaced
            // file that took on the temporary file's permissions would fail the comparison.
            erwartet = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                       | QFileDevice::WriteUser | QFileDevice::ReadGroup;
            QVERIFY(QFile::setPermissions(datei, erwartet));
        }
        QString fehler;
        QVERIFY2(Url_herunterladen(server->url(QStringLiteral("/symbol.ico")), datei, true,
                                   [](const QString &) { return true; }, {}, &fehler),
                 qPrintable(fehler));
        QCOMPARE(Testumgebung::datei_lesen(datei), binaer());
        QCOMPARE(QFile::permissions(datei), erwartet);
    }

    void herunterladenErsetztNichtWasInzwischenKam_data()
    {
        QTest::addColumn<bool>("ueberschreiben");
        QTest::newRow("ohne Überschreiben") << false;
        QTest::newRow("mit Überschreiben") << true;
    }
    void herunterladenErsetztNichtWasInzwischenKam()
    {
        QFETCH(bool, ueberschreiben);
        // While the download runs, a file of that name comes into being
        // (another download, another instance).
        const QString datei = neuer_Ordner() + QStringLiteral("/STERN.ico");
        // Runs when the server receives the request, so the competing file appears while the
        // download is in progress.
        server->beiAnfrage = [&](const Testserver::Anfrage &) {
            Testumgebung::datei_schreiben(datei, "inzwischen");
        };
        QString fehler;
        const bool ok = Url_herunterladen(server->url(QStringLiteral("/symbol.ico")), datei,
                                          ueberschreiben, [](const QString &) { return true; }, {},
                                          &fehler);
        // Cleared straight after the call, because the lambda holds a reference to this function's
        // local datei.
        server->beiAnfrage = nullptr;
        // Without overwrite, the file that came in the meantime wins and the download fails. With
        // overwrite, the downloaded bytes replace it.
        QCOMPARE(ok, ueberschreiben);
        QCOMPARE(Testumgebung::datei_lesen(datei), ueberschreiben ? binaer() : QByteArray("inzwischen"));
        if (!ueberschreiben)
            QVERIFY(fehler.contains(QStringLiteral("existiert bereits")));
        // No temporary file stays behind.
        QCOMPARE(QDir(QFileInfo(datei).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("STERN.ico")});
    }

    void herunterladenOhneZielordner()
    {
        QString fehler;
        // A target inside folders that do not exist: the download must fail with an error and
        // create nothing.
        const QString datei = umgebung.pfad() + QStringLiteral("/gibt/es/nicht/x.ico");
        QVERIFY(!Url_herunterladen(server->url(QStringLiteral("/symbol.ico")), datei, true, {}, {},
                                   &fehler));
        QVERIFY(!fehler.isEmpty());
        QVERIFY(!QFileInfo::exists(datei));
    }

    // ------------------------------------------------ relative addresses

    void relativeUrl_data()
    {
        // relative_Url_aufloesen works on plain path strings, and the last segment of the base
        // counts as a folder. So "a/b" with "../x.ico" gives "a/x.ico", unlike a page address,
        // whose last segment is the page.
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("relativ");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("ein Ordner hoch") << QStringLiteral("a/b") << QStringLiteral("../x.ico") << QStringLiteral("a/x.ico");
        QTest::newRow("Basis mit Schrägstrich") << QStringLiteral("a/b/") << QStringLiteral("../x.ico") << QStringLiteral("a/x.ico");
        QTest::newRow("zwei Ordner hoch") << QStringLiteral("a/b/c") << QStringLiteral("../../x.ico") << QStringLiteral("a/x.ico");
        QTest::newRow("bis zur Wurzel") << QStringLiteral("a") << QStringLiteral("../x.ico") << QStringLiteral("x.ico");
        QTest::newRow("leere Basis") << QStringLiteral("") << QStringLiteral("../x.ico") << QStringLiteral("x.ico");
        // Surplus "../" segments stop at the root instead of failing.
        QTest::newRow("mehr hoch als Ordner") << QStringLiteral("a/b") << QStringLiteral("../../../x.ico") << QStringLiteral("x.ico");
        // Going up one level from a/b/c leaves a/b, and then bilder/x.ico is appended.
        QTest::newRow("Rest mit Ordner") << QStringLiteral("a/b/c") << QStringLiteral("../bilder/x.ico") << QStringLiteral("a/b/bilder/x.ico");
        // Each "../" removes one folder from the base wherever it stands, and only the part after
        // the last one is appended. Removing two folders from a/b/c leaves a, and adding x.ico
        // gives a/x.ico.
        QTest::newRow("jedes ../ zählt") << QStringLiteral("a/b/c") << QStringLiteral("../d/../x.ico") << QStringLiteral("a/x.ico");
        QTest::newRow("ohne ../") << QStringLiteral("a/b") << QStringLiteral("x.ico") << QStringLiteral("a/b/x.ico");
    }

    void relativeUrl()
    {
        QFETCH(QString, basis);
        QFETCH(QString, relativ);
        QFETCH(QString, erwartet);
        QCOMPARE(relative_Url_aufloesen(basis, relativ), erwartet);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp file
// rather than in a header.
QTEST_MAIN(TestInternet)
#include "tst_internet.moc"
