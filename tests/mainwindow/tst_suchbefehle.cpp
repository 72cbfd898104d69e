// How the main window opens the search dialog and the folder search: from
// keys, pop-ups and toolbar, always after the event that asked for them.
#include "core/Sammlung.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/frmmain.h"
#include "support/Fakedialoge.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <optional>

using namespace Sammlungsbau;

// Each test runs against a fresh collection made in init, with the dialog factory swapped for a
// fake that records which dialogs were requested instead of showing them.
class TestSuchbefehle : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Held in an optional so init can destroy the previous fake platform and build a new one,
    // giving each test an empty record of message calls.
    std::optional<Fakeplattform> fake;
    // Names of the dialogs requested through the fake factory, in order, plus the hook run when
    // the folder search dialog is requested.
    Aufrufe aufrufe;
    QString qkd;
    QString reisen;
    // Numbers the collection folders s1, s2 and so on, so no two tests share one.
    int zaehler = 0;

    // An empty path opens the window with no collection. Returns nullptr if the window never
    // becomes active, so the caller's QVERIFY fails instead of sending keys to an inactive window.
    std::unique_ptr<frmmain> oeffnen(const QString &sammlung)
    {
        auto f = Hauptfenster_oeffnen(sammlung.isEmpty() ? QStringList{} : QStringList{sammlung});
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f.get(), Wartezeit))
            return nullptr;
        if (!sammlung.isEmpty())
            Ordner_anklicken(*f, reisen);
        return f;
    }

private slots:
    void init()
    {
        fake.emplace();
        aufrufe = Aufrufe{};
        // Installed before the window opens, so every dialog the window asks for goes to
        // Fakedialoge; cleanup sets the factory back to nullptr.
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        reisen = ordner(qkd, QStringLiteral("Reisen"));
        // Puts one link into Reisen.
        links(reisen, Zeile(QStringLiteral("http://b.example/"), QStringLiteral("Beta")));
    }
    void cleanup() { Dialoge::setze_fabrik(nullptr); }

    void oeffnetNachDemEreignis_data()
    {
        // Column weg says how the command is given: a key in a view, an action's object name, or
        // "Knopf N" for entry N of tbButtons. Column fenster is the dialog name expected in
        // aufrufe.
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("fenster");
        QTest::newRow("Strg+F in der Liste") << QStringLiteral("Liste Strg+F") << QStringLiteral("Suchen");
        QTest::newRow("Listenmenü") << QStringLiteral("mlvSuchen") << QStringLiteral("Suchen");
        QTest::newRow("Symbolleiste Links") << QStringLiteral("Knopf 13") << QStringLiteral("Suchen");
        QTest::newRow("Strg+F im Baum") << QStringLiteral("Baum Strg+F") << QStringLiteral("Ordner_suchen");
        QTest::newRow("Baummenü") << QStringLiteral("mtvOrdnersuchen") << QStringLiteral("Ordner_suchen");
        QTest::newRow("Symbolleiste Ordner") << QStringLiteral("Knopf 12") << QStringLiteral("Ordner_suchen");
    }
    void oeffnetNachDemEreignis()
    {
        QFETCH(QString, weg);
        QFETCH(QString, fenster);
        auto f = oeffnen(qkd);
        QVERIFY(f);
        if (weg == QLatin1String("Liste Strg+F")) {
            f->lvListView->setFocus();
            QTest::keyClick(f->lvListView, Qt::Key_F, Qt::ControlModifier);
        } else if (weg == QLatin1String("Baum Strg+F")) {
            f->tvTreeView->setFocus();
            QTest::keyClick(f->tvTreeView, Qt::Key_F, Qt::ControlModifier);
        } else if (weg.startsWith(QLatin1String("Knopf "))) {
            // mid(6) drops the six characters of "Knopf ", so "Knopf 13" gives index 13.
            QAction *a = f->tbButtons[weg.mid(6).toInt()];
            // Triggering a disabled action does nothing, so the action must be enabled for the
            // later checks to mean anything.
            QVERIFY(a->isEnabled());
            a->trigger();
        } else {
            auto *a = f->findChild<QAction *>(weg);
            QVERIFY(a);
            a->trigger();
        }
        // Never inside the event that asked for it.
        QVERIFY(aufrufe.namen.isEmpty());
        // The folder search is deferred through tmrOrdnersuchen, a single-shot timer with a 10 ms
        // interval, already running when the triggering call returns.
        if (fenster == QLatin1String("Ordner_suchen")) {
            QVERIFY(f->tmrOrdnersuchen->isActive());
            QCOMPARE(f->tmrOrdnersuchen->interval(), 10);
            QVERIFY(f->tmrOrdnersuchen->isSingleShot());
        }
        // Waits while the event loop runs and expects exactly one request, for the expected
        // dialog.
        QM_TRY_COMPARE(aufrufe.namen, QStringList{fenster});
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
    }

    // After the folder search the tree has the focus, wherever it was.
    void nachDerOrdnersucheHatDerBaumDenFokus()
    {
        auto f = oeffnen(qkd);
        QVERIFY(f);
        QWidget *liste = f->lvListView;
        // Runs while the folder search dialog is requested and moves focus to the list, as if the
        // dialog had left it there.
        aufrufe.beim_Ordner_suchen = [liste] { liste->setFocus(); };
        // Starts the timer directly rather than through a key or action.
        f->tmrOrdnersuchen->start();
        QM_TRY_COMPARE(aufrufe.namen, QStringList{QStringLiteral("Ordner_suchen")});
        QM_TRY_VERIFY(f->tvTreeView->hasFocus());
    }

    void ohneSammlungNurDieMeldung_data()
    {
        QTest::addColumn<bool>("baum");
        QTest::newRow("Liste") << false;
        QTest::newRow("Baum") << true;
    }
    void ohneSammlungNurDieMeldung()
    {
        QFETCH(bool, baum);
        auto f = oeffnen(QString());
        QVERIFY(f);
        QVERIFY(f->Pfad().isEmpty());
        QWidget *w = baum ? static_cast<QWidget *>(f->tvTreeView) : f->lvListView;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
        // The message is shown at once, inside the key event, with style 48, before any event
        // processing.
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe.first().stil, 48);
        QVERIFY(!f->tmrOrdnersuchen->isActive());
        // Lets any posted or timed call run, so the empty aufrufe really shows that no dialog was
        // asked for.
        QCoreApplication::processEvents();
        QVERIFY(aufrufe.namen.isEmpty());
    }
};

QTEST_MAIN(TestSuchbefehle)
#include "tst_suchbefehle.moc"
