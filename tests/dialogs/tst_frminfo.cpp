// The info window: as start screen it loads and closes by itself and cannot
// be closed before; as about window a click, Enter or Esc closes it.
#include "core/Sammlung.h"
#include "dialogs/frmINFO.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

// The test class owns one Testumgebung for the whole run. The Fakeplattform is built from it once
// in initTestCase and then shared by every test function.
class TestFrmINFO : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    // Held in an optional so that it is built only in initTestCase, after the environment exists.
    // Tests reach its launcher records through the arrow operator.
    std::optional<Fakeplattform> fake;

private slots:
    void initTestCase() { fake.emplace(umgebung); }

    void versionstext_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("text");
        // Major, minor and revision are written with one dot, after the major only. Minor and
        // revision follow each other with no separator, so 2, 0 and 15 give "2" + "." + "0" + "15"
        // = "2.015".
        QTest::newRow("1.1.2") << 1 << 1 << 2 << QStringLiteral("1.12");
        QTest::newRow("2.0.15") << 2 << 0 << 15 << QStringLiteral("2.015");
        QTest::newRow("1.0.0") << 1 << 0 << 0 << QStringLiteral("1.00");
    }
    void versionstext()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, text);
        QCOMPARE(frmINFO::Versionstext(major, minor, revision), text);
    }

    void startbildschirmLaedtUndLaesstSichNichtSchliessen()
    {
        // A real collection with the folder "Reisen" gives the start screen something to load into
        // the main window's tree.
        const QString qkd = Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("s")));
        Sammlungsbau::ordner(qkd, QStringLiteral("Reisen"));
        frmmain haupt;
        haupt.Pfad_setzen(qkd);
        frmINFO f;
        // Info false selects the start-screen behaviour rather than the about window.
        f.Info = false;
        bool offenNachVersuchen = false;
        // Before the timer fires: Esc, Enter, a click and the close box.
        QTimer::singleShot(0, &f, [&] {
            // The zero-delay single shot runs once Zeigen's event loop is running. Each of the
            // four attempts therefore meets a window that is already shown.
            QTest::keyClick(&f, Qt::Key_Escape);
            QTest::keyClick(&f, Qt::Key_Return);
            QTest::mouseClick(f.Picture1, Qt::LeftButton);
            f.close();
            // Read before Zeigen returns: true means that none of the key presses, the click or
            // close() hid the start screen.
            offenNachVersuchen = f.isVisible();
        });
        // The checks below run only after Zeigen returns, by which time the window must have
        // hidden itself.
        f.Zeigen();
        QVERIFY(offenNachVersuchen);
        QVERIFY(!f.isVisible());
        // It loaded the icons and the tree.
        QCOMPARE(Sammlung().ILSymbole.schluessel(1), QStringLiteral("F_CLOSE"));
        // The tree shows "Bookmarks" as its first top-level item, with the created folder "Reisen"
        // under it.
        QCOMPARE(haupt.tvTreeView->topLevelItem(0)->text(0), QStringLiteral("Bookmarks"));
        QCOMPARE(haupt.tvTreeView->topLevelItem(0)->child(0)->text(0), QStringLiteral("Reisen"));
    }

    void infofensterSchliessen_data()
    {
        // art picks the action: 0 click, 1 Enter, 2 Esc, 3 a lone Return release, 4 a repeated
        // release and press before that release. Any larger value is a key code pressed on the
        // focused widget after a Tab.
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("schliesst");
        QTest::addColumn<bool>("homepage");
        QTest::newRow("Klick") << 0 << true << false;
        QTest::newRow("Enter") << 1 << true << false;
        QTest::newRow("Esc") << 2 << true << false;
        // The Return that chose the menu entry is let go once it is open;
        // held down since before, it repeats.
        QTest::newRow("nur losgelassen") << 3 << false << false;
        QTest::newRow("Wiederholung") << 4 << false << false;
        // Tab reaches the homepage link; its keys open it.
        QTest::newRow("Link, Return") << int(Qt::Key_Return) << false << true;
        QTest::newRow("Link, Leertaste") << int(Qt::Key_Space) << false << true;
    }
    void infofensterSchliessen()
    {
        QFETCH(int, art);
        QFETCH(bool, schliesst);
        QFETCH(bool, homepage);
        // Resets the shared collection so that the later count of loaded icons starts from zero.
        Sammlung() = Sammlungszustand{};
        std::optional<frmmain> haupt;
        // A main window is built only for the homepage rows.
        if (homepage)
            haupt.emplace();
        // The fake launcher gets a registered program and empty records, so any open or start that
        // the homepage link causes can be collected below.
        fake->starter->registriertes_Programm = QStringLiteral("/usr/bin/netz");
        fake->starter->geoeffnet.clear();
        fake->starter->gestartet.clear();
        frmINFO f;
        f.Info = true;
        // Sends Return straight to the dialog with a chosen event type and auto-repeat flag.
        // QTest::keyClick cannot mark an event as repeated.
        const auto taste = [&f](QEvent::Type typ, bool wiederholt) {
            QKeyEvent e(typ, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), wiederholt);
            QApplication::sendEvent(&f, &e);
        };
        QTimer::singleShot(0, &f, [&] {
            if (art == 0) {
                QTest::mouseClick(f.Picture1, Qt::LeftButton, {}, QPoint(20, 20));
            } else if (art <= 2) {
                QTest::keyClick(&f, art == 1 ? Qt::Key_Return : Qt::Key_Escape);
            } else if (art <= 4) {
                if (art == 4) {
                    taste(QEvent::KeyRelease, true);
                    taste(QEvent::KeyPress, true);
                }
                taste(QEvent::KeyRelease, false);
            } else if (QTest::qWaitFor([&f] { return QApplication::activeWindow() == &f; }, 30000)) {
                QTest::keyClick(&f, Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(art));
            }
            // An action that left the dialog open is ended with 42, a value unlike Accepted.
            // Zeigen's result then tells which rows closed it by themselves.
            if (f.isVisible())
                f.done(42);
        });
        QCOMPARE(f.Zeigen(), schliesst ? int(QDialog::Accepted) : 42);
        // The homepage may arrive either as an opened address or as an argument of a started
        // program, so both lists are merged before the check.
        QStringList geoeffnet = fake->starter->geoeffnet;
        for (const Programmstart &p : fake->starter->gestartet)
            geoeffnet += p.argumente;
        QCOMPARE(geoeffnet.contains(frmINFO::Homepage()), homepage);
        // No loading took place.
        QCOMPARE(Sammlung().ILSymbole.anzahl(), 0);
        // The version label must hold dotted text, as Versionstext produces.
        QVERIFY(f.lblVersion->text().contains(QLatin1Char('.')));
    }
};

QTEST_MAIN(TestFrmINFO)
#include "tst_frminfo.moc"
