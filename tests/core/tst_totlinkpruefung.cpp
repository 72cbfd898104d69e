// The dead-link check against servers the test runs on 127.0.0.1: which
// answers count as dead and why, one request per address, limits on what
// runs at once, cancelling, and a machine without network. Hosts that do not
// exist are names under ".invalid", answered on 127.0.0.1 as well.
#include "core/Totlinkpruefung.h"
#include "support/Testserver.h"
#include "support/Testumgebung.h"
#include "support/Unbekannte_Hosts.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// A port on which nobody listens: taken from the system, then given back.
quint16 geschlossenerPort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

const QString unaufloesbar = QStringLiteral("http://gibt-es-nicht.invalid/");

}  // namespace

class TestTotlinkpruefung : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    Unbekannte_Hosts unbekannt;
    std::unique_ptr<Testserver> server;

    QString url(const char *pfad) const { return server->url(QString::fromLatin1(pfad)); }

private slots:
    void initTestCase() { QVERIFY(unbekannt.bereit()); }

    void init()
    {
        server = std::make_unique<Testserver>();
        QVERIFY(server->starten());
        server->route("/ok", 200, "<html>da</html>");
        server->route("/umzug", 301, {}, {{"Location", "/ok"}});
        server->route("/umzug-ins-leere", 302, {}, {{"Location", "/weg"}});
        server->route("/weg", 404, "<html>weg</html>");
        server->route("/entfernt", 410, {});
        server->route("/kaputt", 500, "<html>Fehler</html>");
        server->route("/verboten", 403, {});
        server->route("/anmelden", 401, {});
        server->route("/zuviel", 429, {});
        server->route("/nur-get", 200, "<html>da</html>");
        server->route("HEAD", "/nur-get", Testserver::Antwort{405, {}, {}});
        server->route("/head-unbekannt", 404, {});
        server->route("HEAD", "/head-unbekannt", Testserver::Antwort{501, {}, {}});
        server->route("/nie-erlaubt", 405, {});
        server->route("/head-luegt", 200, "<html>da</html>");
        server->route("HEAD", "/head-luegt", Testserver::Antwort{404, {}, {}});
        server->route("/langsam", Testserver::Antwort::verzoegert(60000));
        server->route("/zurueckgesetzt", Testserver::Antwort::zurueckgesetzt());
        server->route("/kreis", 302, {}, {{"Location", "/kreis"}});
        server->route("/hin", 302, {}, {{"Location", "/her"}});
        server->route("/her", 302, {}, {{"Location", "/hin"}});
    }

    void cleanup() { server.reset(); }

    // Each address alone: dead with its reason, or alive (empty reason).
    void einzeln_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("grund");
        QTest::newRow("200") << "/ok" << "";
        QTest::newRow("301 auf 200") << "/umzug" << "";
        QTest::newRow("302 auf 404") << "/umzug-ins-leere" << "HTTP 404";
        QTest::newRow("404") << "/weg" << "HTTP 404";
        QTest::newRow("410") << "/entfernt" << "HTTP 410";
        QTest::newRow("500") << "/kaputt" << "";
        QTest::newRow("403") << "/verboten" << "";
        QTest::newRow("401") << "/anmelden" << "";
        QTest::newRow("429") << "/zuviel" << "";
        QTest::newRow("HEAD 405, GET 200") << "/nur-get" << "";
        QTest::newRow("HEAD 501, GET 404") << "/head-unbekannt" << "HTTP 404";
        QTest::newRow("HEAD 404, GET 200") << "/head-luegt" << "";
        QTest::newRow("405 auf beides") << "/nie-erlaubt" << "";
        QTest::newRow("langsam") << "/langsam" << "Zeitüberschreitung";
        QTest::newRow("zurueckgesetzt") << "/zurueckgesetzt" << "Verbindung zurückgesetzt";
        QTest::newRow("Weiterleitung auf sich selbst") << "/kreis" << "zu viele Weiterleitungen";
        QTest::newRow("Weiterleitung hin und her") << "/hin" << "zu viele Weiterleitungen";
        QTest::newRow("Port zu") << "PORT" << "Verbindung abgelehnt";
        QTest::newRow("Host unbekannt") << unaufloesbar << "Host nicht gefunden";
    }

    void einzeln()
    {
        QFETCH(QString, adresse);
        QFETCH(QString, grund);
        if (adresse == QLatin1String("PORT"))
            adresse = QStringLiteral("http://127.0.0.1:%1/").arg(geschlossenerPort());
        else if (adresse.startsWith(QLatin1Char('/')))
            adresse = server->url(adresse);
        Totlinkoptionen o;
        // Only the slow path needs a short limit; every other row keeps the
        // normal one, so a busy machine cannot turn an answer into a time-out.
        if (grund == QStringLiteral("Zeitüberschreitung"))
            o.zeitlimitMs = 1500;
        const qsizetype vorher = unbekannt.nachgefragt().size();
        const Totlinkergebnis e = Totlinks_pruefen({adresse}, o);
        QCOMPARE(e.tot.value(adresse), grund);
        // An unknown host is asked for where the test answers it, and only
        // such a host.
        const QString host = QUrl(adresse).host();
        QCOMPARE(unbekannt.nachgefragt().mid(vorher).contains(host), Unbekannte_Hosts::unbekannt(host));
        QCOMPARE(e.tot.size(), grund.isEmpty() ? 0 : 1);
        QCOMPARE(e.geprueft, 1);
        QVERIFY(!e.keine_Antwort);
        QVERIFY(!e.abgebrochen);
    }

    // All at once: exactly the dead ones; each distinct address once at the
    // server; what is not http is counted and left alone.
    void alle_zusammen()
    {
        const QString zu = QStringLiteral("http://127.0.0.1:%1/").arg(geschlossenerPort());
        const QStringList adressen = {
            url("/ok"), url("/umzug"), url("/umzug-ins-leere"), url("/weg"), url("/entfernt"),
            url("/kaputt"), url("/verboten"), url("/nur-get"), url("/langsam"), zu, unaufloesbar,
            // the same again, in other folders, and with a fragment
            url("/ok"), url("/weg"), url("/ok#oben"), url("/weg#unten"),
            QStringLiteral("ftp://127.0.0.1/datei"), QStringLiteral("mailto:a@b.de"),
            QStringLiteral("file:///tmp/x.htm"), QStringLiteral("javascript:void(0)")};
        Totlinkoptionen o;
        o.zeitlimitMs = 1500;
        int zuletzt = 0, gesamt = 0;
        const Totlinkergebnis e = Totlinks_pruefen(adressen, o, {}, [&](int f, int g) {
            QCOMPARE(f, zuletzt + 1);
            zuletzt = f;
            gesamt = g;
        });

        QHash<QString, QString> erwartet = {
            {url("/umzug-ins-leere"), "HTTP 404"}, {url("/weg"), "HTTP 404"},
            {url("/weg#unten"), "HTTP 404"},
            {url("/entfernt"), "HTTP 410"}, {url("/langsam"), "Zeitüberschreitung"},
            {zu, "Verbindung abgelehnt"}, {unaufloesbar, "Host nicht gefunden"}};
        QCOMPARE(e.tot, erwartet);
        QCOMPARE(e.uebersprungen, 4);
        QCOMPARE(e.geprueft, 11);
        QCOMPARE(gesamt, 11);
        QCOMPARE(zuletzt, 11);
        QVERIFY(!e.keine_Antwort);

        // Once directly, once behind a redirect; never for the duplicates.
        QCOMPARE(server->anfragen("/ok"), 2);
        // A 404 to HEAD is asked again with GET before the link counts dead.
        QCOMPARE(server->anfragen("HEAD", "/weg"), 2);
        QCOMPARE(server->anfragen("GET", "/weg"), 2);
        QCOMPARE(server->anfragen("HEAD", "/nur-get"), 1);
        QCOMPARE(server->anfragen("GET", "/nur-get"), 1);
        // A failure is tried once more before it counts.
        QCOMPARE(server->anfragen("/langsam"), 2);
    }

    // A time-out on the first try and an answer on the second: alive.
    void zweiter_versuch_rettet()
    {
        server->route("/wackelig", Testserver::Antwort::nie());
        server->beiAnfrage = [this](const Testserver::Anfrage &a) {
            if (a.pfad == "/wackelig" && server->anfragen("/wackelig") == 2)
                server->route("/wackelig", 200, "<html>da</html>");
        };
        Totlinkoptionen o;
        o.zeitlimitMs = 1000;
        const Totlinkergebnis e = Totlinks_pruefen({url("/wackelig")}, o);
        QVERIFY2(e.tot.isEmpty(), qPrintable(e.tot.value(url("/wackelig"))));
        QCOMPARE(server->anfragen("/wackelig"), 2);
    }

    // Not more than allowed in flight, to one host and in all; yet in parallel.
    void grenzen_data()
    {
        QTest::addColumn<int>("server_zahl");
        QTest::addColumn<int>("gleichzeitig");
        QTest::addColumn<int>("proHost");
        QTest::newRow("ein Host, 2") << 1 << 16 << 2;
        QTest::newRow("ein Host, 3") << 1 << 16 << 3;
        QTest::newRow("vier Hosts, gesamt 5") << 4 << 5 << 2;
        QTest::newRow("drei Hosts, je 1") << 3 << 16 << 1;
    }

    void grenzen()
    {
        QFETCH(int, server_zahl);
        QFETCH(int, gleichzeitig);
        QFETCH(int, proHost);
        std::vector<std::unique_ptr<Testserver>> server_liste;
        int jetzt = 0, hoechstens = 0;
        QStringList adressen;
        for (int s = 0; s < server_zahl; ++s) {
            server_liste.push_back(std::make_unique<Testserver>());
            Testserver &t = *server_liste.back();
            QVERIFY(t.starten());

            t.beiAnfrage = [&](const Testserver::Anfrage &) {
                jetzt = 0;
                for (const auto &u : server_liste)
                    jetzt += u->offen();
                hoechstens = qMax(hoechstens, jetzt);
            };
            for (int i = 0; i < 12; ++i) {
                const QByteArray pfad = "/x?" + QByteArray::number(i);
                // Long enough that every allowed connection is open before
                // the first answer comes, also on a busy machine.
                t.route(pfad, Testserver::Antwort::verzoegert(300));
                adressen << t.url(QString::fromLatin1(pfad));
            }
        }
        Totlinkoptionen o;
        o.gleichzeitig = gleichzeitig;
        o.proHost = proHost;
        const Totlinkergebnis e = Totlinks_pruefen(adressen, o);
        QVERIFY(e.tot.isEmpty());
        QCOMPARE(e.geprueft, adressen.size());
        for (const auto &t : server_liste) {
            QCOMPARE(t->anfragen(), 12);
            QCOMPARE(t->offen_hoechstens(), proHost);
        }
        QCOMPARE(hoechstens, qMin(gleichzeitig, server_zahl * proHost));
    }

    // Cancel while requests hang: all of them are dropped at once, nothing
    // further is sent, and what was found so far stays.
    void abbrechen()
    {
        Testserver zweiter;
        QVERIFY(zweiter.starten());
        QStringList adressen = {url("/weg")};
        for (int i = 0; i < 10; ++i) {
            const QByteArray pfad = "/haengt?" + QByteArray::number(i);
            server->route(pfad, Testserver::Antwort::nie());
            zweiter.route(pfad, Testserver::Antwort::nie());
            adressen << server->url(QString::fromLatin1(pfad));
            adressen << zweiter.url(QString::fromLatin1(pfad));
        }
        // Once four requests hang (two per host), the user cancels.
        const auto abbruch = [&] { return server->offen() + zweiter.offen() >= 4; };
        Totlinkoptionen o;  // the time limit of 20 s would keep it waiting
        const Totlinkergebnis e = Totlinks_pruefen(adressen, o, abbruch);
        QVERIFY(e.abgebrochen);
        QCOMPARE(e.tot.value(url("/weg")), QStringLiteral("HTTP 404"));
        QCOMPARE(e.tot.size(), 1);
        // HEAD and GET to "/weg", and the four that hang.
        QCOMPARE(server->anfragen() + zweiter.anfragen(), 6);
        // The servers see every hanging connection closed by the client.
        QTRY_COMPARE(server->offen() + zweiter.offen(), 0);
    }

    void abbruchIstKeinOffline()
    {
        // Three refused at once, one hanging: the user cancels before any
        // host answered. That is a cancel, not a machine without a network.
        QStringList adressen;
        for (int i = 0; i < 3; ++i)
            adressen << QStringLiteral("http://127.0.0.1:%1/").arg(geschlossenerPort());
        server->route("/haengt", Testserver::Antwort::nie());
        adressen << url("/haengt");
        int fertig = 0;
        const Totlinkergebnis e = Totlinks_pruefen(
            adressen, {}, [&] { return fertig >= 3; }, [&](int f, int) { fertig = f; });
        QVERIFY(e.abgebrochen);
        QVERIFY(!e.keine_Antwort);
        QCOMPARE(e.tot.size(), 3);
    }

    void abbrechen_vor_dem_start()
    {
        const Totlinkergebnis e = Totlinks_pruefen({url("/ok"), url("/weg")}, {}, [] { return true; });
        QVERIFY(e.abgebrochen);
        QVERIFY(e.tot.isEmpty());
        QCOMPARE(server->anfragen(), 0);
    }

    // A refused connection is an answer: the host is there. Only when no
    // server answered at all is the network suspect; the dead ones are
    // listed whatever the case.
    void ohne_Antwort_data()
    {
        QTest::addColumn<int>("geschlossen");
        QTest::addColumn<int>("unbekannteHosts");
        QTest::addColumn<bool>("einer_antwortet");
        QTest::addColumn<bool>("keine_Antwort");
        QTest::newRow("drei Ports zu") << 3 << 0 << false << false;
        QTest::newRow("zwei Ports zu, Host unbekannt") << 2 << 1 << false << false;
        QTest::newRow("drei Hosts unbekannt") << 0 << 3 << false << true;
        QTest::newRow("nur zwei Hosts unbekannt") << 0 << 2 << false << false;
        QTest::newRow("einer antwortet") << 0 << 3 << true << false;
    }

    void ohne_Antwort()
    {
        QFETCH(int, geschlossen);
        QFETCH(int, unbekannteHosts);
        QFETCH(bool, einer_antwortet);
        QFETCH(bool, keine_Antwort);
        QStringList adressen;
        for (int i = 0; i < geschlossen; ++i)
            adressen << QStringLiteral("http://127.0.0.1:%1/").arg(geschlossenerPort());
        adressen.removeDuplicates();
        QCOMPARE(adressen.size(), geschlossen);
        for (int i = 0; i < unbekannteHosts; ++i)
            adressen << QStringLiteral("http://gibt-es-nicht-%1.invalid/").arg(i);
        if (einer_antwortet)
            adressen << url("/weg");
        const Totlinkergebnis e = Totlinks_pruefen(adressen, {});
        QCOMPARE(e.keine_Antwort, keine_Antwort);
        // Every address here is dead, and every one is listed.
        QCOMPARE(e.tot.size(), adressen.size());
        for (const QString &a : adressen)
            QVERIFY2(!e.tot.value(a).isEmpty(), qPrintable(a));
    }
};

QTEST_GUILESS_MAIN(TestTotlinkpruefung)
#include "tst_totlinkpruefung.moc"
