// Windows fit the screen they open on: never larger than its free area,
// never mostly off it.
#include "platform/Bildschirmeinpassung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

class TestBildschirmeinpassung : public QObject
{
    Q_OBJECT

private slots:
    void eingepasst_data()
    {
        QTest::addColumn<QRect>("fenster");
        QTest::addColumn<QRect>("frei");
        QTest::addColumn<QRect>("erwartet");
        // A 1024 x 768 screen with a panel of 28 pixels at its foot.
        const QRect frei(0, 0, 1024, 740);
        QTest::newRow("passt") << QRect(100, 100, 600, 400) << frei << QRect(100, 100, 600, 400);
        QTest::newRow("zu breit und zu hoch") << QRect(0, 0, 1200, 800) << frei << QRect(0, 0, 1024, 740);
        QTest::newRow("zu groß, weiter rechts") << QRect(300, 200, 1200, 800) << frei << QRect(0, 0, 1024, 740);
        QTest::newRow("nur zu breit") << QRect(50, 100, 1080, 460) << frei << QRect(0, 100, 1024, 460);
        // Saved on a larger monitor: only its top left corner would show.
        QTest::newRow("meist rechts unten außerhalb") << QRect(900, 600, 1000, 700) << frei << QRect(24, 40, 1000, 700);
        QTest::newRow("ganz links außerhalb") << QRect(-2000, 100, 600, 400) << frei << QRect(0, 100, 600, 400);
        QTest::newRow("Titelleiste über dem Rand") << QRect(100, -50, 600, 400) << frei << QRect(100, 0, 600, 400);
        QTest::newRow("zum größeren Teil sichtbar") << QRect(600, 100, 600, 400) << frei << QRect(600, 100, 600, 400);
        QTest::newRow("zweiter Bildschirm rechts") << QRect(1100, 50, 400, 300) << QRect(1024, 0, 1280, 1024)
                                                   << QRect(1100, 50, 400, 300);
        QTest::newRow("auf dem zweiten Bildschirm zu groß") << QRect(1030, 0, 1400, 900) << QRect(1024, 0, 1280, 1024)
                                                            << QRect(1024, 0, 1280, 900);
    }
    void eingepasst()
    {
        QFETCH(QRect, fenster);
        QFETCH(QRect, frei);
        QFETCH(QRect, erwartet);
        QCOMPARE(Bildschirm::eingepasst(fenster, frei), erwartet);
    }

    // A window placed over another one (the progress window over its owner)
    // is moved wholly onto the screen without changing its size.
    void hineingeschoben_data()
    {
        QTest::addColumn<QRect>("fenster");
        QTest::addColumn<QRect>("erwartet");
        QTest::newRow("schon drin") << QRect(100, 100, 300, 200) << QRect(100, 100, 300, 200);
        QTest::newRow("rechts unten über den Rand") << QRect(900, 700, 300, 200) << QRect(724, 540, 300, 200);
        QTest::newRow("links oben über den Rand") << QRect(-40, -10, 300, 200) << QRect(0, 0, 300, 200);
        QTest::newRow("breiter als der Bildschirm") << QRect(-300, 100, 1500, 200) << QRect(0, 100, 1500, 200);
        QTest::newRow("höher als der Bildschirm") << QRect(50, 300, 300, 900) << QRect(50, 0, 300, 900);
    }
    void hineingeschoben()
    {
        QFETCH(QRect, fenster);
        QFETCH(QRect, erwartet);
        // A 1024 x 768 screen with a panel of 28 pixels at its foot.
        QCOMPARE(Bildschirm::hineingeschoben(fenster, QRect(0, 0, 1024, 740)), erwartet);
    }

