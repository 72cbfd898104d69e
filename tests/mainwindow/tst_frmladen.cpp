// The progress window runs each job once, modally, and closes itself; it
// cannot be closed while a job runs.
#include "mainwindow/frmladen.h"
#include "support/Testumgebung.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QEventLoop>
#include <QShowEvent>
#include <QTimer>
#include <QTest>

class TestFrmladen : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;

private slots:
    void texte_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("abbrechbar");
        QTest::newRow("1") << 1 << QStringLiteral("Ordner werden geladen ...") << false;
        QTest::newRow("2") << 2 << QStringLiteral("Symbole werden geladen ...") << false;
        QTest::newRow("10") << 10 << QStringLiteral("Die ungültigen Links werden ermittelt ...") << true;
        QTest::newRow("11") << 11 << QStringLiteral("Die ungültigen Links werden ermittelt ...") << true;
        QTest::newRow("12") << 12 << QStringLiteral("Alle markierten Links werden gelöscht ...") << false;
        QTest::newRow("18") << 18 << QStringLiteral("Alle markierten Einträge werden gelöscht ...") << false;
        QTest::newRow("0") << 0 << QStringLiteral("Einstellungen werden geladen") << false;
        QTest::newRow("19") << 19 << QStringLiteral("Einstellungen werden geladen") << false;
    }
    void texte()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, abbrechbar);
        QString gesehen;
        QString vorgelesen;
        bool knopf = false;
        int laeufe = 0;
        auto pruefen = [&] {
            ++laeufe;
            gesehen = frmladen::Instanz().Label1->text();
            knopf = frmladen::Instanz().cmdAbbrechen->isVisible();
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(frmladen::Instanz().Label1);
            vorgelesen = i ? i->text(QAccessible::Name) : QString();
        };
        for (int c = 1; c <= 18; ++c)
            frmladen::Job_registrieren(c, pruefen);
        frmladen::Ausfuehren(code);
        QVERIFY(!frmladen::Instanz().isVisible());
        if (code >= 1 && code <= 18) {
            QCOMPARE(laeufe, 1);
            QCOMPARE(gesehen, text);
            // A screen reader reads what the window says.
            QCOMPARE(vorgelesen, text);
            QCOMPARE(knopf, abbrechbar);
        } else {
            // Codes outside the table run nothing and close at once.
            QCOMPARE(laeufe, 0);
            QCOMPARE(frmladen::Instanz().Label1->text(), text);
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void abbrechenSetztNurDieMarke()
    {
        bool abbruchGesehen = false;
        bool offenNachKlick = false;
        frmladen::Job_registrieren(10, [&] {
            frmladen &f = frmladen::Instanz();
            QTest::mouseClick(f.cmdAbbrechen, Qt::LeftButton);
            QCoreApplication::processEvents();
            offenNachKlick = f.isVisible();
            abbruchGesehen = f.Abbruch;
        });
        frmladen::Ausfuehren(10);
        QVERIFY(abbruchGesehen);
        QVERIFY(offenNachKlick);
        // The next job starts with the flag cleared.
        bool abbruchBeimZweiten = true;
        frmladen::Job_registrieren(2, [&] { abbruchBeimZweiten = frmladen::Instanz().Abbruch; });
        frmladen::Ausfuehren(2);
        QVERIFY(!abbruchBeimZweiten);
    }

    // The program's order: a job over the main window, then the results
    // window disables the main window and runs the dead-link check over
    // itself. Its cancel button must still take a click.
    void abbrechenNachEinemJobDesGesperrtenHauptfensters()
    {
        QWidget haupt;
        haupt.resize(400, 300);
        haupt.show();
        frmladen::Job_registrieren(1, [] {});
        frmladen::Ausfuehren(1, &haupt);

        haupt.setEnabled(false);
        QDialog ergebnis;
        ergebnis.resize(300, 200);
        ergebnis.show();
        bool knopfAn = false;
        bool abgebrochen = false;
        frmladen::Job_registrieren(10, [&] {
            frmladen &f = frmladen::Instanz();
            knopfAn = f.cmdAbbrechen->isVisible() && f.cmdAbbrechen->isEnabled();
            QTest::mouseClick(f.cmdAbbrechen, Qt::LeftButton);
            abgebrochen = f.Abbruch;
        });
        frmladen::Ausfuehren(10, &ergebnis);
        QVERIFY(knopfAn);
        QVERIFY(abgebrochen);
    }

    // Wherever its owner stands, the window comes up over the owner's
    // middle: also when it ran over another window before, and for each of
    // several jobs in a row (an import runs three).
    void mittigUeberDemBesitzer_data()
    {
        QTest::addColumn<QRect>("besitzerflaeche");
        QTest::newRow("rechts") << QRect(300, 250, 450, 300);
        QTest::newRow("links oben") << QRect(40, 30, 600, 500);
        QTest::newRow("Mitte") << QRect(150, 100, 500, 400);
    }
    void mittigUeberDemBesitzer()
    {
        QFETCH(QRect, besitzerflaeche);
        QWidget vorher;
        vorher.setGeometry(10, 10, 200, 150);
        vorher.show();
        frmladen::Job_registrieren(5, [] {});
        frmladen::Ausfuehren(5, &vorher);

        QDialog besitzer;
        besitzer.setGeometry(besitzerflaeche);
        besitzer.show();
        QList<QPoint> mitten;
        for (int code : {7, 2, 1})
            frmladen::Job_registrieren(code, [&] { mitten << frmladen::Instanz().frameGeometry().center(); });
        for (int code : {7, 2, 1})
            frmladen::Ausfuehren(code, &besitzer);
        const QPoint soll = besitzer.frameGeometry().center();
        QCOMPARE(mitten.size(), 3);
        for (const QPoint &mitte : mitten)
            QVERIFY2((mitte - soll).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("Mitte %1,%2 statt %3,%4")
                                    .arg(mitte.x()).arg(mitte.y()).arg(soll.x()).arg(soll.y())));
    }

    void schliessenWaehrendDesJobsWirdIgnoriert()
    {
        bool offen = false;
        int laeufe = 0;
        frmladen::Job_registrieren(1, [&] {
            ++laeufe;
            frmladen &f = frmladen::Instanz();
            f.close();
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&f, &esc);
            QCoreApplication::processEvents();
            offen = f.isVisible() && f.laeuft();
        });
        frmladen::Ausfuehren(1);
        QVERIFY(offen);
        QCOMPARE(laeufe, 1);
        QVERIFY(!frmladen::Instanz().isVisible());
    }

    void wiederGezeigtStartetDenJobNichtNochmal()
    {
        // A job that runs its own event loop (the dead-link check) while the
        // window is shown again, as when it is restored from minimised: the
        // job runs once, not a second time inside itself.
        int laeufe = 0;
        int tiefe = 0;
        int tiefste = 0;
        frmladen::Job_registrieren(10, [&] {
            ++laeufe;
            tiefste = qMax(tiefste, ++tiefe);
            frmladen &f = frmladen::Instanz();
            QShowEvent wieder;
            QApplication::sendEvent(&f, &wieder);
            // Long enough for the window's 1 ms timer to fire, were it started.
            QEventLoop schleife;
            QTimer::singleShot(50, &schleife, &QEventLoop::quit);
            schleife.exec();
            --tiefe;
        });
        frmladen::Ausfuehren(10);
        QCOMPARE(laeufe, 1);
        QCOMPARE(tiefste, 1);
        // The next showing starts its job again.
        frmladen::Job_registrieren(10, [&] { ++laeufe; });
        frmladen::Ausfuehren(10);
        QCOMPARE(laeufe, 2);
    }

    void zweiJobsNacheinander()
    {
        QStringList reihenfolge;
        frmladen::Job_registrieren(2, [&] { reihenfolge << frmladen::Instanz().Label1->text(); });
        frmladen::Job_registrieren(1, [&] { reihenfolge << frmladen::Instanz().Label1->text(); });
        frmladen::Ausfuehren(2);
        frmladen::Ausfuehren(1);
        QCOMPARE(reihenfolge, (QStringList{QStringLiteral("Symbole werden geladen ..."),
                                           QStringLiteral("Ordner werden geladen ...")}));
    }
};

QTEST_MAIN(TestFrmladen)
#include "tst_frmladen.moc"
