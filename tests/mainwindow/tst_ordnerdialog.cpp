// Picking a folder: where the dialog opens and what the caller gets back.
#include "mainwindow/Ordnerdialog.h"
#include "platform/Dateidialoge.h"
#include "support/Notausgang.h"
#include "support/Testumgebung.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <functional>

// Tests Ordner_waehlen and Backslash_entfernen. A FakeDateidialoge records each folder-dialog call
// and answers from its queue; one test drives the real desktop dialog instead.
class TestOrdnerdialog : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    FakeDateidialoge *dialoge = nullptr;

private slots:
    // Runs before each test, so every test starts with a fresh fake that has no recorded calls,
    // registered with Plattform.
    void init()
    {
        dialoge = new FakeDateidialoge;
        Plattform::setze_dateidialoge(dialoge);
    }

    // Only one trailing forward slash is removed: "/a//" keeps one, the root "/" becomes empty,
    // and a trailing backslash stays.
    void backslashEntfernen_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("mit Trenner") << "/a/b/" << "/a/b";
        QTest::newRow("ohne Trenner") << "/a/b" << "/a/b";
        QTest::newRow("nur einer") << "/a//" << "/a/";
        QTest::newRow("Wurzel") << "/" << "";
        QTest::newRow("leer") << "" << "";
        QTest::newRow("Rückstrich ist kein Trenner") << "a\\" << "a\\";
    }
    void backslashEntfernen()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, erwartet);
        QCOMPARE(Backslash_entfernen(pfad), erwartet);
    }

    void ordnerWaehlen_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("antwort");      // what the dialog gives; "" = cancelled
        QTest::addColumn<QString>("dialogstart");  // where the dialog opened
        QTest::addColumn<QString>("erwartet");
        const QString o = umgebung.neuer_Ordner(QStringLiteral("Favoriten"));
        const QString z = umgebung.neuer_Ordner(QStringLiteral("Ziel"));
        // The dialog starts at start without its trailing slash, but the root stays "/". The
        // answer also loses its trailing slash, except for the root, and an empty answer means
        // cancel.
        QTest::newRow("Start ohne Trenner") << o << z << o << z;
        QTest::newRow("Start mit Trenner") << o + "/" << z << o << z;
        QTest::newRow("abgebrochen") << o << "" << o << "";
        QTest::newRow("Wurzel gewählt") << o << "/" << o << "/";
        QTest::newRow("Antwort mit Trenner") << o << z + "/" << o << z;
        QTest::newRow("Start an der Wurzel") << "/" << z << "/" << z;
        QTest::newRow("ohne Start") << "" << z << "" << z;
    }
    void ordnerWaehlen()
    {
        QFETCH(QString, start);
        QFETCH(QString, antwort);
        QFETCH(QString, dialogstart);
        QFETCH(QString, erwartet);
        // One queued answer for the one dialog call the test expects.
        dialoge->antworten = {antwort};
        const QString titel = QStringLiteral("Bitte wählen Sie den Zielordner");
        QCOMPARE(Ordner_waehlen(start, titel), erwartet);
        // Exactly one call, of kind "ordner", with the given title and start folder.
        QCOMPARE(dialoge->aufrufe.size(), 1);
        QCOMPARE(dialoge->aufrufe[0].art, QStringLiteral("ordner"));
        QCOMPARE(dialoge->aufrufe[0].titel, titel);
        QCOMPARE(dialoge->aufrufe[0].startordner, dialogstart);
    }

    // The desktop's dialog: it opens at the start folder, and taking it as
    // it stands gives that folder back.
    void echterDialog_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("erwartet");
        const QString o = umgebung.neuer_Ordner(QStringLiteral("echt"));
        QTest::newRow("ohne Trenner") << o << o;
        QTest::newRow("mit Trenner") << o + "/" << o;
        QTest::newRow("Wurzel") << "/" << "/";
    }
    void echterDialog()
    {
        QFETCH(QString, start);
        QFETCH(QString, erwartet);
        // Swaps in the real Qt dialogs for this test only; init installs a fresh fake before the
        // next test.
        Plattform::setze_dateidialoge(new QtDateidialoge);
        bool gefunden = false;
        QString geoeffnet;
        // The callback notes the directory the open QFileDialog shows and accepts the dialog
        // unchanged; gefunden must come back true.
        am_modalen_Dialog<QFileDialog>(
            [&geoeffnet](QFileDialog *d) {
                geoeffnet = d->directory().absolutePath();
                // accept is called through QDialog, where it is a public slot; the virtual call
                // still reaches the file dialog's own accept.
                static_cast<QDialog *>(d)->accept();
            },
            &gefunden);
        QCOMPARE(Ordner_waehlen(start, QStringLiteral("Bitte wählen Sie den Zielordner")), erwartet);
        QVERIFY(gefunden);
        QCOMPARE(geoeffnet, erwartet);
    }
};

QTEST_MAIN(TestOrdnerdialog)
#include "tst_ordnerdialog.moc"