    // A window that opens larger than the screen, or mostly beside it,
    // comes up inside the screen's free area.
    void fensterBeimZeigen_data()
    {
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<QPoint>("ort");  // relative to the free area's far corner
        QTest::addColumn<bool>("vonUntenRechts");
        QTest::newRow("größer als der Bildschirm") << QSize(3000, 2000) << QPoint(0, 0) << false;
        QTest::newRow("meist außerhalb") << QSize(300, 200) << QPoint(-50, -40) << true;
    }
    void fensterBeimZeigen()
    {
        QFETCH(QSize, groesse);
        QFETCH(QPoint, ort);
        QFETCH(bool, vonUntenRechts);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget w;
        Bildschirm::beim_Zeigen_einpassen(&w);
        w.resize(groesse);
        w.move(vonUntenRechts ? frei.bottomRight() + ort : frei.topLeft() + ort);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, Wartezeit));
        QVERIFY2(frei.contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
        // Shown again after the user made it too large: fitted again.
        w.hide();
        w.resize(frei.width() + 200, frei.height() + 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, Wartezeit));
        QVERIFY(frei.contains(w.frameGeometry()));
    }

    // A window the program once had to fit, and that the user has since
    // dragged partly past the screen's edge (most of it and its title bar
    // still on the screen), stays where the user put it when it comes back:
    // closed and opened again, or minimised and restored.
    void platzDesNutzersBleibt_data()
    {
        QTest::addColumn<bool>("minimiert");
        QTest::newRow("geschlossen und wieder geöffnet") << false;
        QTest::newRow("minimiert und wiederhergestellt") << true;
    }
    void platzDesNutzersBleibt()
    {
        QFETCH(bool, minimiert);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget w;
        Bildschirm::beim_Zeigen_einpassen(&w);
        w.resize(frei.width() + 300, frei.height() / 2);
        w.move(frei.topLeft());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, Wartezeit));
        // What the window does right after it is shown has run once a call
        // posted after it has.
        bool eingerichtet = false;
        QTimer::singleShot(0, &w, [&eingerichtet] { eingerichtet = true; });
        QM_TRY_VERIFY(eingerichtet);
        QVERIFY(frei.contains(w.frameGeometry()));

        // Narrowed and dragged a third of its width past the right edge.
        w.resize(frei.width() / 2, frei.height() / 2);
        const QPoint platz(frei.right() + 1 - 2 * w.frameGeometry().width() / 3, frei.top() + 20);
        w.move(platz);
        QCOMPARE(w.pos(), platz);

        if (minimiert) {
            w.showMinimized();
            w.showNormal();
        } else {
            w.hide();
            w.show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&w, Wartezeit));
        bool wieder = false;
        QTimer::singleShot(0, &w, [&wieder] { wieder = true; });
        QM_TRY_VERIFY(wieder);
        QCOMPARE(w.pos(), platz);
    }

    // A dialog sized by its contents opens as wide as they ask where the
    // screen has the room (Qt alone gives a window at most two thirds of
    // it), so a value in it is not shortened for nothing.
    void inhaltBekommtPlatz_data()
    {
        QTest::addColumn<double>("inhalt");  // of the free area's width
        QTest::newRow("breiter als zwei Drittel") << 0.8;
        QTest::newRow("breiter als der Bildschirm") << 1.5;
    }
    void inhaltBekommtPlatz()
    {
        QFETCH(double, inhalt);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QDialog d;
        (new QVBoxLayout(&d))->addSpacerItem(new QSpacerItem(int(inhalt * frei.width()), 10, QSizePolicy::Preferred));
        Bildschirm::beim_Zeigen_einpassen(&d);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d, Wartezeit));
        QTRY_VERIFY_WITH_TIMEOUT(frei.contains(d.frameGeometry()), 30000);
        const int rand = d.frameGeometry().width() - d.width();
        QCOMPARE(d.frameGeometry().width(), qMin(d.sizeHint().width() + rand, frei.width()));
    }

    // A dialog whose controls need more room than the screen has (large
    // fonts, high scaling) still fits, and its button at the bottom can be
    // scrolled to and pressed.
    void zuGrosserInhalt_data()
    {
        QTest::addColumn<bool>("ueberAnwendung");  // fitted as every window of the program is
        QTest::addColumn<QSize>("inhalt");         // relative to the free area
        QTest::newRow("zu hoch") << false << QSize(-200, 300);
        QTest::newRow("zu breit und zu hoch") << false << QSize(400, 300);
        QTest::newRow("jeder Dialog des Programms") << true << QSize(100, 100);
    }
    void zuGrosserInhalt()
    {
        QFETCH(bool, ueberAnwendung);
        QFETCH(QSize, inhalt);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QDialog d;
        auto *felder = new QWidget(&d);
        felder->setMinimumSize(frei.size() + inhalt);
        auto *ok = new QPushButton(QStringLiteral("OK"), &d);
        auto *spalte = new QVBoxLayout(&d);
        spalte->addWidget(felder);
        spalte->addWidget(ok, 0, Qt::AlignRight);
        if (ueberAnwendung)
            Bildschirm::alle_Fenster_einpassen();
        else
            Bildschirm::beim_Zeigen_einpassen(&d);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d, Wartezeit));
        QM_TRY_VERIFY2(frei.contains(d.frameGeometry()),
                     qPrintable(QStringLiteral("%1x%2").arg(d.width()).arg(d.height())));
        QScrollArea *flaeche = nullptr;
        for (QWidget *w = ok->parentWidget(); w && !flaeche; w = w->parentWidget())
            flaeche = qobject_cast<QScrollArea *>(w);
        QVERIFY(flaeche);
        // Tab goes from control to control, never to the area around them.
        QVERIFY(QTest::qWaitForWindowActive(&d, Wartezeit));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != flaeche);
        QVERIFY(!flaeche->accessibleName().isEmpty());
        flaeche->ensureWidgetVisible(ok);
        QVERIFY(d.rect().contains(QRect(ok->mapTo(&d, QPoint(0, 0)), ok->size())));
        QSignalSpy gedrueckt(ok, &QPushButton::clicked);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(gedrueckt.count(), 1);
    }
};

QTEST_MAIN(TestBildschirmeinpassung)
#include "tst_bildschirmeinpassung.moc"
