// The info window: as start screen it loads and closes by itself and cannot
// be closed before; as about window a click, Enter or Esc closes it.
#include "core/Sammlung.h"
#include "dialogs/frmINFO.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

class TestFrmINFO : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;

private slots:
    void initTestCase() { fake.emplace(umgebung); }

    void versionstext_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("text");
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
        const QString qkd = Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("s")));
        Sammlungsbau::ordner(qkd, QStringLiteral("Reisen"));
        frmmain haupt;
        haupt.Pfad_setzen(qkd);
        frmINFO f;
        f.Info = false;
        bool offenNachVersuchen = false;
        // Before the timer fires: Esc, Enter, a click and the close box.
        QTimer::singleShot(0, &f, [&] {
            QTest::keyClick(&f, Qt::Key_Escape);
            QTest::keyClick(&f, Qt::Key_Return);
            QTest::mouseClick(f.Picture1, Qt::LeftButton);
            f.close();
            offenNachVersuchen = f.isVisible();
        });
        f.Zeigen();
        QVERIFY(offenNachVersuchen);
        QVERIFY(!f.isVisible());
        // It loaded the icons and the tree.
        QCOMPARE(Sammlung().ILSymbole.schluessel(1), QStringLiteral("F_CLOSE"));
        QCOMPARE(haupt.tvTreeView->topLevelItem(0)->text(0), QStringLiteral("Bookmarks"));
        QCOMPARE(haupt.tvTreeView->topLevelItem(0)->child(0)->text(0), QStringLiteral("Reisen"));
    }

    void infofensterSchliessen_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("Klick") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Esc") << 2;
    }
    void infofensterSchliessen()
    {
        QFETCH(int, art);
        Sammlung() = Sammlungszustand{};
        frmINFO f;
        f.Info = true;
        QTimer::singleShot(0, &f, [&] {
            if (art == 0)
                QTest::mouseClick(f.Picture1, Qt::LeftButton, {}, QPoint(20, 20));
            else
                QTest::keyClick(&f, art == 1 ? Qt::Key_Return : Qt::Key_Escape);
        });
        // A way out if the window failed to close.
        QTimer::singleShot(Wartezeit, &f, [&] { f.done(42); });
        QCOMPARE(f.Zeigen(), int(QDialog::Accepted));
        // No loading took place.
        QCOMPARE(Sammlung().ILSymbole.anzahl(), 0);
        QVERIFY(f.lblVersion->text().contains(QLatin1Char('.')));
    }
};

QTEST_MAIN(TestFrmINFO)
#include "tst_frminfo.moc"
