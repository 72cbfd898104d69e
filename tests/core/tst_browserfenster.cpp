#include "support/Testumgebung.h"

#include "core/Browserfenster.h"

#include <QTest>

Q_DECLARE_METATYPE(Browserfamilie)

class TstBrowserfenster : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

    static Browserfenster fenster(unsigned long k, const QString &klasse, const QString &titel)
    {
        return Browserfenster{k, klasse.toLower(), klasse, titel, {}};
    }

private slots:
    void Familie_data()
    {
        QTest::addColumn<QString>("instanz");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<Browserfamilie>("familie");
        QTest::newRow("Firefox heute") << "Navigator" << "firefox" << Browserfamilie::Mozilla;
        QTest::newRow("Firefox früher") << "Navigator" << "Firefox" << Browserfamilie::Mozilla;
        QTest::newRow("Firefox ESR") << "Navigator" << "firefox-esr" << Browserfamilie::Mozilla;
        QTest::newRow("SeaMonkey") << "Navigator" << "SeaMonkey" << Browserfamilie::Mozilla;
        QTest::newRow("LibreWolf") << "Navigator" << "librewolf" << Browserfamilie::Mozilla;
        QTest::newRow("nur die Instanz") << "Navigator" << "" << Browserfamilie::Mozilla;
        QTest::newRow("Chromium") << "chromium" << "Chromium" << Browserfamilie::Chromium;
        QTest::newRow("Chrome") << "google-chrome" << "Google-chrome" << Browserfamilie::Chromium;
        QTest::newRow("Chrome-App") << "crx_abcdef" << "Google-chrome" << Browserfamilie::Chromium;
        QTest::newRow("Brave") << "brave-browser" << "Brave-browser" << Browserfamilie::Chromium;
        QTest::newRow("Edge") << "microsoft-edge" << "Microsoft-edge" << Browserfamilie::Chromium;
        QTest::newRow("Terminal") << "xterm" << "XTerm" << Browserfamilie::Keine;
        QTest::newRow("Thunderbird") << "Mail" << "thunderbird" << Browserfamilie::Keine;
        QTest::newRow("ohne WM_CLASS") << "" << "" << Browserfamilie::Keine;
    }
    void Familie()
    {
        QFETCH(QString, instanz);
        QFETCH(QString, klasse);
        QFETCH(Browserfamilie, familie);
        QCOMPARE(Familie_von(instanz, klasse), familie);
    }

    void Titel_data()
    {
        QTest::addColumn<Browserfamilie>("familie");
        QTest::addColumn<QString>("fenstertitel");
        QTest::addColumn<bool>("gelistet");
        QTest::addColumn<QString>("titel");
        const auto M = Browserfamilie::Mozilla;
        const auto C = Browserfamilie::Chromium;
        QTest::newRow("Netscape") << M << "Seite - Netscape" << true << "Seite";
        QTest::newRow("Netscape auch mit Firefox") << M << "Firefox-Hilfe - Netscape 7" << true
                                                   << "Firefox-Hilfe";
        QTest::newRow("Netscape vor Mozilla") << M << "A - Mozilla B - Netscape" << true
                                              << "A - Mozilla B";
        QTest::newRow("Mozilla") << M << "Seite - Mozilla" << true << "Seite";
        QTest::newRow("Mozilla SeaMonkey") << M << "Seite - Mozilla SeaMonkey" << true << "Seite";
        // Firefox's windows are listed: its page is known now.
        QTest::newRow("Firefox") << M << "Seite - Mozilla Firefox" << true << "Seite";
        QTest::newRow("Firefox mit Geviertstrich") << M << "Seite — Mozilla Firefox" << true << "Seite";
        QTest::newRow("Firefox privat") << M << "Seite — Mozilla Firefox Private Browsing" << true
                                        << "Seite";
        QTest::newRow("Mozilla im Seitentitel bei Firefox")
            << M << "Hilfe - Mozilla Support — Mozilla Firefox" << true << "Hilfe - Mozilla Support";
        QTest::newRow("Firefox im Seitentitel") << M << "Firefox lernen - Mozilla" << true
                                                << "Firefox lernen";
        QTest::newRow("SeaMonkey") << M << "Seite - SeaMonkey" << true << "Seite";
        QTest::newRow("LibreWolf Geviertstrich") << M << "Größe — LibreWolf" << true << "Größe";
        QTest::newRow("ohne Endung") << M << "Bibliothek" << false << "";
        QTest::newRow("Endung ohne Leerzeichen") << M << "Seite-Mozilla" << false << "";
        QTest::newRow("Groß und klein zählt") << M << "Seite - mozilla" << false << "";
        QTest::newRow("leerer Seitentitel") << M << " - Mozilla" << true << "";
        QTest::newRow("Firefox ohne Seitentitel") << M << "Mozilla Firefox" << true << "";
        QTest::newRow("Chromium") << C << "Seite - Chromium" << true << "Seite";
        QTest::newRow("Chrome") << C << "Neuer Tab - Google Chrome" << true << "Neuer Tab";
        QTest::newRow("Chrome mit Halbgeviertstrich") << C << "Seite – Google Chrome" << true << "Seite";
        // A page whose own title names the browser keeps it: only the
        // ending is the browser's.
        QTest::newRow("Browsername im Seitentitel") << C << "A - Chromium - B - Chromium" << true << "A - Chromium - B";
        QTest::newRow("Chromium allein") << C << "Chromium" << false << "";
        QTest::newRow("Edge mit Nullbreite")
            << C << QStringLiteral("Seite - Profil 1 - Microsoft\u200B Edge") << true << "Seite - Profil 1";
        QTest::newRow("Brave") << C << "Suche - Brave" << true << "Suche";
        QTest::newRow("Firefox gilt nur für Mozilla") << C << "Firefox - Chromium" << true << "Firefox";
        QTest::newRow("Mozilla-Endung bei Chromium") << C << "Seite - Mozilla" << false << "";
        QTest::newRow("Chrome-App ohne Endung") << C << "Kalender" << false << "";
        QTest::newRow("leerer Titel") << C << "" << false << "";
        QTest::newRow("keine Familie") << Browserfamilie::Keine << "Seite - Chromium" << false << "";
    }
    void Titel()
    {
        QFETCH(Browserfamilie, familie);
        QFETCH(QString, fenstertitel);
        QFETCH(bool, gelistet);
        QFETCH(QString, titel);
        const std::optional<QString> t = Seitentitel(familie, fenstertitel);
        QCOMPARE(t.has_value(), gelistet);
        if (gelistet)
            QCOMPARE(*t, titel);
    }

    void Zeilen()
    {
        const QList<Browserfenster> alle{
            fenster(1, QStringLiteral("firefox"), QStringLiteral("A - SeaMonkey")),
            fenster(2, QStringLiteral("Chromium"), QStringLiteral("B - Chromium")),
            fenster(3, QStringLiteral("XTerm"), QStringLiteral("C - Chromium")),
            fenster(4, QStringLiteral("Chromium"), QString()),
            fenster(5, QStringLiteral("Google-chrome"), QStringLiteral("D - Google Chrome")),
            fenster(6, QStringLiteral("firefox"), QStringLiteral("E — Mozilla Firefox")),
        };
        Browserfenster mitAdresse = fenster(7, QStringLiteral("Chromium"), QStringLiteral("F - Chromium"));
        mitAdresse.adresse = QStringLiteral("https://example.org/f");
        // The bar's text counts only where it reads as an address.
        Browserfenster mitSuche = fenster(8, QStringLiteral("Chromium"), QStringLiteral("G - Chromium"));
        mitSuche.adresse = QStringLiteral("wetter morgen");
        Browserfenster ohneSchema = fenster(9, QStringLiteral("firefox"), QStringLiteral("H - SeaMonkey"));
        ohneSchema.adresse = QStringLiteral("example.net/h");
        // Firefox over a page without a title: listed by the page's address.
        Browserfenster ohneTitel = fenster(10, QStringLiteral("firefox"), QStringLiteral("Mozilla Firefox"));
        ohneTitel.adresse = QStringLiteral("http://127.0.0.1:8000/ohne.html");
        QList<Browserfenster> eingabe = alle;
        eingabe << mitAdresse << mitSuche << ohneSchema << ohneTitel;

        const QList<Fensterzeile> z = Fensterzeilen(eingabe, QStringLiteral("Bookmarks\\"));
        QStringList titel;
        QList<unsigned long> kennungen;
        for (const Fensterzeile &r : z) {
            titel << r.titel;
            kennungen << r.kennung;
        }
        QCOMPARE(titel, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"),
                                     QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"),
                                     QStringLiteral("H"), QStringLiteral("http://127.0.0.1:8000/ohne.html")}));
        QCOMPARE(kennungen, (QList<unsigned long>{1, 2, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(z.at(7).url, QStringLiteral("http://127.0.0.1:8000/ohne.html"));
        QCOMPARE(z.at(0).url, QString());
        QCOMPARE(z.at(4).url, QStringLiteral("https://example.org/f"));
        QCOMPARE(z.at(5).url, QString());
        QCOMPARE(z.at(6).url, QStringLiteral("http://example.net/h"));
        for (const Fensterzeile &r : z)
            QCOMPARE(r.ordnertext, QStringLiteral("Bookmarks\\"));
    }

    void Leiste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("https") << "https://example.org/a?b=c#d" << "https://example.org/a?b=c#d";
        QTest::newRow("Schema gross") << "HTTP://Example.org/" << "HTTP://Example.org/";
        QTest::newRow("ftp") << "ftp://ftp.example.org/pub/" << "ftp://ftp.example.org/pub/";
        QTest::newRow("file") << "file:///home/a/b.html" << "file:///home/a/b.html";
        QTest::newRow("Rand") << "  https://example.org/  " << "https://example.org/";
        QTest::newRow("Host") << "example.org" << "http://example.org";
        QTest::newRow("Host mit Pfad") << "www.example.org/a/b" << "http://www.example.org/a/b";
        QTest::newRow("Host mit Port") << "example.org:8080/x" << "http://example.org:8080/x";
        QTest::newRow("localhost") << "localhost:3000" << "http://localhost:3000";
        QTest::newRow("Umlaut-Host") << "bücher.example/" << "http://bücher.example/";
        QTest::newRow("leer") << "" << "";
        QTest::newRow("Suche") << "wetter morgen" << "";
        QTest::newRow("ein Wort") << "wetter" << "";
        QTest::newRow("about") << "about:blank" << "";
        QTest::newRow("eigene Seite") << "chrome://settings" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("mailto") << "mailto:a@example.org" << "";
        QTest::newRow("Leerzeichen im Pfad") << "example.org/a b" << "";
        QTest::newRow("Steuerzeichen") << "https://example.org/\x01" << "";
        QTest::newRow("Punkt am Ende") << "example." << "";
    }
    void Leiste()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QCOMPARE(Leistenadresse(text), url);
    }

    void Schliessen_data()
    {
        QTest::addColumn<Browserfamilie>("familie");
        QTest::addColumn<QList<unsigned long>>("stur");
        QTest::addColumn<QList<unsigned long>>("anfragen");
        QTest::addColumn<int>("durchgaenge");
        const auto M = Browserfamilie::Mozilla;
        const auto C = Browserfamilie::Chromium;
        // Windows: 1 firefox, 2 firefox, 3 chromium, 4 xterm, 5 firefox.
        QTest::newRow("Mozilla, alle gehen") << M << QList<unsigned long>{}
                                             << QList<unsigned long>{1, 2, 5} << 2;
        QTest::newRow("Mozilla, einer bleibt") << M << QList<unsigned long>{5}
                                               << QList<unsigned long>{1, 2, 5, 5, 5} << 3;
        QTest::newRow("Chromium, ein Durchgang") << C << QList<unsigned long>{3}
                                                 << QList<unsigned long>{3} << 1;
        QTest::newRow("keine Familie") << Browserfamilie::Keine << QList<unsigned long>{}
                                       << QList<unsigned long>{} << 0;
    }
    void Schliessen()
    {
        QFETCH(Browserfamilie, familie);
        QFETCH(QList<unsigned long>, stur);
        QFETCH(QList<unsigned long>, anfragen);
        QFETCH(int, durchgaenge);
        QList<Browserfenster> offen{
            fenster(1, QStringLiteral("firefox"), QStringLiteral("A - Mozilla Firefox")),
            fenster(2, QStringLiteral("firefox"), QStringLiteral("B - Mozilla Firefox")),
            fenster(3, QStringLiteral("Chromium"), QStringLiteral("C - Chromium")),
            fenster(4, QStringLiteral("XTerm"), QStringLiteral("D - Mozilla")),
            // Closed whatever its title: the title rules are for the list.
            fenster(5, QStringLiteral("firefox"), QString()),
        };
        QList<unsigned long> erhalten;
        const int n = Familie_schliessen(
            familie, [&] { return offen; },
            [&](unsigned long k) {
                erhalten << k;
                if (!stur.contains(k))
                    offen.removeIf([k](const Browserfenster &f) { return f.kennung == k; });
            });
        QCOMPARE(erhalten, anfragen);
        QCOMPARE(n, durchgaenge);
    }
};

QTEST_GUILESS_MAIN(TstBrowserfenster)
#include "tst_browserfenster.moc"
