// The bookmark-file reader: what it finds in files as browsers write them,
// how it decodes fields, and that outside text never makes a folder part
// that leaves the collection.
#include "core/Lesezeichendatei.h"
#include "support/Testumgebung.h"

#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

// Joins title, URL and target folder with " | " so that one string comparison checks all three
// fields; every expected list below is written in this form.
QString Zeile(const Lesezeichen &l)
{
    return l.titel + QStringLiteral(" | ") + l.url + QStringLiteral(" | ") + l.zielordner;
}

// Keeps the reader's order, so QCOMPARE on the result also checks the order in which bookmarks
// come out.
QStringList Zeilen(const QList<Lesezeichen> &links)
{
    QStringList r;
    for (const Lesezeichen &l : links)
        r << Zeile(l);
    return r;
}

// A file as Firefox and Chromium write it, around the given list content.
QString Datei(const QString &inhalt)
{
    // Every row built with this wrapper expects the base folder "Bookmarks\", but the "Tag am
    // Textende" row has no such header and still gets it, so the base folder does not come from
    // the H1.
    return QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                          "<!-- This is an automatically generated file. -->\n"
                          "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                          "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n")
           + inhalt + QStringLiteral("</DL><p>\n");
}

}  // namespace

class TstLesezeichendatei : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    // Numbers the files written by neue_Datei. The pre-increment makes them b1.html, b2.html and
    // so on, so no test overwrites another's file.
    int m_nr = 0;
    QString neue_Datei(const QByteArray &inhalt)
    {
        return Testumgebung::datei_schreiben(m_umgebung.pfad() + QStringLiteral("/b%1.html").arg(++m_nr),
                                             inhalt);
    }

