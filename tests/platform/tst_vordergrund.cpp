// Which window a later start brings to the front, while the running
// instance is still loading and afterwards.
#include "support/Notausgang.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include "platform/Vordergrund.h"
#include "platform/basis/Einzelinstanz.h"

#include <QDialog>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

// Each slot is one Qt test; wahl and anklopfen_beim_Laden run once per row of their _data slots,
// while m_umgebung lives as long as the test object.
class TstVordergrund : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    int m_nummer = 0;

    QString eindeutiger_Name()
    {
        // The process id keeps names apart between test processes running at the same time, and
        // the counter keeps them apart between calls in one process; with pid 4711 the third call
        // gives "QmVorn-4711-3".
        return QStringLiteral("QmVorn-%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_nummer);
    }

private slots:
    // Row "geladen, Dialog offen" shows an open modal dialog is preferred over the loaded main
    // window, and the question row shows it is also preferred over the plain window.
    void wahl_data()
    {
        QTest::addColumn<bool>("geladen");
        QTest::addColumn<bool>("modal");        // a modal dialog is open (start screen, question)
        QTest::addColumn<bool>("fortschritt");  // a plain window is shown (progress window)
        QTest::addColumn<QString>("erwartet");  // "haupt", "dialog", "fortschritt", "" none
        QTest::newRow("geladen") << true << false << false << QStringLiteral("haupt");
        QTest::newRow("lädt, noch nichts zu sehen") << false << false << false << QString();
        QTest::newRow("lädt, Startbild") << false << true << false << QStringLiteral("dialog");
        QTest::newRow("lädt, Fortschrittsfenster") << false << false << true << QStringLiteral("fortschritt");
        QTest::newRow("lädt, Frage über dem Fortschrittsfenster")
            << false << true << true << QStringLiteral("dialog");
        QTest::newRow("geladen, Dialog offen") << true << true << false << QStringLiteral("dialog");
    }
    void wahl()
    {
        QFETCH(bool, geladen);
        QFETCH(bool, modal);
        QFETCH(bool, fortschritt);
        QFETCH(QString, erwartet);

        // The main window always exists, since Fenster_fuer_Anklopfen takes it as argument, but it
        // is shown only in the loaded rows; while loading it stays hidden.
        QMainWindow haupt;
        if (geladen) {
            haupt.show();
            QVERIFY(QTest::qWaitForWindowExposed(&haupt, Wartezeit));
        }
        std::unique_ptr<QWidget> fenster;
        if (fortschritt) {
            fenster = std::make_unique<QWidget>();
            fenster->show();
            QVERIFY(QTest::qWaitForWindowExposed(fenster.get(), Wartezeit));
        }
        // Parented to the main window only once loaded; while loading the dialog is a top-level
        // window of its own, like a start screen.
        QDialog dialog(geladen ? &haupt : nullptr);
        const std::map<QString, QWidget *> namen = {
            {QStringLiteral("haupt"), &haupt},
            {QStringLiteral("dialog"), &dialog},
            {QStringLiteral("fortschritt"), fenster.get()},
            {QString(), nullptr},
        };

        QWidget *gewaehlt = nullptr;
        bool gefragt = false;
        // fragen stores the result and marks that the query ran, so a query that returned nullptr
        // can be told from one that never ran.
        const auto fragen = [&] {
            gewaehlt = Fenster_fuer_Anklopfen(&haupt, geladen);
            gefragt = true;
        };
        // A modal dialog counts only while its exec loop runs, so the query is posted by a zero
        // timer that fires inside that loop; accept then ends exec.
        if (modal) {
            Notausgang notausgang;
            QTimer::singleShot(0, &dialog, [&] {
                fragen();
                dialog.accept();
            });
            dialog.exec();
            QVERIFY(!notausgang.ausgeloest);
        } else {
            fragen();
        }
        // A query that never ran would leave gewaehlt at nullptr and wrongly match the rows that
        // expect no window.
        QVERIFY(gefragt);
        QCOMPARE(gewaehlt, namen.at(erwartet));
    }

    // The main window comes back from minimised, as it was.
    void nach_vorn_stellt_wieder_her()
    {
        QMainWindow haupt;
        // Starting maximised lets the final check see that the window returns to maximised, not
        // merely to a normal state.
        haupt.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt, Wartezeit));
        haupt.setWindowState(haupt.windowState() | Qt::WindowMinimized);
        Fenster_nach_vorn(Fenster_fuer_Anklopfen(&haupt, true));
        QVERIFY(haupt.isVisible());
        QCOMPARE(haupt.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowMaximized);
    }

    // A second start during the start screen: the running instance brings
    // the start screen back, and leaves the unfinished main window hidden.
    void anklopfen_beim_Laden_data()
    {
        QTest::addColumn<bool>("geladen");
        QTest::newRow("beim Laden") << false;
        QTest::newRow("geladen, Dialog über minimiertem Hauptfenster") << true;
    }
    void anklopfen_beim_Laden()
    {
        QFETCH(bool, geladen);
        // A fresh name per row, so the two instances here meet each other and no instance from
        // another row or process.
        const QString name = eindeutiger_Name();
        Einzelinstanz erste(name);
        QVERIFY(!erste.andere_Instanz_laeuft());
        QSignalSpy geklopft(&erste, &Einzelinstanz::angeklopft);
        QMainWindow haupt;
        if (geladen) {
            haupt.show();
            QVERIFY(QTest::qWaitForWindowExposed(&haupt, Wartezeit));
            // Minimised in the loaded row, so the last check can show the knock restored it.
            haupt.setWindowState(Qt::WindowMinimized);
        }
        Anklopfen_beantworten(erste, &haupt, [&geladen] { return geladen; });

        QDialog startbild(geladen ? &haupt : nullptr);
        Notausgang notausgang;
        bool klopfte = false;
        bool beantwortet = false;
        bool wieder_da = false;
        // The whole second start runs from a zero timer inside the start screen's exec loop; the
        // start screen is minimised first, so wieder_da proves the knock brought it back.
        QTimer::singleShot(0, &startbild, [&] {
            startbild.setWindowState(Qt::WindowMinimized);
            Einzelinstanz zweite(name);
            klopfte = zweite.andere_Instanz_laeuft();
            // The knock is answered inside the dialog's own loop.
            beantwortet = geklopft.count() > 0 || geklopft.wait(Wartezeit);
            wieder_da = !(startbild.windowState() & Qt::WindowMinimized) && startbild.isVisible();
            startbild.accept();
        });
        startbild.exec();
        QVERIFY(!notausgang.ausgeloest);
        QVERIFY(klopfte);
        QVERIFY(beantwortet);
        QVERIFY(wieder_da);
        // The unfinished main window must stay hidden while loading; once loaded it is visible and
        // no longer minimised.
        QCOMPARE(haupt.isVisible(), geladen);
        if (geladen)
            QVERIFY(!(haupt.windowState() & Qt::WindowMinimized));
    }
};

QTEST_MAIN(TstVordergrund)
#include "tst_vordergrund.moc"
