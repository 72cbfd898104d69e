/*
 * Checks how a drop's MIME data becomes a single link. Link_aus_Ziehdaten picks a URL and a title,
 * ist_Linkdrop says whether there is one, and Link_Mimetypen lists the formats that are read.
 * Link_data supplies the rows, and Link copies each row's map into a fresh QMimeData before both
 * functions read it, so no row depends on another. The rows fix the order of preference among the
 * four formats, the byte orders and encodings accepted for text/x-moz-url, and what counts as
 * nothing to take. Separate functions cover URLs set through QMimeData::setUrls and a null data
 * object.
 */
#include "support/Testumgebung.h"

#include "core/Ziehdaten.h"

#include <QMap>
#include <QMimeData>
#include <QTest>

namespace {

// Byte orders the helper can write: little-endian with or without a byte order mark, big-endian
// only with one.
enum class Folge { LE, LEmitBOM, BEmitBOM };

// Encodes text as UTF-16 code units, with the BOM first if asked for; for "A" (0x0041), LE gives
// 41 00 and BEmitBOM gives FE FF 00 41.
QByteArray utf16(const QString &text, Folge folge)
{
    QByteArray b;
    if (folge == Folge::LEmitBOM)
        b += "\xFF\xFE";
    else if (folge == Folge::BEmitBOM)
        b += "\xFE\xFF";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Each unit is split into its high and low byte; both little-endian variants write the low
        // byte first.
        const char hoch = char(u >> 8);
        const char tief = char(u & 0xFF);
        if (folge == Folge::BEmitBOM)
            b.append(hoch).append(tief);
        else
            b.append(tief).append(hoch);
    }
    return b;
}

} // namespace

// MIME type -> bytes offered by the drop.
using Angebot = QMap<QString, QByteArray>;

class TstZiehdaten : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

