// The print settings in the settings store: what each stored text reads as,
// what is written, and that damaged values fall back to their defaults.
#include "core/Druckeinstellungen.h"
#include "core/Programmeinstellungen.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"
#include "support/Testumgebung.h"

#include <QGuiApplication>
#include <QMap>
#include <QtTest>

#include <memory>

using Werte = QMap<QString, QString>;

namespace {

// The section name under which every print setting is read and written.
const QString Drucker = QString::fromLatin1(Einstellung::Drucker);

// A font and colour nothing reads as, so a value that is not read cannot
// pass for one that is.
void fremd_setzen()
{
    Druckerschrift &d = Druckerschrift_aktuell();
    d.schrift = QFont(QStringLiteral("Fremdschrift"));
    d.schrift.setPointSizeF(23);
    d.schrift.setBold(true);
    d.schrift.setItalic(true);
    d.schrift.setUnderline(true);
    d.schrift.setStrikeOut(true);
    d.farbe = QColor(1, 2, 3);
}

// Writes the fields in order as 0 and 1: for example {true, true, false, false} gives "1100", so a
// row can state the expected fields as text.
QString Felder_als_Text(const Druckfelder &f)
{
    QString s;
    for (bool b : f)
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

}  // namespace

class TstDruckeinstellungen : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    // Owned by Plattform after init; this pointer is kept only to fill and inspect the store.
    FakeEinstellungsspeicher *m_speicher = nullptr;

    void speichern(const Werte &werte)
    {
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            m_speicher->schreiben(Drucker, it.key(), it.value());
    }
    QString gespeichert(const QString &schluessel) const
    {
        // "<fehlt>" marks a key that was never written, so it can be told apart from an empty
        // value.
        return m_speicher->lesen(Drucker, schluessel, QStringLiteral("<fehlt>"));
    }

private slots:
    void init()
    {
        // Runs before each test function, so every test starts with an empty fake store and the
        // foreign font.
        m_speicher = new FakeEinstellungsspeicher;
        Plattform::setze_einstellungen(std::unique_ptr<Einstellungsspeicher>(m_speicher));
        fremd_setzen();
    }
    // Runs once at the end and also removes the QSettingsSpeicher that the last test installs.
    void cleanupTestCase() { Plattform::setze_einstellungen(nullptr); }

