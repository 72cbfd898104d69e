// The printer's font is read from the settings when the main window loads,
// whatever the window's own keys hold, and is not written when it closes.
#include "core/Druckeinstellungen.h"
#include "core/Programmeinstellungen.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include <QTest>

#include <optional>

class TestDruckerschriftStart : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    // Counts the runs of beim_Laden_gelesen, so that each data row opens a collection in a folder
    // of its own.
    int zaehler = 0;

    // Stores a value under the given key in the printer's section of the fake settings store, the
    // section the font is expected to come from.
    void speichern(const char *schluessel, const QString &wert)
    {
        fake->speicher->schreiben(QString::fromLatin1(Einstellung::Drucker),
                                  QString::fromLatin1(schluessel), wert);
    }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        // Resets the shared current font before each run, so that a font left by an earlier row
        // cannot make a later row pass.
        Druckerschrift_aktuell() = Druckerschrift{};
    }

    void beim_Laden_gelesen_data()
    {
        // Without "CheckBoxWert" the window's reading ends early; the
        // printer's font is read all the same.
        QTest::addColumn<QString>("checkBoxWert");  // "" = not stored
        QTest::newRow("Fenster gespeichert") << QStringLiteral("1111111");
        QTest::newRow("Fenster nie gespeichert") << QString();
    }
    void beim_Laden_gelesen()
    {
        QFETCH(QString, checkBoxWert);
        // The empty row leaves the key out altogether rather than storing an empty value.
        if (!checkBoxWert.isEmpty())
            fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("CheckBoxWert"),
                                      checkBoxWert);
        speichern("FontName", QStringLiteral("Liberation Serif"));
        speichern("FontSize", QStringLiteral("11,5"));
        speichern("FontItalic", QStringLiteral("True"));
        speichern("ForeColor", QStringLiteral("128"));

        auto f = Hauptfenster_oeffnen(
            {Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)))});

        const Druckerschrift &d = Druckerschrift_aktuell();
        QCOMPARE(d.schrift.family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(d.schrift.pointSizeF(), 11.5);
        QVERIFY(d.schrift.italic());
        QVERIFY(!d.schrift.bold());
        // A stored ForeColor of 128 is expected back as QColor(128, 0, 0).
        QCOMPARE(d.farbe, QColor(128, 0, 0));

        // Closing writes the window's keys, not the printer's.
        const auto druckerwerte = [this] {
            QMap<QString, QString> w;
            // Collects every entry whose key starts with the printer section's name followed by
            // '|', with its value.
            for (auto it = fake->speicher->werte.cbegin(); it != fake->speicher->werte.cend(); ++it)
                if (it.key().startsWith(QString::fromLatin1(Einstellung::Drucker) + QLatin1Char('|')))
                    w.insert(it.key(), it.value());
            return w;
        };
        const QMap<QString, QString> vorher = druckerwerte();
        // Exactly the four keys written above, so loading the window added no printer key.
        QCOMPARE(vorher.size(), 4);
        f->Einstellungen_laden_speichern(true);
        // After the call with true, CheckBoxWert exists even in the row that never stored it, so
        // the call did write the window's keys.
        QVERIFY(fake->speicher->vorhanden(QStringLiteral("Settings"), QStringLiteral("CheckBoxWert")));
        // The printer's keys are the same in number and in value as before the window saved.
        QCOMPARE(druckerwerte(), vorher);
    }
};

QTEST_MAIN(TestDruckerschriftStart)
#include "tst_druckerschrift_start.moc"
