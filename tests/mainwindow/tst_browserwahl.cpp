// The browser chooser in the main window's toolbar area at every window
// width: its caption never stands there without the chooser beside it.
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolBar>

#include <optional>

using namespace Sammlungsbau;

class TestBrowserwahl : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;

private slots:
    void init() { fake.emplace(umgebung); }

    // A window narrower than both toolbars: where the caption "Webbrowser:"
    // shows, the chooser shows beside it; where there is no room for the
    // chooser, the caption is not shown either (both are in the toolbar's
    // "»" menu).
    void beschriftungNurMitAuswahl_data()
    {
        QTest::addColumn<int>("fehlt");  // pixels the window lacks for both toolbars whole
        QTest::newRow("Auswahl halb") << 100;
        QTest::newRow("nur die Beschriftung hätte Platz") << 180;
        QTest::newRow("viel zu schmal") << 260;
        QTest::newRow("genug Platz") << -50;
    }
    void beschriftungNurMitAuswahl()
    {
        QFETCH(int, fehlt);
        const QString qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("b%1").arg(QTest::currentDataTag())));
        auto f = Hauptfenster_zeigen({qkd});
        QVERIFY(f);
        QLabel *beschriftung = nullptr;
        for (QLabel *l : f->Browserleiste->findChildren<QLabel *>())
            if (l->text().trimmed() == QStringLiteral("Webbrowser:"))
                beschriftung = l;
        QVERIFY(beschriftung);
        QM_TRY_VERIFY(f->Combo1->isVisible());
        const int ganz = f->tbToolBar->sizeHint().width() + f->Browserleiste->sizeHint().width();
        f->resize(ganz - fehlt, f->height());
        QM_TRY_COMPARE(f->width(), ganz - fehlt);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(beschriftung->isVisible(), f->Combo1->isVisible());
        if (fehlt < 0)
            QVERIFY(f->Combo1->isVisible());
    }

    // A screen reader hears which browser is chosen, also after a change.
    void auswahlWirdVorgelesen_data()
    {
        QTest::addColumn<int>("eintrag");
        QTest::newRow("erster") << 0;
        QTest::newRow("zweiter") << 1;
    }
    void auswahlWirdVorgelesen()
    {
        QFETCH(int, eintrag);
        auto f = Hauptfenster_zeigen({anlegen(umgebung.neuer_Ordner(QStringLiteral("v%1").arg(eintrag)))});
        QVERIFY(f && f->Combo1->count() > eintrag);
        f->Combo1->setCurrentIndex(eintrag);
        QVERIFY(f->Combo1->accessibleDescription().contains(f->Combo1->itemText(eintrag)));
    }
};

QTEST_MAIN(TestBrowserwahl)
#include "tst_browserwahl.moc"
