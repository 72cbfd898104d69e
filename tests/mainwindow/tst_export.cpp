// The export command of the main window, from the menu to the one message
// at the end: the folder asked for, the job in the progress window, the
// shortcuts on disk and the counts the user is told.
#include "core/Favoriten.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Groessengrenze.h"
#include "support/Hauptfenster.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <optional>

using namespace Sammlungsbau;

class TestExport : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    // The folder made for each test in init; the collection qkd lies inside it.
    QString basis;
    QString qkd;
    // Also names the export target in befehl, so each data row writes into an empty folder.
    int zaehler = 0;

    // Chooses the menu entry and waits for the message that ends the
    // command; false when none came.
    bool exportieren(frmmain &f)
    {
        QAction *a = f.findChild<QAction *>(QStringLiteral("mExportInternetExplorer"));
        // A missing action gives false, so the caller's QVERIFY fails instead of dereferencing
        // null.
        if (!a)
            return false;
        a->trigger();
        // True as soon as the fake message box has recorded a call, false once Wartezeit has run
        // out without one.
        return QTest::qWaitFor([&] { return !fake->meldungen->aufrufe.isEmpty(); }, Wartezeit);
    }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        basis = umgebung.neuer_Ordner(QStringLiteral("e%1").arg(++zaehler));
        qkd = anlegen(basis + QStringLiteral("/samm"));
        // Two root links with the same title "Wurzel": the expected files are "Wurzel.url" and
        // "Wurzel (2).url".
        links(daten(qkd), Zeile(QStringLiteral("http://w/"), QStringLiteral("Wurzel"))
                              + Zeile(QStringLiteral("http://w2/"), QStringLiteral("Wurzel")));
        links(ordner(qkd, QStringLiteral("Reisen")), Zeile(QStringLiteral("http://r/"), QStringLiteral("Rom")));
        // Five links in all; the 600-character URL makes Lang the one link the 300-byte row
        // expects to fail, and it is named in its message.
        links(ordner(qkd, QStringLiteral("Reisen/Italien")),
              Zeile(QStringLiteral("http://n/"), QStringLiteral("Neapel"))
                  + Zeile(QStringLiteral("http://x/") + QString(600, QLatin1Char('a')), QStringLiteral("Lang")));
    }

    void befehl_data()
    {
        // May hold {ZIEL} or {DATEN}; befehl replaces them with the row's target folder or the
        // collection's data folder.
        QTest::addColumn<QString>("ziel");    // the folder dialog's answer
        QTest::addColumn<bool>("voll");       // the disk fills up after 300 bytes
        // The message style expected: the rows give 64 where everything was written and 48 where
        // an error is reported.
        QTest::addColumn<int>("stil");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("im_text");
        QTest::addColumn<QStringList>("dateien");
        // Folders end in '/', and the entries are in the order the sorted listing of the target
        // folder is compared in.
        const QStringList alle{"Reisen/", "Reisen/Italien/", "Reisen/Italien/Lang.url",
                               "Reisen/Italien/Neapel.url", "Reisen/Rom.url", "Wurzel (2).url", "Wurzel.url"};
        QTest::newRow("alles geschrieben")
            << "{ZIEL}" << false << 64 << "Export"
            << QStringList{"5 Links wurden nach \"{ZIEL}/\" exportiert."} << alle;
        QTest::newRow("Platte voll")
            << "{ZIEL}" << true << 48 << "Fehler aufgetreten"
            << QStringList{"Es sind Fehler beim Kopiervorgang aufgetreten!", "4 Links wurden nach",
                           "1 Links konnten nicht geschrieben werden:", "\"Lang\": "}
            << QStringList{"Reisen/", "Reisen/Italien/", "Reisen/Italien/Neapel.url", "Reisen/Rom.url",
                           "Wurzel (2).url", "Wurzel.url"};
        // The target lies inside the open collection's own data: the export is refused, and the
        // fresh target folder stays empty.
        QTest::newRow("in der Sammlung abgelehnt")
            << "{DATEN}Reisen" << false << 48 << "Fehler aufgetreten"
            << QStringList{"geöffneten Sammlung"} << QStringList{};
    }

    void befehl()
    {
        QFETCH(QString, ziel);
        QFETCH(bool, voll);
        QFETCH(int, stil);
        QFETCH(QString, titel);
        QFETCH(QStringList, im_text);
        QFETCH(QStringList, dateien);
        const QString zielordner = umgebung.neuer_Ordner(QStringLiteral("ziel%1").arg(zaehler));
        const auto einsetzen = [&](QString s) {
            return s.replace(QLatin1String("{ZIEL}"), zielordner).replace(QLatin1String("{DATEN}"), daten(qkd));
        };
        // A snapshot of the collection's data, compared at the end: no row, not even the refused
        // one, may change it.
        const QStringList reisen_vorher = Testumgebung::Bestand(daten(qkd));
        auto f = Hauptfenster_oeffnen({qkd});
        f->show();
        // The fake folder dialog hands back this one answer, with the placeholders already
        // replaced.
        fake->dialoge->antworten = {einsetzen(ziel)};
        Notausgang notaus;
        bool gemeldet = false;
        {
            std::optional<Groessengrenze> grenze;
            // The limit exists only inside this block, around the export call, and not while the
            // results are checked.
            if (voll)
                grenze.emplace(300);
            gemeldet = exportieren(*f);
        }
        QVERIFY(gemeldet);
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(fake->dialoge->aufrufe.size(), 1);
        QCOMPARE(fake->dialoge->aufrufe.first().art, QStringLiteral("ordner"));
        QCOMPARE(fake->dialoge->aufrufe.first().titel, QStringLiteral("Bitte wählen Sie den Zielordner"));
        // One message, and only one.
        QTest::qWait(0);
        // The zero wait before this lets posted events run, so a second message would be counted
        // here.
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        const Meldungsaufruf m = fake->meldungen->aufrufe.first();
        QCOMPARE(m.stil, stil);
        QCOMPARE(m.titel, titel);
        for (const QString &t : im_text)
            QVERIFY2(m.text.contains(einsetzen(t)), qPrintable(m.text));
        QStringList namen;
        for (const QString &b : Testumgebung::Bestand(zielordner))
            namen << b.section(QLatin1Char('='), 0, 0);
        QCOMPARE(namen, dateien);
        QCOMPARE(Testumgebung::Bestand(daten(qkd)), reisen_vorher);
    }

    // On a fresh set-up the folder dialog proposes the default favourites
    // folder; taken as it is, the export writes there.
    void vorgeschlagenerOrdnerFrisch()
    {
        // The proposal is expected in the application's folder under the generic data location;
        // removing it first gives the fresh state, so the export must create it.
        const QString vorschlag = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                  + QLatin1Char('/') + QCoreApplication::applicationName()
                                  + QStringLiteral("/Favoriten");
        QDir(vorschlag).removeRecursively();
        QVERIFY(!QFileInfo::exists(vorschlag));
        auto f = Hauptfenster_oeffnen({qkd});
        f->show();
        fake->dialoge->antworten = {vorschlag};
        Notausgang notaus;
        QVERIFY(exportieren(*f));
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(fake->dialoge->aufrufe.size(), 1);
        // The dialog opened in the proposed folder.
        QCOMPARE(fake->dialoge->aufrufe.first().startordner, vorschlag);
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe.first().stil, 64);
        // Files in a subfolder and at the root both exist, so the whole tree was written under the
        // proposal.
        QVERIFY(QFileInfo(vorschlag + QStringLiteral("/Reisen/Rom.url")).isFile());
        QVERIFY(QFileInfo(vorschlag + QStringLiteral("/Wurzel.url")).isFile());
    }

    // A cancelled folder dialog exports nothing and says nothing.
    void abgebrochen()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        f->show();
        fake->dialoge->antworten = {QString()};
        QAction *a = f->findChild<QAction *>(QStringLiteral("mExportInternetExplorer"));
        QVERIFY(a);
        a->trigger();
        // Waits until the dialog was asked; the zero wait after it lets a message posted later be
        // recorded before the check that none came.
        QM_TRY_COMPARE(fake->dialoge->aufrufe.size(), 1);
        QTest::qWait(0);
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
