/*
 * Tests Textcodec's reading, detection and writing of three encodings: Windows-1252, UTF-8, and
 * UTF-8 with a byte-order mark. Per the rows, a leading BOM selects Utf8MitBom. Input that is
 * valid UTF-8 with non-ASCII bytes selects Utf8. Everything else, including empty and pure-ASCII
 * input, is read as Cp1252, where every byte becomes one character. New text is written as Cp1252
 * when it fits, otherwise as UTF-8 with BOM. Appending keeps the file's encoding until the new
 * text forces a switch, then rewrites the whole file. Groessengrenze simulates a full disk, and
 * Schreibfehler_Ursache turns errno values into German messages.
 */
#include "core/Textcodec.h"
#include "support/Groessengrenze.h"
#include "support/Testumgebung.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>

using Textcodec::Kodierung;
// Lets Kodierung serve as a QTest data column.
Q_DECLARE_METATYPE(Textcodec::Kodierung)

namespace {

// All 256 byte values in order. The bytes from 0x80 on are not valid UTF-8 in this order, so the
// input must be read as Cp1252.
QByteArray alle_Bytes()
{
    QByteArray b(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        b[i] = static_cast<char>(i);
    return b;
}

// The UTF-8 byte-order mark.
const QByteArray BOM("\xEF\xBB\xBF", 3);

}  // namespace

class TstTextcodec : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    int m_nr = 0;
    // Each call returns a new file name (d1.txt, d2.txt, …), so rows never share a file.
    QString neue_Datei() { return m_umgebung.pfad() + QStringLiteral("/d%1.txt").arg(++m_nr); }

private slots:
    void alle_Bytes_ueberstehen_Lesen_und_Schreiben()
    {
        const QByteArray roh = alle_Bytes();
        // Preset to a different value, so the Cp1252 result proves that dekodieren wrote it.
        Kodierung k = Kodierung::Utf8;
        const QString text = Textcodec::dekodieren(roh, &k);
        QCOMPARE(k, Kodierung::Cp1252);
        // One character per byte, even for the bytes Windows-1252 leaves undefined, which is why
        // the round trip is lossless.
        QCOMPARE(text.size(), 256);
        QVERIFY(Textcodec::cp1252_darstellbar(text));
        QCOMPARE(Textcodec::kodieren(text, Kodierung::Cp1252), roh);

        // The same through the file helpers: an unchanged rewrite keeps every byte.
        const QString pfad = Testumgebung::datei_schreiben(neue_Datei(), roh);
        QString gelesen;
        QVERIFY(Textdatei_lesen(pfad, gelesen, &k));
        QCOMPARE(k, Kodierung::Cp1252);
        // No encoding is given here, yet the bytes must come back unchanged, so the chosen
        // encoding has to be Cp1252 again.
        QVERIFY(Textdatei_schreiben(pfad, gelesen));
        QCOMPARE(Testumgebung::datei_lesen(pfad), roh);
    }