    // With nothing stored, the result is the application's font family at 8 points, all switches
    // off, in black. The switches accept True and False, and also digits where 0 is off and -1 or
    // 1 is on; any other text counts as off.
    void Schrift_lesen_data()
    {
        QTest::addColumn<Werte>("werte");
        QTest::addColumn<QString>("schrift");  // "" = the application's font family
        QTest::addColumn<double>("groesse");
        QTest::addColumn<QString>("stil");     // B I U S for the switches that are on
        QTest::addColumn<QColor>("farbe");

        const QColor schwarz(Qt::black);
        QTest::newRow("nichts gespeichert") << Werte{} << QString() << 8.0 << QString() << schwarz;
        // The size is written with a decimal comma.
        QTest::newRow("alles gültig")
            << Werte{{"FontBold", "True"}, {"FontItalic", "True"}, {"FontName", "DejaVu Serif"},
                     {"FontSize", "12,5"}, {"FontUnderline", "True"}, {"FontStrikethru", "True"},
                     {"ForeColor", "255"}}
            << QStringLiteral("DejaVu Serif") << 12.5 << QStringLiteral("BIUS") << QColor(255, 0, 0);
        QTest::newRow("alles aus")
            << Werte{{"FontBold", "False"}, {"FontItalic", "False"}, {"FontName", "Liberation Mono"},
                     {"FontSize", "10"}, {"FontUnderline", "False"}, {"FontStrikethru", "False"},
                     {"ForeColor", "0"}}
            << QStringLiteral("Liberation Mono") << 10.0 << QString() << schwarz;
        QTest::newRow("Schalter als Ziffern")
            << Werte{{"FontBold", "-1"}, {"FontItalic", "0"}, {"FontUnderline", "1"}}
            << QString() << 8.0 << QStringLiteral("BU") << schwarz;
        QTest::newRow("Schalter unlesbar")
            << Werte{{"FontBold", "ja"}, {"FontItalic", ""}, {"FontStrikethru", "Wahrheit"}}
            << QString() << 8.0 << QString() << schwarz;

        // A decimal point is accepted as well.
        QTest::newRow("Größe mit Punkt") << Werte{{"FontSize", "9.5"}} << QString() << 9.5 << QString() << schwarz;
        // The row named as the largest size keeps 1638. Zero, negative values, 100000 and text all
        // fall back to 8.
        QTest::newRow("Größe größte") << Werte{{"FontSize", "1638"}} << QString() << 1638.0 << QString() << schwarz;
        QTest::newRow("Größe 0") << Werte{{"FontSize", "0"}} << QString() << 8.0 << QString() << schwarz;
        QTest::newRow("Größe negativ") << Werte{{"FontSize", "-4"}} << QString() << 8.0 << QString() << schwarz;
        QTest::newRow("Größe unsinnig") << Werte{{"FontSize", "100000"}} << QString() << 8.0 << QString() << schwarz;
        QTest::newRow("Größe Text") << Werte{{"FontSize", "groß"}} << QString() << 8.0 << QString() << schwarz;

        // A name that is empty or only spaces falls back to the application font.
        QTest::newRow("Name leer") << Werte{{"FontName", ""}} << QString() << 8.0 << QString() << schwarz;
        QTest::newRow("Name nur Leerzeichen") << Werte{{"FontName", "   "}} << QString() << 8.0 << QString() << schwarz;

        // The colour number keeps red in its lowest byte, green in the next and blue in the third.
        // For example 5649426 is 0x563412, which gives red 0x12, green 0x34 and blue 0x56.
        QTest::newRow("Farbe grün") << Werte{{"ForeColor", "65280"}} << QString() << 8.0 << QString() << QColor(0, 255, 0);
        QTest::newRow("Farbe blau") << Werte{{"ForeColor", "16711680"}} << QString() << 8.0 << QString() << QColor(0, 0, 255);
        QTest::newRow("Farbe gemischt") << Werte{{"ForeColor", "5649426"}} << QString() << 8.0 << QString()
                                        << QColor(0x12, 0x34, 0x56);
        QTest::newRow("Farbe weiß") << Werte{{"ForeColor", "16777215"}} << QString() << 8.0 << QString()
                                    << QColor(255, 255, 255);
        // 16777216 needs a fourth byte and falls back to black, as do negative values, fractions
        // and text.
        QTest::newRow("Farbe zu groß") << Werte{{"ForeColor", "16777216"}} << QString() << 8.0 << QString() << schwarz;
        QTest::newRow("Farbe Systemfarbe") << Werte{{"ForeColor", "-2147483630"}} << QString() << 8.0 << QString()
                                           << schwarz;
        QTest::newRow("Farbe mit Bruch") << Werte{{"ForeColor", "255,5"}} << QString() << 8.0 << QString() << schwarz;
        QTest::newRow("Farbe Text") << Werte{{"ForeColor", "rot"}} << QString() << 8.0 << QString() << schwarz;
    }
    void Schrift_lesen()
    {
        QFETCH(Werte, werte);
        QFETCH(QString, schrift);
        QFETCH(double, groesse);
        QFETCH(QString, stil);
        QFETCH(QColor, farbe);
        speichern(werte);

        Druckerschrift_lesen();

        const Druckerschrift &d = Druckerschrift_aktuell();
        // An empty expected family stands for whatever font family the application uses.
        QCOMPARE(d.schrift.family(), schrift.isEmpty() ? QGuiApplication::font().family() : schrift);
        QCOMPARE(d.schrift.pointSizeF(), groesse);
        QCOMPARE(d.schrift.bold(), stil.contains(QLatin1Char('B')));
        QCOMPARE(d.schrift.italic(), stil.contains(QLatin1Char('I')));
        QCOMPARE(d.schrift.underline(), stil.contains(QLatin1Char('U')));
        QCOMPARE(d.schrift.strikeOut(), stil.contains(QLatin1Char('S')));
        QCOMPARE(d.farbe, farbe);
        // Reading writes nothing back.
        QCOMPARE(m_speicher->werte.size(), werte.size());
    }

