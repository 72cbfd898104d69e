/*
 * Checks two parsers from core/Browserantwort: Browserantwort_zerlegen splits a browser's reply
 * into address, title and a flag for whether a separator was found, and Browser_aus_Fenstertitel
 * picks a browser name from a window title. Each test slot fetches one row of its data table and
 * compares the results field by field. The test object holds a Testumgebung for its whole run.
 */
#include "support/Testumgebung.h"

#include "core/Browserantwort.h"

#include <QTest>

class TstBrowserantwort : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

private slots:
    void Zerlegen_data()
    {
        QTest::addColumn<QString>("dienst");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<bool>("mitTitel");

        const QString u = QStringLiteral("http://www.example.org/a?b=1");
        // Address and title as every browser sends them; the tails differ.
        const QString grund = QLatin1Char('"') + u + QStringLiteral("\",\"Die Seite\"");
        QTest::newRow("iexplore") << "iexplore" << grund << u << "Die Seite" << true;
        QTest::newRow("firefox") << "firefox" << grund + QStringLiteral(",\"\"") << u << "Die Seite"
                                 << true;
        QTest::newRow("mozilla") << "mozilla" << grund + QStringLiteral(",\"\"") << u << "Die Seite"
                                 << true;
        QTest::newRow("netscape") << "netscape" << grund + QStringLiteral(",\"\"") << u
                                  << "Die Seite" << true;
        // Opera: ten characters between the comma and the title, two after it.
        QTest::newRow("opera") << "opera"
                               << QLatin1Char('"') + u + QStringLiteral("\",\"Fenster: Die Seite\",")
                               << u << "Die Seite" << true;
        // An unknown service still gets the address split off, but no title, and mitTitel stays
        // true because the quote-comma separator was found.
        QTest::newRow("anderer Browser") << "chrome" << grund << u << "" << true;
        // The service name is compared by exact case: "Firefox" is handled like an unknown
        // browser, not like "firefox".
        QTest::newRow("Name mit Grossbuchstaben") << "Firefox" << grund + QStringLiteral(",\"\"")
                                                  << u << "" << true;
        QTest::newRow("Umlaute im Titel") << "iexplore"
                                          << QStringLiteral("\"http://x.example/\",\"Größe & Maß\"")
                                          << "http://x.example/" << "Größe & Maß" << true;
        // Only the first quote-comma pair splits; the rest keeps its inner quote and comma, and
        // iexplore drops one character at each end.
        QTest::newRow("Titel mit Anfuehrung und Komma")
            << "iexplore" << QStringLiteral("\"http://x.example/\",\"a\",b\"") << "http://x.example/"
            << "a\",b" << true;

        // Without a quote followed by a comma the whole reply is the address.
        QTest::newRow("ohne Trenner") << "iexplore" << "http://x.example/" << "http://x.example/" << ""
                                      << false;
        QTest::newRow("Komma ohne Anfuehrung") << "firefox" << "http://x.example/,Titel"
                                               << "http://x.example/,Titel" << "" << false;
        // An empty reply gives empty fields and mitTitel false, the same as a reply without a
        // separator.
        QTest::newRow("leer") << "firefox" << "" << "" << "" << false;

        // Short and malformed replies: nothing is read past the end.
        QTest::newRow("Trenner am Anfang") << "iexplore" << "\",\"Titel\"" << "" << "Titel" << true;
        QTest::newRow("nur Trenner") << "iexplore" << "\"," << "" << "" << true;
        QTest::newRow("iexplore ohne Titel") << "iexplore" << "\"u\"," << "u" << "" << true;
        // iexplore cuts one character from each end whatever they are: the rest "Ti loses the
        // quote and the i, leaving T.
        QTest::newRow("iexplore Titel ohne Schluss") << "iexplore" << "\"u\",\"Ti" << "u" << "T"
                                                      << true;
        QTest::newRow("firefox ohne Schwanz") << "firefox" << "\"u\",\"T\"" << "u" << "" << true;
        // Firefox cuts one character at the front and four at the end: the rest "Titel" has seven
        // characters, so two remain, Ti.
        QTest::newRow("firefox knapp") << "firefox" << "\"u\",\"Titel\"" << "u" << "Ti" << true;
        QTest::newRow("netscape nur Trenner") << "netscape" << "\"u\"," << "u" << "" << true;
        // The rest "Titel" has seven characters, fewer than the twelve Opera cuts, so the title is
        // empty.
        QTest::newRow("opera kurz") << "opera" << "\"u\",\"Titel\"" << "u" << "" << true;
        QTest::newRow("opera mit firefox-Antwort") << "opera" << "\"u\",\"Titel\",\"\"" << "u" << ""
                                                   << true;
        // The rest "123456789", has exactly twelve characters, ten cut at the front and two at the
        // end, so nothing is left; one more character gives X below.
        QTest::newRow("opera genau ohne Titel") << "opera" << "\"u\",\"123456789\"," << "u" << ""
                                                << true;
        QTest::newRow("opera ein Zeichen") << "opera" << "\"u\",\"123456789X\"," << "u" << "X"
                                           << true;
        // An empty service name is handled like an unknown browser.
        QTest::newRow("anderer kurz") << "" << "\"," << "" << "" << true;
    }
    void Zerlegen()
    {
        QFETCH(QString, dienst);
        QFETCH(QString, antwort);
        QFETCH(QString, url);
        QFETCH(QString, titel);
        QFETCH(bool, mitTitel);
        const Browserantwort seite = Browserantwort_zerlegen(dienst, antwort);
        QCOMPARE(seite.url, url);
        QCOMPARE(seite.titel, titel);
        QCOMPARE(seite.mitTitel, mitTitel);
    }

    void Fenstertitel_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("browser");
        QTest::newRow("Internet Explorer") << "Startseite - Microsoft Internet Explorer" << "iexplore";
        QTest::newRow("Internet Explorer klein") << "seite - microsoft internet explorer"
                                                 << "iexplore";
        // Both words, Microsoft and Internet Explorer, must be present, matched without regard to
        // case as the row above shows.
        QTest::newRow("Explorer ohne Microsoft") << "Seite - Internet Explorer" << "";
        // Explorer is tested before Mozilla Firefox, so a title naming both gives iexplore.
        QTest::newRow("Explorer vor Mozilla") << "Microsoft Internet Explorer / Mozilla Firefox"
                                              << "iexplore";
        QTest::newRow("Firefox") << "Nachrichten — Mozilla Firefox" << "firefox";
        QTest::newRow("firefox klein") << "nachrichten - mozilla firefox" << "firefox";
        QTest::newRow("FIREFOX gross") << "MOZILLA FIREFOX" << "firefox";
        QTest::newRow("Firefox ohne Mozilla") << "Nachrichten - Firefox" << "";
        QTest::newRow("Mozilla") << "Seite - Mozilla" << "mozilla";
        // Mozilla is tested before Netscape, and Netscape before Opera in the row after.
        QTest::newRow("Netscape und Mozilla") << "Netscape 7 - Mozilla" << "mozilla";
        QTest::newRow("Netscape") << "Seite - Netscape" << "netscape";
        QTest::newRow("Netscape vor Opera") << "Opera und Netscape" << "netscape";
        QTest::newRow("Opera") << "Seite - Opera" << "opera";
        QTest::newRow("opera klein") << "seite - opera" << "opera";
        // The Chromium family stands where the other browser family stood.
        QTest::newRow("Chrome") << "Seite - Google Chrome" << "iexplore";
        QTest::newRow("Chromium") << "Seite - Chromium" << "iexplore";
        QTest::newRow("Chromium mit Halbgeviertstrich") << "Seite – Chromium" << "iexplore";
        QTest::newRow("Brave") << "Suche - Brave" << "iexplore";
        // A zero-width space between Microsoft and Edge still counts as the Edge title.
        QTest::newRow("Edge") << "Neuer Tab - Microsoft\u200B Edge" << "iexplore";
        // Mozilla Firefox at the end wins over a Chromium name earlier in the title.
        QTest::newRow("Chromium-Seite in Firefox") << "Neues - Chromium Blog — Mozilla Firefox"
                                                   << "firefox";
        // The name alone, with no dash before it, gives no browser.
        QTest::newRow("Chromium ohne Trenner") << "Chromium" << "";
        QTest::newRow("Dateimanager") << "Dokumente" << "";
        QTest::newRow("leer") << "" << "";
    }
    void Fenstertitel()
    {
        QFETCH(QString, titel);
        QFETCH(QString, browser);
        QCOMPARE(Browser_aus_Fenstertitel(titel), browser);
    }
};

// The parsers need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstBrowserantwort)
#include "tst_browserantwort.moc"