    void cp1252_Zeichen_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("zeichen");
        // Defined bytes in 0x80–0x9F map to their Windows-1252 characters. The five undefined ones
        // (81, 8D, 8F, 90, 9D) map to the C1 code point of the same number, and from A0 on a byte
        // equals its code point.
        QTest::newRow("Euro") << 0x80 << 0x20AC;
        QTest::newRow("undefiniert 81") << 0x81 << 0x81;
        QTest::newRow("low quote") << 0x84 << 0x201E;
        QTest::newRow("undefiniert 8D") << 0x8D << 0x8D;
        QTest::newRow("undefiniert 8F") << 0x8F << 0x8F;
        QTest::newRow("undefiniert 90") << 0x90 << 0x90;
        QTest::newRow("Gedankenstrich") << 0x96 << 0x2013;
        QTest::newRow("Trademark") << 0x99 << 0x2122;
        QTest::newRow("undefiniert 9D") << 0x9D << 0x9D;
        QTest::newRow("Y Trema") << 0x9F << 0x178;
        QTest::newRow("NBSP") << 0xA0 << 0xA0;
        QTest::newRow("ae") << 0xE4 << 0xE4;
        QTest::newRow("y Trema") << 0xFF << 0xFF;
    }
    void cp1252_Zeichen()
    {
        QFETCH(int, byte);
        QFETCH(int, zeichen);
        const char c = static_cast<char>(byte);
        const QString s = Textcodec::cp1252_dekodieren(&c, 1);
        QCOMPARE(s.size(), 1);
        QCOMPARE(int(s.at(0).unicode()), zeichen);
        QCOMPARE(Textcodec::kodieren(s, Kodierung::Cp1252), QByteArray(1, c));
    }

    void Erkennung_data()
    {
        QTest::addColumn<QByteArray>("roh");
        QTest::addColumn<Kodierung>("kodierung");
        QTest::addColumn<QString>("text");
        // Without a non-ASCII byte nothing proves UTF-8, so empty and ASCII input count as Cp1252.
        QTest::newRow("leer") << QByteArray() << Kodierung::Cp1252 << QString();
        QTest::newRow("ASCII") << QByteArray("abc\r\ndef") << Kodierung::Cp1252
                               << QStringLiteral("abc\r\ndef");
        QTest::newRow("BOM") << BOM + QByteArray("M\xC3\xBCller") << Kodierung::Utf8MitBom
                             << QStringLiteral("M\u00FCller");
        QTest::newRow("nur BOM") << BOM << Kodierung::Utf8MitBom << QString();
        QTest::newRow("BOM mit ASCII") << BOM + "x" << Kodierung::Utf8MitBom << QStringLiteral("x");
        QTest::newRow("UTF-8") << QByteArray("M\xC3\xBCller \xE2\x82\xAC") << Kodierung::Utf8
                               << QStringLiteral("M\u00FCller \u20AC");
        QTest::newRow("UTF-8 vier Bytes") << QByteArray("\xF0\x9F\x98\x80") << Kodierung::Utf8
                                          << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("cp1252") << QByteArray("M\xFCller \x80") << Kodierung::Cp1252
                                << QStringLiteral("M\u00FCller \u20AC");
        // A sequence cut off at the end makes the whole input Cp1252, so C3 becomes "Ã".
        QTest::newRow("UTF-8 abgeschnitten") << QByteArray("ab\xC3") << Kodierung::Cp1252
                                             << QStringLiteral("ab\u00C3");
        // The overlong form, the encoded surrogate and the value above U+10FFFF below are all
        // rejected as UTF-8. Their bytes are then read one by one, so 80 becomes the euro sign and
        // 90 becomes U+0090.
        QTest::newRow("ueberlang") << QByteArray("\xC0\xAF") << Kodierung::Cp1252
                                   << QStringLiteral("\u00C0\u00AF");
        QTest::newRow("ueberlang drei") << QByteArray("\xE0\x80\xAF") << Kodierung::Cp1252
                                        << QStringLiteral("\u00E0\u20AC\u00AF");
        QTest::newRow("Surrogat") << QByteArray("\xED\xA0\x80") << Kodierung::Cp1252
                                  << QStringLiteral("\u00ED\u00A0\u20AC");
        QTest::newRow("ueber 10FFFF") << QByteArray("\xF4\x90\x80\x80") << Kodierung::Cp1252
                                      << QStringLiteral("\u00F4\u0090\u20AC\u20AC");
        QTest::newRow("Folgebyte fehlt") << QByteArray("\xC3(ab") << Kodierung::Cp1252
                                         << QStringLiteral("\u00C3(ab");
        // NUL is kept as a character and does not end the text.
        QTest::newRow("NUL bleibt") << QByteArray("a\0b", 3) << Kodierung::Cp1252
                                    << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        // A long ASCII prefix does not stop the later E4 from deciding the encoding.
        QTest::newRow("langes ASCII dann cp1252")
            << QByteArray(40, 'x') + "\xE4" << Kodierung::Cp1252
            << QString(40, QLatin1Char('x')) + QStringLiteral("\u00E4");
    }
    void Erkennung()
    {
        QFETCH(QByteArray, roh);
        QFETCH(Kodierung, kodierung);
        QFETCH(QString, text);
        Kodierung k = Kodierung::Utf8;
        QCOMPARE(Textcodec::dekodieren(roh, &k), text);
        QCOMPARE(k, kodierung);
    }

    void passende_Kodierung_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kodierung>("kodierung");
        QTest::newRow("leer") << QString() << Kodierung::Cp1252;
        QTest::newRow("ASCII") << QStringLiteral("abc") << Kodierung::Cp1252;
        QTest::newRow("Umlaut") << QStringLiteral("M\u00FCller") << Kodierung::Cp1252;
        QTest::newRow("Euro") << QStringLiteral("5 \u20AC") << Kodierung::Cp1252;
        // U+0081 has a byte of its own (81), so it fits Cp1252. U+0080 has none, since 80 stands
        // for the euro, so it needs UTF-8 with BOM.
        QTest::newRow("undefiniertes Byte") << QStringLiteral("\u0081") << Kodierung::Cp1252;
        QTest::newRow("C1 ohne Byte") << QStringLiteral("\u0080") << Kodierung::Utf8MitBom;
        QTest::newRow("CJK") << QStringLiteral("\u65E5\u672C") << Kodierung::Utf8MitBom;
        QTest::newRow("Emoji") << QString::fromUcs4(U"\U0001F600") << Kodierung::Utf8MitBom;
        // Its Windows-1252 bytes C3 A4 would be read back as UTF-8 "ä".
        QTest::newRow("sieht aus wie UTF-8") << QStringLiteral("\u00C3\u00A4")
                                             << Kodierung::Utf8MitBom;
    }
    void passende_Kodierung()
    {
        QFETCH(QString, text);
        QFETCH(Kodierung, kodierung);
        QCOMPARE(Textcodec::passende_Kodierung(text), kodierung);

        // Whatever is chosen, writing and reading gives the text back.
        const QString pfad = neue_Datei();
        QVERIFY(Textdatei_schreiben(pfad, text));
        const QByteArray roh = Testumgebung::datei_lesen(pfad);
        // A BOM is written exactly when Utf8MitBom was chosen.
        QCOMPARE(roh.startsWith(BOM), kodierung == Kodierung::Utf8MitBom);
        QString gelesen;
        QVERIFY(Textdatei_lesen(pfad, gelesen));
        QCOMPARE(gelesen, text);
    }

    void Kodieren_mit_Kennung()
    {
        QCOMPARE(Textcodec::kodieren(QStringLiteral("\u00E4"), Kodierung::Utf8MitBom),
                 BOM + "\xC3\xA4");
        QCOMPARE(Textcodec::kodieren(QStringLiteral("\u00E4"), Kodierung::Utf8),
                 QByteArray("\xC3\xA4"));
        // An unrepresentable character is encoded as '?' when Cp1252 is forced.
        QCOMPARE(Textcodec::kodieren(QStringLiteral("a\u65E5b"), Kodierung::Cp1252),
                 QByteArray("a?b"));
    }

    void Schreiben_in_Kodierung_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kodierung>("kodierung");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::newRow("UTF-8 bleibt ohne Kennung")
            << QStringLiteral("\u00E4") << Kodierung::Utf8 << QByteArray("\xC3\xA4");
        // The text's own U+FEFF is itself EF BB BF, so a second BOM is written in front. Reading
        // back strips only that added mark and keeps the text's character.
        QTest::newRow("UTF-8 mit fuehrendem FEFF bekommt Kennung")
            << QStringLiteral("\uFEFFa") << Kodierung::Utf8 << BOM + BOM + "a";
        QTest::newRow("cp1252 passt") << QStringLiteral("\u00E4") << Kodierung::Cp1252
                                      << QByteArray("\xE4");
        // When the requested Cp1252 cannot hold the text, the file is written as UTF-8 with BOM
        // instead.
        QTest::newRow("cp1252 passt nicht") << QStringLiteral("\u65E5") << Kodierung::Cp1252
                                            << BOM + "\xE6\x97\xA5";
    }
    void Schreiben_in_Kodierung()
    {
        QFETCH(QString, text);
        QFETCH(Kodierung, kodierung);
        QFETCH(QByteArray, erwartet);
        const QString pfad = neue_Datei();
        QVERIFY(Textdatei_schreiben(pfad, text, kodierung));
        QCOMPARE(Testumgebung::datei_lesen(pfad), erwartet);
        QString gelesen;
        QVERIFY(Textdatei_lesen(pfad, gelesen));
        QCOMPARE(gelesen, text);
    }

    void Anhaengen_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("nachher");
        QTest::newRow("neu cp1252") << false << QByteArray() << QStringLiteral("M\u00FCller\r\n")
                                    << QByteArray("M\xFCller\r\n");
        QTest::newRow("neu UTF-8") << false << QByteArray() << QStringLiteral("\u65E5\r\n")
                                   << BOM + "\xE6\x97\xA5\r\n";
        // An empty existing file is treated like a new one and gets Cp1252.
        QTest::newRow("leere Datei") << true << QByteArray() << QStringLiteral("\u00E4")
                                     << QByteArray("\xE4");
        QTest::newRow("cp1252 bleibt cp1252")
            << true << QByteArray("M\xFCller\r\n") << QStringLiteral("Stra\u00DFe\r\n")
            << QByteArray("M\xFCller\r\nStra\xDF" "e\r\n");
        // A pure-ASCII file counts as Cp1252, so the euro is appended as the single byte 80.
        QTest::newRow("ASCII bleibt cp1252") << true << QByteArray("a\r\n")
                                             << QStringLiteral("\u20AC") << QByteArray("a\r\n\x80");
        // Text that does not fit Cp1252 converts the whole file: the old ü becomes C3 BC, and a
        // BOM is put in front.
        QTest::newRow("cp1252 wird UTF-8")
            << true << QByteArray("M\xFCller\r\n") << QStringLiteral("\u65E5\r\n")
            << BOM + "M\xC3\xBCller\r\n\xE6\x97\xA5\r\n";
        QTest::newRow("UTF-8 bleibt ohne Kennung")
            << true << QByteArray("M\xC3\xBCller\r\n") << QStringLiteral("\u00DF")
            << QByteArray("M\xC3\xBCller\r\n\xC3\x9F");
        QTest::newRow("mit Kennung") << true << BOM + "a" << QStringLiteral("\u65E5")
                                     << BOM + "a\xE6\x97\xA5";
        // Appended in Cp1252 as C3 A4, this text would read back as UTF-8 "ä". The file is
        // therefore rewritten as UTF-8 with BOM, and Ã and ¤ become C3 83 and C2 A4.
        QTest::newRow("ASCII und Bytes wie UTF-8")
            << true << QByteArray("a") << QStringLiteral("\u00C3\u00A4")
            << BOM + "a\xC3\x83\xC2\xA4";
        // The old trailing C3 plus an appended A4 would form valid UTF-8, so this row is converted
        // the same way.
        QTest::newRow("abgeschnittenes Ende wuerde UTF-8")
            << true << QByteArray("a\xC3") << QStringLiteral("\u00A4")
            << BOM + "a\xC3\x83\xC2\xA4";
        // Appending nothing leaves the bytes unchanged.
        QTest::newRow("leerer Text") << true << QByteArray("\xFC") << QString()
                                     << QByteArray("\xFC");
    }
    void Anhaengen()
    {
        QFETCH(bool, vorhanden);
        QFETCH(QByteArray, vorher);
        QFETCH(QString, text);
        QFETCH(QByteArray, nachher);
        const QString pfad = neue_Datei();
        if (vorhanden)
            Testumgebung::datei_schreiben(pfad, vorher);
        QString alt;
        // The old text is read first, so the check below can require exactly the old text followed
        // by the appended one.
        if (vorhanden)
            QVERIFY(Textdatei_lesen(pfad, alt));
        QString fehler;
        QVERIFY(Textdatei_anhaengen(pfad, text, &fehler));
        QVERIFY(fehler.isEmpty());
        QCOMPARE(Testumgebung::datei_lesen(pfad), nachher);
        QString gelesen;
        QVERIFY(Textdatei_lesen(pfad, gelesen));
        QCOMPARE(gelesen, alt + text);
    }

    void Lesen_fehlt()
    {
        QString inhalt = QStringLiteral("bleibt");
        QString fehler;
        // A missing file fails with a message; a folder cannot be read as a file either.
        QVERIFY(!Textdatei_lesen(neue_Datei(), inhalt, nullptr, &fehler));
        QVERIFY(!fehler.isEmpty());
        QVERIFY(!Textdatei_lesen(m_umgebung.pfad(), inhalt));
    }

    void Schreiben_scheitert_data()
    {
        QTest::addColumn<bool>("anhaengen");
        QTest::newRow("schreiben") << false;
        QTest::newRow("anhaengen") << true;
    }
    void Schreiben_scheitert()
    {
        QFETCH(bool, anhaengen);
        // A "folder" that is a regular file: nothing can be created below it.
        const QString datei = Testumgebung::datei_schreiben(neue_Datei(), "x");
        // The parent path is a regular file, so nothing can be created below it.
        const QString pfad = datei + QStringLiteral("/Links.dat");
        QString fehler;
        const bool ok = anhaengen ? Textdatei_anhaengen(pfad, u"abc", &fehler)
                                  : Textdatei_schreiben(pfad, u"abc", &fehler);
        QVERIFY(!ok);
        QVERIFY(!fehler.isEmpty());
        // The failed attempt must leave the file that stands in as a parent untouched.
        QCOMPARE(Testumgebung::datei_lesen(datei), QByteArray("x"));

        // A folder in place of the file stays a folder.
        const QString ordner = m_umgebung.neuer_Ordner(QStringLiteral("ordner%1").arg(++m_nr));
        QVERIFY(!(anhaengen ? Textdatei_anhaengen(ordner, u"abc") : Textdatei_schreiben(ordner, u"abc")));
        QVERIFY(QFileInfo(ordner).isDir());
    }

    void Voller_Datentraeger_laesst_alte_Datei_data()
    {
        QTest::addColumn<bool>("anhaengen");
        QTest::addColumn<QString>("text");
        QTest::newRow("schreiben") << false << QString(5000, QLatin1Char('y'));
        QTest::newRow("anhaengen cp1252") << true << QString(5000, QLatin1Char('y'));
        // 5000 CJK characters do not fit Cp1252, so this append has to rewrite the file as UTF-8,
        // which is far beyond the 2048-byte limit.
        QTest::newRow("anhaengen wird UTF-8") << true << QString(5000, QChar(0x65E5));
    }
    void Voller_Datentraeger_laesst_alte_Datei()
    {
        QFETCH(bool, anhaengen);
        QFETCH(QString, text);
        const QByteArray alt(1000, 'x');
        const QString pfad = Testumgebung::datei_schreiben(neue_Datei(), alt);
        bool ok;
        QString fehler;
        {
            // The braces end grenze before the checks, so reading the file back is not limited.
            Groessengrenze grenze(2048);
            ok = anhaengen ? Textdatei_anhaengen(pfad, text, &fehler)
                           : Textdatei_schreiben(pfad, text, &fehler);
        }
        QVERIFY(!ok);
        // The cause, in German; Qt alone would say "Unknown error" here.
        QVERIFY2(fehler.endsWith(QStringLiteral(": Der Datentr\u00E4ger ist voll.")), qPrintable(fehler));
        // Neither writing nor appending may damage the old 1000 bytes when the disk fills up.
        QCOMPARE(Testumgebung::datei_lesen(pfad), alt);
    }

    void Schreibfehler_Ursache_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("ersatz");  // Qt's own text of the failure
        QTest::addColumn<QString>("erwartet");
        const QString voll = QStringLiteral("Der Datentr\u00E4ger ist voll.");
        // ENOSPC, EDQUOT and EFBIG all mean a full disk. EACCES and EPERM mean no permission, and
        // EROFS means write-protected. Any other errno yields qt_error_string. Without an errno,
        // Qt's text is used unless it is "Unknown error", which becomes a German generic message.
        QTest::newRow("kein Platz") << ENOSPC << QString() << voll;
        QTest::newRow("Kontingent erschöpft") << EDQUOT << QString() << voll;
        QTest::newRow("Dateigrößengrenze") << EFBIG << QStringLiteral("Unknown error") << voll;
        QTest::newRow("keine Rechte") << EACCES << QString() << QStringLiteral("Keine Berechtigung.");
        QTest::newRow("nicht erlaubt") << EPERM << QString() << QStringLiteral("Keine Berechtigung.");
        QTest::newRow("schreibgeschützt") << EROFS << QString()
                                          << QStringLiteral("Der Datentr\u00E4ger ist schreibgesch\u00FCtzt.");
        QTest::newRow("anderer Fehler") << EIO << QStringLiteral("Unknown error") << qt_error_string(EIO);
        QTest::newRow("keine Nummer, Text von Qt") << 0 << QStringLiteral("Kein Ordner") << QStringLiteral("Kein Ordner");
        QTest::newRow("keine Nummer, kein Text") << 0 << QStringLiteral("Unknown error")
                                                 << QStringLiteral("Unbekannter Fehler beim Schreiben.");
    }
    void Schreibfehler_Ursache()
    {
        QFETCH(int, nummer);
        QFETCH(QString, ersatz);
        QFETCH(QString, erwartet);
        // The "::" is needed because this slot has the same name and would hide the global
        // function inside the class.
        QCOMPARE(::Schreibfehler_Ursache(nummer, ersatz), erwartet);
    }

    // How fast this runs is measured in bench/; here only that a large file
    // comes through whole.
    void Grosse_Dateien_data()
    {
        QTest::addColumn<QByteArray>("baustein");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kodierung>("kodierung");
        QTest::newRow("cp1252") << QByteArray("\"http://x.de/\",\"Gr\xFC\xDF" "e\",\"Vorgabe\"\r\n")
                                << QStringLiteral("\"http://x.de/\",\"Gr\u00FC\u00DFe\",\"Vorgabe\"\r\n")
                                << Kodierung::Cp1252;
        QTest::newRow("UTF-8") << QByteArray("\"http://x.de/\",\"Gr\xC3\xBC\xC3\x9F" "e\"\r\n")
                               << QStringLiteral("\"http://x.de/\",\"Gr\u00FC\u00DFe\"\r\n")
                               << Kodierung::Utf8;
    }
    void Grosse_Dateien()
    {
        QFETCH(QByteArray, baustein);
        QFETCH(QString, text);
        QFETCH(Kodierung, kodierung);
        // Enough copies to pass 15 MiB. The 34-byte cp1252 chunk gives 15,728,640 / 34 = 462,607,
        // plus 1 makes 462,608 chunks, or 15,728,672 bytes. The +1 keeps the total above 15 MiB
        // even when the division is exact.
        const qsizetype anzahl = 15 * 1024 * 1024 / baustein.size() + 1;
        QByteArray roh;
        roh.reserve(anzahl * baustein.size());
        for (qsizetype i = 0; i < anzahl; ++i)
            roh += baustein;
        // Preset to a value neither row expects, so the detected encoding cannot be a leftover.
        Kodierung k = Kodierung::Utf8MitBom;
        const QString gelesen = Textcodec::dekodieren(roh, &k);
        QCOMPARE(k, kodierung);
        // Each chunk must decode to exactly one copy of text, with none lost or merged at chunk
        // boundaries.
        QCOMPARE(gelesen.size(), anzahl * text.size());
        QVERIFY(gelesen.startsWith(text));
        QVERIFY(gelesen.endsWith(text));
        QCOMPARE(gelesen.count(text), anzahl);
        // And back to the same bytes.
        QCOMPARE(Textcodec::kodieren(gelesen, kodierung), roh);
    }
};

QTEST_GUILESS_MAIN(TstTextcodec)
#include "tst_textcodec.moc"