    void Schrift_schreiben_und_lesen()
    {
        Druckerschrift &d = Druckerschrift_aktuell();
        d.schrift = QFont(QStringLiteral("Liberation Mono"));
        d.schrift.setPointSizeF(10.5);
        d.schrift.setBold(true);
        d.schrift.setItalic(false);
        d.schrift.setUnderline(true);
        d.schrift.setStrikeOut(false);
        d.farbe = QColor(0x12, 0x34, 0x56);
        // A copy of the settings, kept for comparing after they are read back.
        const Druckerschrift vorher = d;

        Druckerschrift_schreiben();

        QCOMPARE(gespeichert(QStringLiteral("FontBold")), QStringLiteral("True"));
        QCOMPARE(gespeichert(QStringLiteral("FontItalic")), QStringLiteral("False"));
        QCOMPARE(gespeichert(QStringLiteral("FontName")), QStringLiteral("Liberation Mono"));
        // The size is written with a decimal comma, the same form that is read.
        QCOMPARE(gespeichert(QStringLiteral("FontSize")), QStringLiteral("10,5"));
        QCOMPARE(gespeichert(QStringLiteral("FontUnderline")), QStringLiteral("True"));
        QCOMPARE(gespeichert(QStringLiteral("FontStrikethru")), QStringLiteral("False"));
        // The packed colour number, the same one the reading test turns into 0x12, 0x34, 0x56.
        QCOMPARE(gespeichert(QStringLiteral("ForeColor")), QStringLiteral("5649426"));
        // Exactly these seven keys are written, and nothing else.
        QCOMPARE(m_speicher->werte.size(), 7);

        // The foreign font is put back first, so every value compared after reading must come from
        // the store.
        fremd_setzen();
        Druckerschrift_lesen();
        QCOMPARE(d.schrift.family(), vorher.schrift.family());
        QCOMPARE(d.schrift.pointSizeF(), vorher.schrift.pointSizeF());
        QCOMPARE(d.schrift.bold(), true);
        QCOMPARE(d.schrift.italic(), false);
        QCOMPARE(d.schrift.underline(), true);
        QCOMPARE(d.schrift.strikeOut(), false);
        QCOMPARE(d.farbe, vorher.farbe);
    }

    void Schrift_in_Pixeln()
    {
        // A font chosen by pixel size has no point size: it is stored at the
        // default rather than as a negative size that would be refused.
        Druckerschrift &d = Druckerschrift_aktuell();
        d.schrift.setPixelSize(30);
        Druckerschrift_schreiben();
        // 8 is the same default size used when nothing is stored.
        QCOMPARE(gespeichert(QStringLiteral("FontSize")), QStringLiteral("8"));
    }

    // Only 0, 1 and 2 are valid, with spaces around them allowed. Anything else, including a digit
    // followed by text, gives 0.
    void Druckbereich_lesen_data()
    {
        QTest::addColumn<QString>("wert");  // "<fehlt>" = not stored
        QTest::addColumn<int>("bereich");
        QTest::newRow("fehlt") << "<fehlt>" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("mit Leerzeichen") << " 2 " << 2;
        QTest::newRow("3") << "3" << 0;
        QTest::newRow("-1") << "-1" << 0;
        QTest::newRow("leer") << "" << 0;
        QTest::newRow("Text") << "alle" << 0;
        QTest::newRow("Ziffer mit Text") << "1x" << 0;
    }
    void Druckbereich_lesen()
    {
        QFETCH(QString, wert);
        QFETCH(int, bereich);
        if (wert != QLatin1String("<fehlt>"))
            speichern({{QStringLiteral("Druckbereich"), wert}});
        QCOMPARE(::Druckbereich_lesen(), bereich);
    }

