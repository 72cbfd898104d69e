// Return on a button reached with Tab presses that button, in every window
// that has buttons: never the window's default button in its place, and
// never nothing.
#include "browsers/frmErgebnis.h"
#include "dialogs/Standarddialoge.h"
#include "dialogs/frmBrowser.h"
#include "dialogs/frmLink.h"
#include "dialogs/frmOrdnerVerwaltung.h"
#include "mainwindow/frmladen.h"
#include "mainwindow/frmmain.h"
#include "platform/Eingabetaste.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Sammlungsbau;

// Each row opens one kind of window and blocks in it, while tab_und_Return, armed beforehand on a
// timer, presses the keys from inside that window's own event loop. The row then compares what the
// window returned with the expected effect.
class TestEingabetaste : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Emplaced in initTestCase, after the test environment it is built on exists, and kept for
    // every row.
    std::optional<Fakeplattform> fake;
    // The collection made in initTestCase. Every row shows it in the main window and selects its
    // folder "Reisen".
    QString qkd;

    // Once the window is up and active: Tab until the button has the focus,
    // then Return; a window the key left open closes with 77. Never waits
    // inside: a job of the window may run its own loop meanwhile.
    static void tab_und_Return(const QString &knopf, bool *zugegriffen, int versuche = 3000)
    {
        // The lambda runs from whatever event loop is spinning at that moment, which is the modal
        // loop of the window under test. A retry re-arms the timer instead of sleeping, so at most
        // 3000 tries × 10 ms, about 30 s, pass before it gives up.
        QTimer::singleShot(10, qApp, [=] {
            // A modal widget that is not a QDialog gives null here and counts as not up yet, just
            // like no modal widget at all.
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A dialog that is shown but not yet the active window would not get the key events,
            // so it is activated and tried again on the next tick.
            if (!d || QApplication::activeWindow() != d) {
                if (d)
                    d->activateWindow();  // as a window manager does
                // With no tries left the timer stops for good and zugegriffen stays false, so the
                // row fails on its QVERIFY instead of pressing keys into nothing.
                if (versuche > 0)
                    tab_und_Return(knopf, zugegriffen, versuche - 1);
                return;
            }
            *zugegriffen = true;
            // Falls back to the dialog when nothing has the focus, so keyClick always has a widget
            // to send to.
            const auto fokus = [d] { return QApplication::focusWidget() ? QApplication::focusWidget() : d; };
            // At most 40 Tabs. If the named button never gets the focus, Return is not pressed,
            // the window is closed with 77 below, and the effect reads "offen" instead of the
            // expected one.
            for (int i = 0; i < 40 && fokus()->objectName() != knopf; ++i)
                QTest::keyClick(fokus(), Qt::Key_Tab);
            if (fokus()->objectName() == knopf)
                QTest::keyClick(fokus(), Qt::Key_Return);
            // A Return that closed the window leaves nothing to do. Otherwise the window is ended
            // with 77, which ergebnis turns into "offen". The progress window is left alone,
            // because its job ends on its own once Abbruch is set or its wait runs out.
            if (d->isVisible() && d != &frmladen::Instanz())
                d->done(77);
        });
    }
    // Any result code other than Accepted and Rejected, such as the 77 set above, reads "offen".
    static QString ergebnis(int r)
    {
        return r == QDialog::Accepted ? QStringLiteral("angenommen")
               : r == QDialog::Rejected ? QStringLiteral("abgebrochen") : QStringLiteral("offen");
    }

