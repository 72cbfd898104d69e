// How the import and cache commands of the menu open the results window:
// what they ask first, with which path, and only after the menu's event.
#include "core/Dateioperationen.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/frmmain.h"
#include "platform/Dateidialoge.h"
#include "support/Fakedialoge.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAction>
#include <QDir>
#include <QTest>

#include <optional>

using namespace Sammlungsbau;

// QtTest calls init before and cleanup after every test function and every data row, so each row
// gets its own fake platform, dialog factory and collection.
class TestImportbefehle : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Rebuilt in init for each test; the tests read the fake file dialogs and message boxes
    // through it.
    std::optional<Fakeplattform> fake;
    // Filled by Fakedialoge: namen lists the windows the dialog factory was asked for, and pfade
    // the path each one was given.
    Aufrufe aufrufe;
    QString qkd;
    // Counts tests so that each collection goes in its own folder, s1, s2 and so on.
    int zaehler = 0;

    static QAction *Eintrag(frmmain &f, const QString &name)
    {
        // Looks the menu entry up by object name; the result is null if the window has no such
        // action.
        return f.findChild<QAction *>(name);
    }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        aufrufe = Aufrufe{};
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
    }
    // Uninstalls the factory, which writes into this object's aufrufe.
    void cleanup() { Dialoge::setze_fabrik(nullptr); }

    void oeffnetDasErgebnisfenster_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("antwort");       // what the file or folder dialog answers; "-" none asked
        QTest::addColumn<QString>("dialogart");     // "ordner", "oeffnen" or ""
        QTest::addColumn<QString>("dialogtitel");
        QTest::addColumn<int>("modus");             // 0 = nothing opens
        const QString fav = QStringLiteral("/tmp/favoriten");
        const QString datei = QStringLiteral("/tmp/bookmarks.html");
        // modus is the number the results window is expected to be asked for, as in "Ergebnis 3";
        // a cancelled dialog answers a null string and nothing opens.
        QTest::newRow("Favoriten") << "miexplorer" << fav << "ordner"
                                   << "Bitte wählen Sie den gewünschten Favoritenordner" << 3;
        QTest::newRow("Favoriten abgebrochen") << "miexplorer" << QString() << "ordner"
                                               << "Bitte wählen Sie den gewünschten Favoritenordner" << 0;
        QTest::newRow("Lesezeichendatei") << "mNetscape" << datei << "oeffnen" << "Öffnen" << 4;
        QTest::newRow("Lesezeichendatei abgebrochen") << "mNetscape" << QString() << "oeffnen" << "Öffnen" << 0;
        // These three commands ask no dialog, so "-" leaves the fake's answers unset.
        QTest::newRow("Browserfenster") << "mgeöffnete_Fenster" << "-" << "" << "" << 5;
        QTest::newRow("Cache") << "mICOrdner_öffnen" << "-" << "" << "" << 16;
        QTest::newRow("Cookies") << "mCookiesOrdner_öffnen" << "-" << "" << "" << 17;
    }
    void oeffnetDasErgebnisfenster()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, antwort);
        QFETCH(QString, dialogart);
        QFETCH(QString, dialogtitel);
        QFETCH(int, modus);
        auto f = Hauptfenster_oeffnen({qkd});
        if (antwort != QLatin1String("-"))
            fake->dialoge->antworten = {antwort};
        QAction *a = Eintrag(*f, eintrag);
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        // trigger runs the command's slot at once; the checks that follow show that it only
        // schedules the work.
        a->trigger();
        // Nothing is opened inside the menu's event.
        QVERIFY(aufrufe.namen.isEmpty());
        QVERIFY(fake->dialoge->aufrufe.isEmpty());
        if (modus == 0) {
            // Waits until the deferred command has asked its one dialog, then lets queued events
            // run once more, so a results window opened after a cancel would still be seen.
            QM_TRY_COMPARE(fake->dialoge->aufrufe.size(), 1);
            QCoreApplication::processEvents();
            QVERIFY(aufrufe.namen.isEmpty());
            return;
        }
        // For the "Cache" row this expects exactly {"Ergebnis 16"}.
        QM_TRY_COMPARE(aufrufe.namen, QStringList{QStringLiteral("Ergebnis %1").arg(modus)});
        if (dialogart.isEmpty()) {
            QVERIFY(fake->dialoge->aufrufe.isEmpty());
            // Commands without a dialog hand the results window an empty path.
            QCOMPARE(aufrufe.pfade, QStringList{QString()});
            return;
        }
        QCOMPARE(fake->dialoge->aufrufe.size(), 1);
        QCOMPARE(fake->dialoge->aufrufe[0].art, dialogart);
        QCOMPARE(fake->dialoge->aufrufe[0].titel, dialogtitel);
        if (dialogart == QLatin1String("ordner"))
            QCOMPARE(fake->dialoge->aufrufe[0].startordner, Spezialordner_Pfad(6));
        else {
            // The filter the dialog opens on lists the names browsers give
            // their exports as well as ".htm" files.
            const QString erster = Dateidialoge::filter_umwandeln(fake->dialoge->aufrufe[0].filter)
                                       .section(QStringLiteral(";;"), 0, 0);
            // With a first filter such as "Lesezeichen (*.html *.htm)", the text after the last
            // '(' is "*.html *.htm)", and chopped(1) drops the ')'.
            const QString muster = erster.section(QLatin1Char('('), -1).chopped(1);
            const QStringList liste = muster.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const char *name : {"lesezeichen.html", "bookmarks.html", "favoriten.htm"})
                QVERIFY2(QDir::match(liste, QString::fromLatin1(name)), qPrintable(erster + QLatin1Char(' ') + QLatin1String(name)));
        }
        // The answered path reaches the results window unchanged.
        QCOMPARE(aufrufe.pfade, QStringList{antwort});
    }

    void ohneSammlungGehtNichts()
    {
        // Started without a collection (the new-collection dialog cancelled).
        auto f = Hauptfenster_oeffnen({});
        // An empty Pfad means no collection is loaded.
        QVERIFY(f->Pfad().isEmpty());
        // Drops what opening the window recorded, so only the command's own effects are counted.
        fake->meldungen->aufrufe.clear();
        fake->dialoge->aufrufe.clear();
        Eintrag(*f, QStringLiteral("miexplorer"))->trigger();
        // The refusal comes as one message after the menu event, and neither a dialog nor a
        // results window follows.
        QM_TRY_COMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Keinen Speicherpfad ausgewählt"));
        QVERIFY(fake->dialoge->aufrufe.isEmpty());
        QVERIFY(aufrufe.namen.isEmpty());
    }
};

QTEST_MAIN(TestImportbefehle)
#include "tst_importbefehle.moc"