    void Druckbereich_schreiben_data()
    {
        QTest::addColumn<int>("bereich");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("2") << 2 << "2";
        // What could not be read back is not written either.
        QTest::newRow("3") << 3 << "0";
        QTest::newRow("-1") << -1 << "0";
    }
    void Druckbereich_schreiben()
    {
        QFETCH(int, bereich);
        QFETCH(QString, text);
        ::Druckbereich_schreiben(bereich);
        // Also read back, so what is written and what is read agree.
        QCOMPARE(gespeichert(QStringLiteral("Druckbereich")), text);
        QCOMPARE(::Druckbereich_lesen(), text.toInt());
    }

    // The value must be exactly four characters, each 0 or 1. A missing value, or any other, gives
    // the default 1100.
    void Druckdaten_lesen_data()
    {
        QTest::addColumn<QString>("wert");  // "<fehlt>" = not stored
        QTest::addColumn<QString>("felder");
        QTest::newRow("fehlt") << "<fehlt>" << "1100";
        QTest::newRow("1100") << "1100" << "1100";
        QTest::newRow("0011") << "0011" << "0011";
        QTest::newRow("1111") << "1111" << "1111";
        QTest::newRow("1010") << "1010" << "1010";
        QTest::newRow("keins") << "0000" << "0000";
        QTest::newRow("drei Ziffern") << "110" << "1100";
        QTest::newRow("fünf Ziffern") << "11001" << "1100";
        QTest::newRow("Ziffer 2") << "1102" << "1100";
        QTest::newRow("Buchstabe") << "11a0" << "1100";
        QTest::newRow("leer") << "" << "1100";
        QTest::newRow("Wahrheitswerte") << "True" << "1100";
    }
    void Druckdaten_lesen()
    {
        QFETCH(QString, wert);
        QFETCH(QString, felder);
        if (wert != QLatin1String("<fehlt>"))
            speichern({{QStringLiteral("Druckdaten"), wert}});
        QCOMPARE(Felder_als_Text(::Druckdaten_lesen()), felder);
    }

    void Druckdaten_schreiben()
    {
        ::Druckdaten_schreiben({true, true, false, true});
        QCOMPARE(gespeichert(QStringLiteral("Druckdaten")), QStringLiteral("1101"));
        QCOMPARE(Felder_als_Text(::Druckdaten_lesen()), QStringLiteral("1101"));
        ::Druckdaten_schreiben({false, false, false, false});
        QCOMPARE(gespeichert(QStringLiteral("Druckdaten")), QStringLiteral("0000"));
        QCOMPARE(Felder_als_Text(::Druckdaten_lesen()), QStringLiteral("0000"));
    }

    void durch_den_echten_Speicher()
    {
        // The settings file of the (temporary) home: a decimal comma must
        // come back as written, not as a list.
        Plattform::setze_einstellungen(std::make_unique<QSettingsSpeicher>());
        Druckerschrift &d = Druckerschrift_aktuell();
        d.schrift = QFont(QStringLiteral("DejaVu Sans"));
        d.schrift.setPointSizeF(8.5);
        d.schrift.setItalic(true);
        d.farbe = QColor(0, 128, 255);
        Druckerschrift_schreiben();
        ::Druckbereich_schreiben(1);
        ::Druckdaten_schreiben({false, true, true, false});

        fremd_setzen();
        Druckerschrift_lesen();
        QCOMPARE(d.schrift.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(d.schrift.pointSizeF(), 8.5);
        QVERIFY(d.schrift.italic());
        QVERIFY(!d.schrift.bold());
        QCOMPARE(d.farbe, QColor(0, 128, 255));
        QCOMPARE(::Druckbereich_lesen(), 1);
        QCOMPARE(Felder_als_Text(::Druckdaten_lesen()), QStringLiteral("0110"));
        // Read back as raw text from the real store: still "8,5", not split at the comma.
        QCOMPARE(Plattform::einstellungen().lesen(Drucker, QStringLiteral("FontSize"), QString()),
                 QStringLiteral("8,5"));
    }
};

QTEST_MAIN(TstDruckeinstellungen)
#include "tst_druckeinstellungen.moc"