private slots:
    // The real file from the browser's own test data.
    void echte_Datei()
    {
        // QFINDTESTDATA yields an empty string when the file is not found; the test then skips
        // instead of failing.
        const QString pfad = QFINDTESTDATA("../../../shared/testdata/mozilla-places-preplaces.html");
        if (pfad.isEmpty())
            QSKIP("shared test data not present");
        QList<Lesezeichen> links;
        QString fehler;
        // On success the reader must also leave the error text empty.
        QVERIFY(Lesezeichendatei_lesen(pfad, links, &fehler));
        QVERIFY(fehler.isEmpty());
        // Every folder path uses backslashes and ends with one, so a link in the base folder has
        // "Bookmarks\" and not "Bookmarks".
        const QString mf = QStringLiteral("Bookmarks\\Mozilla Firefox\\");
        const QString tb = QStringLiteral("Bookmarks\\Bookmarks Toolbar Folder\\");
        const QStringList erwartet{
            "Help and Tutorials | http://en-US.www.mozilla.com/en-US/firefox/help/ | " + mf,
            "Customize Firefox | http://en-US.www.mozilla.com/en-US/firefox/customize/ | " + mf,
            "Get Involved | http://en-US.www.mozilla.com/en-US/firefox/community/ | " + mf,
            "About Us | http://en-US.www.mozilla.com/en-US/about/ | " + mf,
            "test post keyword | http://test/post | Bookmarks\\test\\",
            "Example.tld | http://example.tld | Bookmarks\\Unsorted Bookmarks\\",
            "Getting Started | http://en-US.www.mozilla.com/en-US/firefox/central/ | " + tb,
            "Latest Headlines | http://en-US.fxfeeds.mozilla.com/en-US/firefox/livebookmarks/ | " + tb,
        };
        // Compares whole lines in file order, so a missing, extra or reordered bookmark fails
        // here.
        QCOMPARE(Zeilen(links), erwartet);
    }

    void Text_data()
    {
        // Each row gives the page text and the expected lines, in the order the reader should
        // return them.
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QStringList>("erwartet");

        // Nesting is tracked by the lists. After the inner "</DL><p>", Paris goes back into
        // Reisen, and after the outer one, Unten goes back to the base. Attributes such as
        // ADD_DATE and FOLDED stay out of the folder name.
        QTest::newRow("verschachtelte Ordner, zurück nach </DL><p>")
            << Datei("<DT><A HREF=\"http://oben/\">Oben</A>\n"
                     "<DT><H3 ADD_DATE=\"1\" LAST_MODIFIED=\"2\">Reisen</H3>\n<DL><p>\n"
                     "  <DT><H3 FOLDED>Italien</H3>\n  <DL><p>\n"
                     "    <DT><A HREF=\"http://rom/\">Rom</A>\n  </DL><p>\n"
                     "  <DT><A HREF=\"http://paris/\">Paris</A>\n</DL><p>\n"
                     "<DT><A HREF=\"http://unten/\">Unten</A>\n")
            << QStringList{"Oben | http://oben/ | Bookmarks\\", "Rom | http://rom/ | Bookmarks\\Reisen\\Italien\\",
                           "Paris | http://paris/ | Bookmarks\\Reisen\\",
                           "Unten | http://unten/ | Bookmarks\\"};
        // Tags are matched regardless of case, and both "<DL>" and "</DL>" count with or without a
        // following "<p>".
        QTest::newRow("</DL> ohne <p>, Kleinschreibung, <H3> ohne Attribute")
            << Datei("<dt><h3>a</h3>\n<dl><p>\n<dt><a href=\"http://1/\">1</a>\n</dl>\n"
                     "<dt><h3>b</h3>\n<dl>\n<dt><a href=\"http://2/\">2</a>\n</dl>\n")
            << QStringList{"1 | http://1/ | Bookmarks\\a\\", "2 | http://2/ | Bookmarks\\b\\"};
        // <DD> descriptions and <HR> separators produce no entries, and a link inside an HTML
        // comment is ignored. A description between a heading and its <DL> still lets the folder
        // open.
        QTest::newRow("Trenner, Beschreibungen, Kommentare")
            << Datei("<DT><A HREF=\"http://a/\">A</A>\n<DD>Beschreibung &amp; mehr\n<HR>\n"
                     "<!-- <DT><A HREF=\"http://kommentar/\">nein</A> -->\n"
                     "<DT><H3>F</H3>\n<DD>Ordnerbeschreibung\n<DL><p>\n<HR>\n"
                     "<DT><A HREF=\"http://b/\">B</A>\n</DL><p>\n")
            << QStringList{"A | http://a/ | Bookmarks\\", "B | http://b/ | Bookmarks\\F\\"};
        // Decoding runs only once: "&amp;lt;" becomes "&lt;", not "<". In the address, "&amp;"
        // becomes "&" while "&copy" followed by "=" stays as written.
        QTest::newRow("Entitäten in Titel und Adresse")
            << Datei("<DT><A HREF=\"http://x/?a=1&amp;b=2&copy=3\">Tom &amp; Jerry &quot;1&quot; &apos;2&#39; "
                     "&#x27;3&#X27; &#8364;&euro;&#x20AC; &auml;&Auml;&szlig;&nbsp;&lt;&gt; &amp;lt;</A>\n")
            << QStringList{QStringLiteral("Tom & Jerry \"1\" '2' '3' €€€ äÄß\u00A0<> &lt; | "
                                          "http://x/?a=1&b=2&copy=3 | Bookmarks\\")};
        // Numeric references 128 to 159 map through Windows-1252: 150 becomes U+2013, 128 and x80
        // become the euro sign, and 153 becomes U+2122. "&#228" works without a semicolon. Zero, a
        // surrogate and an overflowing number each become U+FFFD. Empty or unknown references,
        // "&amp" with no semicolon and a bare "&" stay literal.
        QTest::newRow("Nummern 128-159 nach Windows-1252, ungültige und unbekannte")
            << Datei("<DT><A HREF=\"http://n/\">&#150;&#128;&#x80;&#153; &#228ä &#0;&#xD800;&#99999999999; "
                     "&#; &#x; &bogus; &amp &</A>\n")
            << QStringList{QStringLiteral("\u2013€€\u2122 ää \uFFFD\uFFFD\uFFFD &#; &#x; &bogus; &amp & | "
                                          "http://n/ | Bookmarks\\")};
        // Markup that appears only after decoding is title text and never starts a second link.
        QTest::newRow("&lt;A HREF im Titel ist kein Link")
            << Datei("<DT><A HREF=\"http://echt/\">&lt;A HREF=&quot;http://falsch/&quot;&gt;x&lt;/A&gt;</A>\n")
            << QStringList{"<A HREF=\"http://falsch/\">x</A> | http://echt/ | Bookmarks\\"};
        QTest::newRow("&lt;A HREF in einer Überschrift")
            << Datei("<DT><H3>&lt;DT&gt;&lt;A HREF=&quot;http://falsch/&quot;&gt;</H3>\n<DL><p>\n"
                     "<DT><A HREF=\"http://echt/\">echt</A>\n</DL><p>\n")
            << QStringList{"echt | http://echt/ | Bookmarks\\DTA HREF='httpfalsch'\\"};
        // Without "</A>", the title ends before the next tag line and trailing blanks are dropped,
        // so "Eins  " becomes "Eins". A following "</DL>" still closes the folder, so Vier is back
        // in the base.
        QTest::newRow("fehlendes </A>: Titel bis zum nächsten <")
            << Datei("<DT><A HREF=\"http://1/\">Eins  \n<DT><A HREF=\"http://2/\">Zwei</A>\n"
                     "<DT><H3>Ordner</H3>\n<DL><p>\n<DT><A HREF=\"http://3/\">Drei\n</DL><p>\n"
                     "<DT><A HREF=\"http://4/\">Vier\n")
            << QStringList{"Eins | http://1/ | Bookmarks\\", "Zwei | http://2/ | Bookmarks\\",
                           "Drei | http://3/ | Bookmarks\\Ordner\\", "Vier | http://4/ | Bookmarks\\"};
        // Inline tags inside a title are kept verbatim. Without "</A>", the title still keeps
        // "<i>Ende</i>" and stops only before the next <DT>.
        QTest::newRow("Tags im Titel bleiben stehen")
            << Datei("<DT><A HREF=\"http://x/\"><b>Fett</b> und normal</A>\n"
                     "<DT><A HREF=\"http://y/\">Text <img src=x> mehr</A>\n"
                     "<DT><A HREF=\"http://z/\">Ohne <i>Ende</i>\n<DT><A HREF=\"http://2/\">Zwei</A>\n")
            << QStringList{"<b>Fett</b> und normal | http://x/ | Bookmarks\\",
                           "Text <img src=x> mehr | http://y/ | Bookmarks\\",
                           "Ohne <i>Ende</i> | http://z/ | Bookmarks\\", "Zwei | http://2/ | Bookmarks\\"};
        // Six anchors produce five links. HREF is found in any position, in any case, with double,
        // single or no quotes and with blanks or a line break around "=". A ">" inside a quoted
        // value does not end the tag. An anchor without HREF produces nothing.
        QTest::newRow("Attribute in jeder Reihenfolge, Schreibung und Quotierung")
            << Datei("<DT><A ICON=\"data:image/png;base64,AAA=\" HREF=\"http://hinten/\">hinten</A>\n"
                     "<DT><a add_date='1' href='http://einfach/?q=\"x\"'>einfach</a>\n"
                     "<DT><A ADD_DATE=1 HREF=http://bloss/pfad?x=1>bloss</A>\n"
                     "<DT><A\n  Href = \"http://luft/\" >luft</A>\n"
                     "<DT><A TITLE=\"a>b\" HREF=\"http://spitz/\">spitz</A>\n"
                     "<DT><A NAME=\"anker\">kein Link</A>\n")
            << QStringList{"hinten | http://hinten/ | Bookmarks\\", "einfach | http://einfach/?q=\"x\" | Bookmarks\\",
                           "bloss | http://bloss/pfad?x=1 | Bookmarks\\", "luft | http://luft/ | Bookmarks\\",
                           "spitz | http://spitz/ | Bookmarks\\"};
        // An empty or blank title is replaced by the address, and blanks around the HREF value are
        // trimmed first.
        QTest::newRow("leerer Titel: die Adresse")
            << Datei("<DT><A HREF=\"http://leer/\"></A>\n<DT><A HREF=\" http://blank/ \">  \n  </A>\n")
            << QStringList{"http://leer/ | http://leer/ | Bookmarks\\",
                           "http://blank/ | http://blank/ | Bookmarks\\"};
        // Runs of spaces, tabs, line breaks and "&#10;" collapse into one space, and both ends are
        // trimmed.
        QTest::newRow("Leerraum im Titel wie im Browser")
            << Datei("<DT><A HREF=\"http://w/\">\n   viel \t  Platz&#10;hier\n</A>\n")
            << QStringList{"viel Platz hier | http://w/ | Bookmarks\\"};
        // Surplus closing lists before any folder never take the path above "Bookmarks\".
        QTest::newRow("überzählige </DL> bleiben im Basisordner")
            << Datei("</DL><p>\n</DL><p>\n<DT><A HREF=\"http://a/\">A</A>\n")
            << QStringList{"A | http://a/ | Bookmarks\\"};
        // A heading opens a folder only when a <DL> follows it: A stays in the base, and only
        // "voll" becomes a folder.
        QTest::newRow("Überschrift ohne Liste öffnet keinen Ordner")
            << Datei("<DT><H3>leer</H3>\n<DT><A HREF=\"http://a/\">A</A>\n<DT><H3>voll</H3>\n<DL><p>\n"
                     "<DT><A HREF=\"http://b/\">B</A>\n</DL><p>\n")
            << QStringList{"A | http://a/ | Bookmarks\\", "B | http://b/ | Bookmarks\\voll\\"};
        // Text with no bookmarks gives an empty list, not an error, and so does an empty string.
        QTest::newRow("kein Lesezeichen") << QStringLiteral("<html><body>nichts</body></html>") << QStringList{};
        QTest::newRow("leer") << QString() << QStringList{};
        // The text ends inside the anchor tag; the HREF is still taken, and with no title the
        // address stands in for it.
        QTest::newRow("Tag am Textende")
            << QStringLiteral("<DL><DT><A HREF=\"http://a/\"") << QStringList{"http://a/ | http://a/ | Bookmarks\\"};
    }
    void Text()
    {
        QFETCH(QString, inhalt);
        QFETCH(QStringList, erwartet);
        // Parses the text directly with no file, so encoding and file errors play no part here.
        QCOMPARE(Zeilen(Lesezeichen_aus_Text(inhalt)), erwartet);
    }

    // No heading gives a folder part that leaves its parent, clashes with
    // a file of the collection, or holds a separator or control character.
    void Ueberschrift_als_Ordnername_data()
    {
        // Each row gives the heading text and the single folder part it must become under
        // "Bookmarks\".
        QTest::addColumn<QString>("ueberschrift");
        QTest::addColumn<QString>("ordner");
        // ".", ".." and ".." padded with blanks all become "_", so no part can name the current or
        // parent folder.
        QTest::newRow("..") << ".." << "_";
        QTest::newRow(".") << "." << "_";
        QTest::newRow(".. mit Blanks") << "  ..  " << "_";
        // Slashes are removed rather than split on, leaving "....etc" as one harmless part.
        QTest::newRow("../../etc") << "../../etc" << "....etc";
        QTest::newRow("Backslash") << "a\\..\\b" << "a..b";
        QTest::newRow("Schrägstrich und Doppelpunkt") << "Mail: a/b?" << "Mail ab";
        // A heading left empty after removal also becomes "_".
        QTest::newRow("nur Trenner") << "/\\/" << "_";
        QTest::newRow("leer") << "" << "_";
        // References are decoded before the checks: "&#47;&#46;&#46;" becomes "/..", the slash is
        // removed, and the remaining ".." becomes "_".
        QTest::newRow("&#47;&#46;&#46;") << "&#47;&#46;&#46;" << "_";
        // Each control character, whether written as a reference (1, 9, 127) or raw, becomes a
        // space, and a run of them collapses to one space, as in "a\x01\x1fb" giving "a b".
        QTest::newRow("Steuerzeichen") << "a&#1;b&#9;c&#127;d" << "a b c d";
        QTest::newRow("rohe Steuerzeichen") << QStringLiteral("a\x01\x1f" "b") << "a b";
        // Names of the collection's own files get a leading "_", also when their case differs.
        QTest::newRow("Links.dat") << "Links.dat" << "_Links.dat";
        QTest::newRow("data.INI") << "data.INI" << "_data.INI";
        QTest::newRow("tmplinks.dat") << "tmplinks.dat" << "_tmplinks.dat";
        QTest::newRow("Anführungszeichen") << "&quot;zitiert&quot;" << "'zitiert'";
        // A 300-character heading is cut to 255 characters.
        QTest::newRow("lang") << QString(300, u'x') << QString(255, u'x');
    }
    void Ueberschrift_als_Ordnername()
    {
        QFETCH(QString, ueberschrift);
        QFETCH(QString, ordner);
        // The heading wraps exactly one link, so the folder of that link shows the name the
        // heading produced.
        const QList<Lesezeichen> l = Lesezeichen_aus_Text(
            Datei("<DT><H3>" + ueberschrift + "</H3>\n<DL><p>\n<DT><A HREF=\"http://a/\">A</A>\n</DL><p>\n"));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).zielordner, QStringLiteral("Bookmarks\\") + ordner + u'\\');
    }

    void lange_Adresse_ungekuerzt()
    {
        // A 100,000-character address must come back whole and unchanged, with its title intact.
        const QString url = QStringLiteral("http://lang.example/?q=") + QString(100000, u'a');
        const QList<Lesezeichen> l = Lesezeichen_aus_Text(Datei("<DT><A HREF=\"" + url + "\">lang</A>\n"));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).url, url);
        QCOMPARE(l.at(0).titel, QStringLiteral("lang"));
    }

    void tiefe_Verschachtelung()
    {
        // Ten thousand nested headings: the path stops at 64 levels, the
        // links below stay in the deepest one, and the first link keeps its
        // own folder.
        QString inhalt = QStringLiteral("<DT><H3>oben</H3>\n<DL><p>\n<DT><A HREF=\"http://oben/\">oben</A>\n");
        // Ten thousand nested heading/list pairs with no links between them, then one link at the
        // deepest point.
        for (int i = 0; i < 10000; ++i)
            inhalt += QStringLiteral("<DT><H3>t</H3>\n<DL><p>\n");
        inhalt += QStringLiteral("<DT><A HREF=\"http://tief/\">tief</A>\n");
        const QList<Lesezeichen> l = Lesezeichen_aus_Text(Datei(inhalt));
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).zielordner, QStringLiteral("Bookmarks\\oben\\"));
        // Each part, "Bookmarks" included, is followed by one backslash, so 64 backslashes mean 64
        // parts: Bookmarks, oben and 62 of "t".
        QCOMPARE(l.at(1).zielordner.count(u'\\'), 64);
        QVERIFY(l.at(1).zielordner.startsWith(QStringLiteral("Bookmarks\\oben\\t\\")));
    }

    // The case that once took quadratic time; here only that every reference
    // is decoded (the time is the benchmark's business).
    void viele_Nummern()
    {
        QString titel;
        // 20,000 pairs give 40,000 references, decimal and hex, that must all be decoded in the
        // title.
        for (int i = 0; i < 20000; ++i)
            titel += QStringLiteral("&#228;&#x20AC;");
        const QList<Lesezeichen> l = Lesezeichen_aus_Text(Datei("<DT><A HREF=\"http://a/\">" + titel + "</A>\n"));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).titel, QString(QStringLiteral("ä€")).repeated(20000));
    }

    void Kodierung_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("ordner");
        // The title mixes umlauts, ß, an en dash, the euro sign and CJK characters, so any wrong
        // decoding shows.
        const QString titel = QStringLiteral("Grüße – 5 € 日本");
        const QByteArray utf8 = Datei("<DT><H3>Küche</H3>\n<DL><p>\n<DT><A HREF=\"http://a/\">" + titel
                                      + "</A>\n</DL><p>\n")
                                    .toUtf8();
        QTest::newRow("UTF-8") << utf8 << titel << "Bookmarks\\Küche\\";
        // With a UTF-8 byte order mark, the title must come out the same as without it, with no
        // U+FEFF in it.
        QTest::newRow("UTF-8 mit BOM") << QByteArray("\xEF\xBB\xBF") + utf8 << titel << "Bookmarks\\Küche\\";
        // Bytes that are not valid UTF-8 are read as Windows-1252: FC gives ü, DF gives ß, 96
        // gives an en dash and 80 gives €. The literal is split after "\xFC" so the hex escape
        // does not swallow the following "c".
        QTest::newRow("Windows-1252")
            << QByteArray("<DL><p><DT><H3>K\xFC" "che</H3><DL><p><DT><A HREF=\"http://a/\">Gr\xFC\xDF" "e \x96 5 \x80"
                          "</A></DL><p></DL><p>")
            << QStringLiteral("Grüße – 5 €") << "Bookmarks\\Küche\\";
    }
    void Kodierung()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, titel);
        QFETCH(QString, ordner);
        QList<Lesezeichen> l;
        // Reads through a fresh file and passes no error pointer, so the call must also work
        // without one.
        QVERIFY(Lesezeichendatei_lesen(neue_Datei(bytes), l));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).titel, titel);
        QCOMPARE(l.at(0).zielordner, ordner);
    }

    void nicht_lesbar_data()
    {
        // The three cases are a missing path, a directory and a named pipe.
        QTest::addColumn<QString>("art");
        QTest::newRow("fehlt") << "fehlt";
        QTest::newRow("Ordner") << "Ordner";
        QTest::newRow("Pipe") << "Pipe";
    }
    void nicht_lesbar()
    {
        QFETCH(QString, art);
        const QString pfad = m_umgebung.pfad() + QStringLiteral("/nicht_") + art;
        // Only "Ordner" and "Pipe" create something; "fehlt" leaves the path absent.
        if (art == QLatin1String("Ordner"))
            QVERIFY(QDir().mkpath(pfad));
        else if (art == QLatin1String("Pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        // A list from before must not survive.
        QList<Lesezeichen> l{Lesezeichen{QStringLiteral("alt"), QStringLiteral("http://alt/"), QString()}};
        QString fehler;
        // The failed read must clear the list passed in, and its message must contain the phrase
        // and the full path.
        QVERIFY(!Lesezeichendatei_lesen(pfad, l, &fehler));
        QVERIFY(l.isEmpty());
        QVERIFY2(fehler.contains(QStringLiteral("kann nicht gelesen werden")), qPrintable(fehler));
        QVERIFY(fehler.contains(pfad));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstLesezeichendatei)
#include "tst_lesezeichendatei.moc"