private slots:
    void Mimetypen()
    {
        const QStringList erwartet{QStringLiteral("text/x-moz-url"), QStringLiteral("text/uri-list"),
                                   QStringLiteral("_NETSCAPE_URL"), QStringLiteral("text/plain")};
        // The list is compared in order, so any reordering of the offered types fails here.
        QCOMPARE(Link_Mimetypen(), erwartet);
    }

    void Link_data()
    {
        QTest::addColumn<Angebot>("angebot");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("titel");

        const QString moz = QStringLiteral("text/x-moz-url");
        const QString liste = QStringLiteral("text/uri-list");
        const QString netscape = QStringLiteral("_NETSCAPE_URL");
        const QString text = QStringLiteral("text/plain");

        // In text/x-moz-url the first line is the URL and the second the title; the bytes may be
        // UTF-16 in either byte order or UTF-8.
        QTest::newRow("moz UTF-16 LE ohne BOM")
            << Angebot{{moz, utf16("https://a.example/seite\nSeite A", Folge::LE)}}
            << "https://a.example/seite" << "Seite A";
        QTest::newRow("moz UTF-16 LE mit BOM")
            << Angebot{{moz, utf16("https://a.example/\nGröße", Folge::LEmitBOM)}}
            << "https://a.example/" << "Größe";
        QTest::newRow("moz UTF-16 BE mit BOM")
            << Angebot{{moz, utf16("https://a.example/\nMaß", Folge::BEmitBOM)}}
            << "https://a.example/" << "Maß";
        QTest::newRow("moz als UTF-8")
            << Angebot{{moz, QStringLiteral("https://a.example/\nÄrger").toUtf8()}}
            << "https://a.example/" << "Ärger";
        QTest::newRow("moz ohne Titel") << Angebot{{moz, utf16("https://a.example/", Folge::LE)}}
                                        << "https://a.example/" << "";
        // Only the first URL and title pair is taken.
        QTest::newRow("moz mehrere Links")
            << Angebot{{moz, utf16("https://eins.example/\nEins\nhttps://zwei.example/\nZwei",
                                   Folge::LE)}}
            << "https://eins.example/" << "Eins";
        // The CR before each LF and a trailing NUL code unit are dropped, not kept in the title.
        QTest::newRow("moz CR LF und Null am Ende")
            << Angebot{{moz, utf16(QStringLiteral("https://a.example/\r\nSeite\r\n") + QChar(0),
                                   Folge::LE)}}
            << "https://a.example/" << "Seite";
        // Control characters, tab included, are removed wherever they stand rather than ending the
        // text: "a.exa\tmple" comes out as "a.example".
        QTest::newRow("moz Steuerzeichen")
            << Angebot{{moz, utf16(QStringLiteral("https://a.exa\tmple/\x01x\x7F\nTi\ttel\x1B\x02"),
                                   Folge::LE)}}
            << "https://a.example/x" << "Titel";
        QTest::newRow("moz Titel getrimmt")
            << Angebot{{moz, utf16("  https://a.example/ \n   Die Seite   ", Folge::LE)}}
            << "https://a.example/" << "Die Seite";
        // With all four formats present text/x-moz-url wins; the following rows step down through
        // Netscape, the URI list and plain text.
        QTest::newRow("moz vor allen anderen")
            << Angebot{{moz, utf16("https://moz.example/\nMoz", Folge::LE)},
                       {netscape, "https://netscape.example/\nNetscape"},
                       {liste, "https://liste.example/\r\n"},
                       {text, "https://text.example/"}}
            << "https://moz.example/" << "Moz";
        // An empty format counts as absent, and the next one is tried.
        QTest::newRow("leeres moz weicht")
            << Angebot{{moz, QByteArray()}, {netscape, "https://netscape.example/\nNetscape"}}
            << "https://netscape.example/" << "Netscape";

        // _NETSCAPE_URL uses the same URL-newline-title layout, read as UTF-8.
        QTest::newRow("Netscape")
            << Angebot{{netscape, QStringLiteral("https://n.example/\nÜber uns").toUtf8()}}
            << "https://n.example/" << "Über uns";
        QTest::newRow("Netscape vor URI-Liste")
            << Angebot{{netscape, "https://netscape.example/\nN"}, {liste, "https://liste.example/\r\n"}}
            << "https://netscape.example/" << "N";
        QTest::newRow("Netscape mehrere Links")
            << Angebot{{netscape, "https://eins.example/\nEins\nhttps://zwei.example/\nZwei"}}
            << "https://eins.example/" << "Eins";

        // Comment lines starting with "#" and blank lines are skipped, percent escapes stay as
        // given, and a URI list yields no title.
        QTest::newRow("URI-Liste erste Zeile")
            << Angebot{{liste, "# Kommentar\r\n\r\nhttps://b.example/x%20y\r\nhttps://c.example/\r\n"}}
            << "https://b.example/x%20y" << "";
        QTest::newRow("URI-Liste vor Text")
            << Angebot{{liste, "https://liste.example/\r\n"}, {text, "https://text.example/"}}
            << "https://liste.example/" << "";
        // A list with no usable line falls through to plain text.
        QTest::newRow("URI-Liste nur Kommentar, Text hilft")
            << Angebot{{liste, "# nichts\r\n"}, {text, "https://text.example/"}}
            << "https://text.example/" << "";

        // Plain text gives its first non-blank line, trimmed, and no title.
        QTest::newRow("Text erste Zeile")
            << Angebot{{text, "\n  \n  https://d.example/  \nhttps://e.example/\n"}}
            << "https://d.example/" << "";
        QTest::newRow("Text Steuerzeichen")
            << Angebot{{text, "https://d.exa\tmple/\x7F\x03"}} << "https://d.example/" << "";
        // The expected URL keeps the "ö" exactly as it was dropped.
        QTest::newRow("Text Umlaute") << Angebot{{text, QStringLiteral("https://dö.example/").toUtf8()}}
                                      << "https://dö.example/" << "";

        // Rows with no usable URL expect an empty URL and title, which Link also turns into a
        // false ist_Linkdrop.
        QTest::newRow("nichts") << Angebot{} << "" << "";
        QTest::newRow("fremder Typ") << Angebot{{"image/png", "\x89PNG"}} << "" << "";
        QTest::newRow("alles leer") << Angebot{{moz, QByteArray()}, {netscape, QByteArray()},
                                               {liste, QByteArray()}, {text, QByteArray()}}
                                    << "" << "";
        QTest::newRow("nur Steuerzeichen und Leerraum")
            << Angebot{{moz, utf16("\t\r\n\x01", Folge::LE)}, {text, " \t\r\n"}} << "" << "";
    }
    void Link()
    {
        QFETCH(Angebot, angebot);
        QFETCH(QString, url);
        QFETCH(QString, titel);
        QMimeData daten;
        for (auto it = angebot.cbegin(); it != angebot.cend(); ++it)
            daten.setData(it.key(), it.value());
        const Gezogener_Link link = Link_aus_Ziehdaten(&daten);
        QCOMPARE(link.url, url);
        QCOMPARE(link.titel, titel);
        // A drop counts as a link exactly when a URL came out of it.
        QCOMPARE(ist_Linkdrop(&daten), !url.isEmpty());
    }

    void Urls_der_Mimedaten_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("url");
        // The space given to QUrl comes back as %20 in the URL that is read.
        QTest::newRow("eine") << QList<QUrl>{QUrl(QStringLiteral("https://f.example/a b"))}
                              << "https://f.example/a%20b";
        QTest::newRow("mehrere") << QList<QUrl>{QUrl(QStringLiteral("https://f.example/1")),
                                                QUrl(QStringLiteral("https://f.example/2"))}
                                 << "https://f.example/1";
    }
    void Urls_der_Mimedaten()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, url);
        QMimeData daten;
        // setUrls fills text/uri-list, and the first of several URLs is the one taken.
        daten.setUrls(urls);
        QCOMPARE(Link_aus_Ziehdaten(&daten).url, url);
        QVERIFY(ist_Linkdrop(&daten));
    }

    void Kein_Datenobjekt()
    {
        // A null data object is accepted and yields no link and an empty URL.
        QVERIFY(!ist_Linkdrop(nullptr));
        QCOMPARE(Link_aus_Ziehdaten(nullptr).url, QString());
    }
};

QTEST_GUILESS_MAIN(TstZiehdaten)
#include "tst_ziehdaten.moc"