private slots:
    // Runs once for all rows: the fake platform, the Return handling for buttons, and a collection
    // with the one folder "Reisen".
    void initTestCase()
    {
        fake.emplace(umgebung);
        Tastatur::Eingabetaste_fuer_Knoepfe();
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s")));
        ordner(qkd, QStringLiteral("Reisen"));
    }

    // Each row names the window, the object name of the button that Tab must reach, and the text
    // that the row's branch must produce.
    void fokussierterKnopf_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("wirkung");
        // The picker: cancelling keeps the folder the user came from.
        QTest::newRow("Ordnerwahl Abbrechen") << "Ordnerwahl" << "Command2" << "Ordner: ";
        // OK returns the folder selected in the main window, and only its part below the data
        // folder is compared, which gives "Reisen/".
        QTest::newRow("Ordnerwahl OK") << "Ordnerwahl" << "Command1" << "Ordner: Reisen/";
        QTest::newRow("Link Abbrechen") << "Link" << "cmdabbrechen" << "abgebrochen";
        QTest::newRow("Link OK") << "Link" << "cmdOK" << "angenommen";
        QTest::newRow("Ordnerdialog Abbrechen") << "Ordnerdialog" << "Command2" << "abgebrochen";
        QTest::newRow("Ordnerdialog OK") << "Ordnerdialog" << "Command1" << "angenommen";
        QTest::newRow("Ergebnis Abbrechen") << "Ergebnis" << "CmdAbrechen" << "abgebrochen";
        QTest::newRow("Ergebnis OK") << "Ergebnis" << "cmdOK" << "angenommen";
        QTest::newRow("Browser Abbrechen") << "Browser" << "Command3" << "abgebrochen";
        // For the progress window the effect is that its job saw the cancel flag set, not a dialog
        // result.
        QTest::newRow("Bitte warten Abbrechen") << "Bitte warten" << "cmdAbbrechen" << "Abbruch";
        // A window whose own shortcut on Return would take the key.
        QTest::newRow("Kurzbefehl Abbrechen") << "Kurzbefehl" << "abbrechen" << "abgebrochen";
    }
    void fokussierterKnopf()
    {
        QFETCH(QString, fenster);
        QFETCH(QString, knopf);
        QFETCH(QString, wirkung);
        // The main window over the collection. Each window below uses it as parent or reads its
        // selected folder.
        auto haupt = Hauptfenster_zeigen({qkd});
        QVERIFY(haupt);
        // The selected folder is what the picker's OK row expects back.
        QVERIFY(haupt->Ordner_auswaehlen(daten(qkd) + QStringLiteral("Reisen/")));
        // Only for a step that failed before the window closed.
        Notausgang notausgang(90000);
        bool zugegriffen = false;
        // Armed before the branch, because each branch blocks until its window has closed.
        tab_und_Return(knopf, &zugegriffen);
        QString ist;
        if (fenster == QLatin1String("Ordnerwahl")) {
            // mid drops the data folder prefix, so "Ordner: " alone means nothing below the data
            // folder came back.
            ist = QStringLiteral("Ordner: ")
                  + Standarddialoge().Zielordner_waehlen(QStringLiteral("Ziel")).mid(daten(qkd).size());
        } else if (fenster == QLatin1String("Link")) {
            // A preset title and URL, so the link dialog has what its OK button needs to accept.
            Linkvorgabe v;
            v.vorbelegt = true;
            v.titel = QStringLiteral("Neu");
            v.url = QStringLiteral("http://neu.example/");
            ist = ergebnis(Standarddialoge::Link_zum_Hinzufuegen(v).Zeigen());
        } else if (fenster == QLatin1String("Ordnerdialog")) {
            // The folder dialog in add mode with a name typed in. A failing Vorbereiten ends the
            // row before the dialog is shown.
            frmOrdnerVerwaltung d(haupt.get());
            d.Hinzufügen = true;
            QVERIFY(d.Vorbereiten());
            d.Text1->setText(QStringLiteral("Neu"));
            ist = ergebnis(d.exec());
        } else if (fenster == QLatin1String("Ergebnis")) {
            frmErgebnis e(haupt.get());
            e.Anwendung = knopf == QLatin1String("cmdOK") ? 2 : 6;
            e.Form_Load();
            ist = ergebnis(e.exec());
        } else if (fenster == QLatin1String("Browser")) {
            ist = ergebnis(frmBrowser(haupt.get()).exec());
        } else if (fenster == QLatin1String("Kurzbefehl")) {
            // A plain dialog whose Return shortcut accepts. If the shortcut took the key instead
            // of the focused cancel button, the effect would read "angenommen".
            QDialog k(haupt.get());
            auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"), &k);
            abbrechen->setObjectName(QStringLiteral("abbrechen"));
            connect(abbrechen, &QPushButton::clicked, &k, &QDialog::reject);
            new QShortcut(QKeySequence(Qt::Key_Return), &k, [&k] { k.accept(); });
            ist = ergebnis(k.exec());
        } else {
            // A cancellable job that runs until it is cancelled.
            static bool abgebrochen = false;
            // Job 10 spins events in qWaitFor for up to 30 s, so the timer can still fire while it
            // runs. It ends as soon as the progress window's Abbruch flag is set, which only the
            // cancel button does.
            frmladen::Job_registrieren(10, [] {
                abgebrochen = QTest::qWaitFor([] { return frmladen::Instanz().Abbruch; }, 30000);
            });
            frmladen::Ausfuehren(10, haupt.get());
            ist = abgebrochen ? QStringLiteral("Abbruch") : QStringLiteral("offen");
        }
        // Fails a row whose window never came up, instead of letting its effect pass by chance.
        QVERIFY(zugegriffen);
        QCOMPARE(ist, wirkung);
    }
};

QTEST_MAIN(TestEingabetaste)
#include "tst_eingabetaste.moc"
