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
#include <QTest>

#include <optional>

using namespace Sammlungsbau;

class TestEingabetaste : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    QString qkd;

    // Once the window is up: Tab until the button has the focus, then
    // Return. A window the key left open is closed with `offen`.
    static constexpr int offen = 77;
    static void tab_und_Return(const QString &knopf, bool *zugegriffen)
    {
        am_modalen_Dialog<QDialog>(
            [knopf](QDialog *d) {
                if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 30000))
                    return d->done(offen);
                for (int i = 0; i < 40 && QApplication::focusWidget()
                                && QApplication::focusWidget()->objectName() != knopf;
                     ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget *fokus = QApplication::focusWidget();
                if (!fokus || fokus->objectName() != knopf)
                    return d->done(offen);
                QTest::keyClick(fokus, Qt::Key_Return);
                if (d->isVisible() && d != &frmladen::Instanz())
                    d->done(offen);
            },
            zugegriffen);
    }

    static QString ergebnis(int r)
    {
        return r == QDialog::Accepted ? QStringLiteral("angenommen")
               : r == QDialog::Rejected ? QStringLiteral("abgebrochen")
                                        : QStringLiteral("offen");
    }

private slots:
    void initTestCase()
    {
        fake.emplace(umgebung);
        Tastatur::Eingabetaste_fuer_Knoepfe();
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s")));
        ordner(qkd, QStringLiteral("Reisen"));
    }

    void fokussierterKnopf_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("wirkung");
        // The picker: cancelling keeps the folder the user came from.
        QTest::newRow("Ordnerwahl Abbrechen") << "Ordnerwahl" << "Command2" << "Ordner: ";
        QTest::newRow("Ordnerwahl OK") << "Ordnerwahl" << "Command1" << "Ordner: Reisen/";
        QTest::newRow("Link Abbrechen") << "Link" << "cmdabbrechen" << "abgebrochen";
        QTest::newRow("Link OK") << "Link" << "cmdOK" << "angenommen";
        QTest::newRow("Ordnerdialog Abbrechen") << "Ordnerdialog" << "Command2" << "abgebrochen";
        QTest::newRow("Ordnerdialog OK") << "Ordnerdialog" << "Command1" << "angenommen";
        QTest::newRow("Ergebnis Abbrechen") << "Ergebnis" << "CmdAbrechen" << "abgebrochen";
        QTest::newRow("Ergebnis OK") << "Ergebnis" << "cmdOK" << "angenommen";
        QTest::newRow("Browser Abbrechen") << "Browser" << "Command3" << "abgebrochen";
        QTest::newRow("Bitte warten Abbrechen") << "Bitte warten" << "cmdAbbrechen" << "Abbruch";
    }
    void fokussierterKnopf()
    {
        QFETCH(QString, fenster);
        QFETCH(QString, knopf);
        QFETCH(QString, wirkung);
        auto haupt = Hauptfenster_zeigen({qkd});
        QVERIFY(haupt);
        QVERIFY(haupt->Ordner_auswaehlen(daten(qkd) + QStringLiteral("Reisen/")));
        // Only for a step that failed before the window closed.
        Notausgang notausgang(90000);
        bool zugegriffen = false;
        tab_und_Return(knopf, &zugegriffen);
        QString ist;
        if (fenster == QLatin1String("Ordnerwahl")) {
            const QString gewaehlt = Standarddialoge().Zielordner_waehlen(QStringLiteral("Ziel"));
            ist = QStringLiteral("Ordner: ") + gewaehlt.mid(daten(qkd).size());
        } else if (fenster == QLatin1String("Link")) {
            Linkvorgabe v;
            v.vorbelegt = true;
            v.titel = QStringLiteral("Neu");
            v.url = QStringLiteral("http://neu.example/");
            ist = ergebnis(Standarddialoge::Link_zum_Hinzufuegen(v).Zeigen());
        } else if (fenster == QLatin1String("Ordnerdialog")) {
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
            frmBrowser b(haupt.get());
            ist = ergebnis(b.exec());
        } else {
            // A cancellable job that runs until it is cancelled.
            frmladen::Job_registrieren(10, [] {
                const bool abgebrochen = QTest::qWaitFor([] { return frmladen::Instanz().Abbruch; }, 30000);
                frmladen::Instanz().setProperty("abgebrochen", abgebrochen);
            });
            frmladen::Instanz().setProperty("abgebrochen", false);
            frmladen::Ausfuehren(10, haupt.get());
            ist = frmladen::Instanz().property("abgebrochen").toBool() ? QStringLiteral("Abbruch")
                                                                     : QStringLiteral("offen");
        }
        QVERIFY(zugegriffen);
        QCOMPARE(ist, wirkung);
    }
};

QTEST_MAIN(TestEingabetaste)
#include "tst_eingabetaste.moc"
