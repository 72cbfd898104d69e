// The commands that change which collection is open: new, open, save under a
// new name, reload. Above all: none of them may destroy the open collection.
#include "core/Dateioperationen.h"
#include "core/Sammlung.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Groessengrenze.h"
#include "support/Hauptfenster.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTreeWidget>

#include <optional>

using namespace Sammlungsbau;

namespace {

// Settings section that einstellung reads; the commands store the open collection there as Pfad
// and its folder as letzter_CD_Pfad.
const QString Sektion = QStringLiteral("Settings");

} // namespace

// Drives the main window's file commands against a fake platform. File dialogs and message boxes
// answer from queues, message boxes also record each call, and a fake trash records what it was
// given. Afterward, each test checks the window's path and title, the stored settings and the
// folder contents.
class TestSammlungsbefehle : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Rebuilt for each test in init by emplace, which destroys the previous fake first.
    std::optional<Fakeplattform> fake;
    QString basis;  // the folder that holds the open collection and nothing else
    // Path of the open collection file that anlegen made in basis.
    QString qkd;
    // Keeps folder names unique per test, since the Testumgebung member outlives single tests.
    int zaehler = 0;

    // Opens a main window on the collection made in init.
    std::unique_ptr<frmmain> oeffnen() { return Hauptfenster_oeffnen({qkd}); }

    // Clicks the folder in the tree. A failed QVERIFY2 only leaves this helper, but the failure is
    // still recorded.
    static void waehlen(frmmain &f, const QString &key)
    {
        QVERIFY2(Ordner_anklicken(f, key), qPrintable(key));
    }

    // Missing keys read as "<fehlt>", so an absent setting cannot pass for an empty one.
    QString einstellung(const QString &schluessel) const
    {
        return fake->speicher->lesen(Sektion, schluessel, QStringLiteral("<fehlt>"));
    }

    // {DIR} the folder of the open collection, {D} its data folder, {NEU} a
    // fresh folder outside it.
    QString einsetzen(QString pfad)
    {
        pfad.replace(QLatin1String("{DIR}"), basis);
        // daten(qkd) ends in a separator, as the tests append "Reisen/" to it; chopping that
        // separator lets "{D}/Reisen" carry a single slash.
        pfad.replace(QLatin1String("{D}"), daten(qkd).chopped(1));
        // neuer_Ordner is called on every call, whether or not the path holds {NEU}.
        pfad.replace(QLatin1String("{NEU}"), umgebung.neuer_Ordner(QStringLiteral("neu%1").arg(zaehler)));
        return pfad;
    }

private slots:
    void init()
    {
        // A fresh fake platform for each test.
        fake.emplace(umgebung);
        // Pre-increment, so the first test uses s1.
        basis = umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler));
        // A collection with Reisen and Reisen/Italien, one link in each, and an icon in the
        // Symbole folder beside the collection file.
        qkd = anlegen(basis);
        links(ordner(qkd, QStringLiteral("Reisen")), Zeile(QStringLiteral("http://a.example/"), QStringLiteral("A")));
        links(ordner(qkd, QStringLiteral("Reisen/Italien")), Zeile(QStringLiteral("http://b.example/"), QStringLiteral("B")));
        Testumgebung::datei_schreiben(basis + QStringLiteral("/Symbole/STERN.ICO"), "ico");
    }

    // ------------------------------------------------------------ the guard

    void zielInDerOffenenSammlungAbgelehnt_data()
    {
        // Targets that lie inside the open collection, or that would make a data folder holding
        // the collection or its icon folder. Both commands must refuse each one with a single
        // warning and change nothing.
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("unter: Datenordner hält die Sammlung") << "unter" << "{DIR}.qkd";
        QTest::newRow("unter: im Datenordner") << "unter" << "{D}/Reisen/Kopie.qkd";
        QTest::newRow("unter: Datenordner im Datenordner") << "unter" << "{D}/Reisen.qkd";
        QTest::newRow("unter: im Symbolordner") << "unter" << "{DIR}/Symbole/Kopie.qkd";
        QTest::newRow("unter: Datenordner ist der Symbolordner") << "unter" << "{DIR}/Symbole.qkd";
        QTest::newRow("neu: die offene Datei") << "neu" << "{DIR}/Links.qkd";
        QTest::newRow("neu: Datenordner hält die Sammlung") << "neu" << "{DIR}.qkd";
        QTest::newRow("neu: im Datenordner") << "neu" << "{D}/Reisen/Neu.qkd";
        QTest::newRow("neu: im Symbolordner") << "neu" << "{DIR}/Symbole/Neu.qkd";
        QTest::newRow("neu: Datenordner ist der Symbolordner") << "neu" << "{DIR}/Symbole.qkd";
    }
    void zielInDerOffenenSammlungAbgelehnt()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, ziel);
        auto f = oeffnen();
        waehlen(*f, daten(qkd) + QStringLiteral("Reisen/"));
        const QString titel = f->windowTitle();
        const QStringList vorher = Testumgebung::Bestand(basis);
        // A second, empty answer would cancel any further dialog the command opened.
        fake->dialoge->antworten = {einsetzen(ziel), QString()};
        // Were the command to ask, it would hear "yes" to everything.
        fake->meldungen->antworten = {Antwort::Ja, Antwort::Ja, Antwort::Ja};
        // Drop the messages from opening, so the count covers only the command.
        fake->meldungen->aufrufe.clear();
        if (befehl == QLatin1String("neu"))
            f->mnuFileNew_Click();
        else
            f->mspeichernunter_Click();

        // Nothing is trashed, and the collection folder is unchanged, file by file.
        QVERIFY(fake->korb->weggeworfen.isEmpty());
        QCOMPARE(Testumgebung::Bestand(basis), vorher);
        // Exactly one message, of style 48, naming the command in its title and the open
        // collection in its text.
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 48);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, befehl == QLatin1String("neu")
                                                        ? QStringLiteral("neue Linkdatenbank erstellen")
                                                        : QStringLiteral("Linkdatenbank speichern unter"));
        QVERIFY(fake->meldungen->aufrufe[0].text.contains(QStringLiteral("geöffnete Linkdatenbank")));
        // The window, its title, the stored path and the selected folder all stay as they were.
        QCOMPARE(f->Pfad(), qkd);
        QCOMPARE(f->windowTitle(), titel);
        QCOMPARE(einstellung(QStringLiteral("Pfad")), qkd);
        QCOMPARE(f->aktueller_Ordner(), daten(qkd) + QStringLiteral("Reisen/"));
    }

    // ------------------------------------------------------------ save under

    void speichernUnterKopiertUndOeffnetDieKopie()
    {
        // Save under with Reisen selected, into a fresh folder.
        const QString o = daten(qkd) + QStringLiteral("Reisen/");
        auto f = oeffnen();
        waehlen(*f, o);
        const QString ziel = umgebung.neuer_Ordner(QStringLiteral("kopie%1").arg(zaehler)) + QStringLiteral("/Kopie.qkd");
        fake->dialoge->antworten = {ziel};
        f->mspeichernunter_Click();
        QCOMPARE(fake->dialoge->aufrufe.last().titel, QStringLiteral("Speichern unter ..."));
        // The dialog opens in the open collection's folder, with a trailing slash.
        QCOMPARE(fake->dialoge->aufrufe.last().startordner, basis + QLatin1Char('/'));
        QCOMPARE(f->Pfad(), ziel);
        QCOMPARE(f->windowTitle(), QStringLiteral("Quellmark - ") + ziel);
        QCOMPARE(einstellung(QStringLiteral("Pfad")), ziel);
        // letzter_CD_Pfad is the target's folder plus a trailing slash.
        QCOMPARE(einstellung(QStringLiteral("letzter_CD_Pfad")), QFileInfo(ziel).absolutePath() + QLatin1Char('/'));
        // The data folder and Symbole are copied in full.
        QCOMPARE(Testumgebung::Bestand(daten(ziel)), Testumgebung::Bestand(daten(qkd)));
        QCOMPARE(Testumgebung::Bestand(QFileInfo(ziel).absolutePath() + QStringLiteral("/Symbole")), Testumgebung::Bestand(basis + QStringLiteral("/Symbole")));
        // The tree now stands on the copy.
        QCOMPARE(f->aktueller_Ordner(), daten(ziel) + QStringLiteral("Reisen/"));
        // Onto itself is refused.
        fake->dialoge->antworten = {ziel};
        // Saving a second time onto the same target must leave the path and the data in place and
        // trash nothing.
        f->mspeichernunter_Click();
        QCOMPARE(f->Pfad(), ziel);
        QVERIFY(QFileInfo(daten(ziel)).isDir());
        QVERIFY(fake->korb->weggeworfen.isEmpty());
    }

    void speichernUnterInVorhandenenDatenordnerFragt()
    {
        auto f = oeffnen();
        const QString woanders = umgebung.neuer_Ordner(QStringLiteral("vorhanden%1").arg(zaehler));
        // Only the data folder is there, with links of its own.
        links(woanders + QStringLiteral("/Ziel/Reisen/"), Zeile(QStringLiteral("fremd"), QStringLiteral("Fremd")));
        fake->dialoge->antworten = {woanders + QStringLiteral("/Ziel.qkd")};
        // Cancel at the overwrite question.
        fake->meldungen->antworten = {Antwort::Abbrechen};
        f->mspeichernunter_Click();
        // One question, of style 35, with this exact text including its CRLF; the foreign link
        // survives and the window stays on qkd.
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Linkdatenbank speichern unter"));
        QCOMPARE(fake->meldungen->aufrufe[0].text,
                 QStringLiteral("Der Pfad existiert bereits, möchten \r\nSie die Linkdatenbank überschreiben?"));
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 35);
        QCOMPARE(links_lesen(woanders + QStringLiteral("/Ziel/Reisen/")), Zeile(QStringLiteral("fremd"), QStringLiteral("Fremd")));
        QCOMPARE(f->Pfad(), qkd);
    }

    void speichernUnterUeberVorhandeneErsetztSie()
    {
        auto f = oeffnen();
        const QString woanders = umgebung.neuer_Ordner(QStringLiteral("vorhanden%1").arg(zaehler));
        // A complete collection, file and data folder, at the target.
        const QString ziel = anlegen(woanders, QStringLiteral("Ziel"));
        links(ordner(ziel, QStringLiteral("Alt")), Zeile(QStringLiteral("fremd"), QStringLiteral("Fremd")));
        fake->dialoge->antworten = {ziel};
        fake->meldungen->antworten = {Antwort::Ja};
        f->mspeichernunter_Click();
        // The old data folder, without its trailing slash, and then the old file go to the trash
        // in that order, and the copy takes their place.
        QCOMPARE(fake->korb->weggeworfen, (QStringList{daten(ziel).chopped(1), ziel}));
        QCOMPARE(f->Pfad(), ziel);
        QCOMPARE(Testumgebung::Bestand(daten(ziel)), Testumgebung::Bestand(daten(qkd)));
    }

    void speichernUnterLaesstFremdeSymboleStehen()
    {
        // Beside the target lives another collection with an icon of the
        // same name: it keeps its icon; what it lacks is added.
        Testumgebung::datei_schreiben(basis + QStringLiteral("/Symbole/MOND.ICO"), "mond");
        const QString woanders = umgebung.neuer_Ordner(QStringLiteral("nachbar%1").arg(zaehler));
        anlegen(woanders, QStringLiteral("Nachbar"));
        // Same name, other content; MOND.ICO exists only in the source.
        Testumgebung::datei_schreiben(woanders + QStringLiteral("/Symbole/STERN.ICO"), "fremd");
        auto f = oeffnen();
        fake->dialoge->antworten = {woanders + QStringLiteral("/Kopie.qkd")};
        f->mspeichernunter_Click();
        QCOMPARE(f->Pfad(), woanders + QStringLiteral("/Kopie.qkd"));
        // The neighbour's STERN.ICO keeps its content, and the missing MOND.ICO is copied in.
        QCOMPARE(Testumgebung::datei_lesen(woanders + QStringLiteral("/Symbole/STERN.ICO")), QByteArray("fremd"));
        QCOMPARE(Testumgebung::datei_lesen(woanders + QStringLiteral("/Symbole/MOND.ICO")), QByteArray("mond"));
    }

    void ueberschreibenOhnePapierkorb_data()
    {
        QTest::addColumn<bool>("neu");  // "Neu", else "Speichern unter"
        QTest::newRow("Neu") << true;
        QTest::newRow("Speichern unter") << false;
    }
    void ueberschreibenOhnePapierkorb()
    {
        QFETCH(bool, neu);
        const QString woanders = umgebung.neuer_Ordner(QStringLiteral("papierkorb_aus%1").arg(zaehler));
        // Another collection, with a folder of its own, for either command to replace.
        const QString andere = anlegen(woanders, QStringLiteral("Andere"));
        links(ordner(andere, QStringLiteral("Alt")), Zeile(QStringLiteral("u"), QStringLiteral("T")));
        auto f = oeffnen();
        const QStringList vorher = Testumgebung::Bestand(woanders);
        // Makes the fake trash fail.
        fake->korb->scheitern = true;
        fake->dialoge->antworten = {andere};
        // Yes to the overwrite question; the second message is the failure report.
        fake->meldungen->antworten = {Antwort::Ja};
        if (neu)
            f->mnuFileNew_Click();
        else
            f->mspeichernunter_Click();
        // The trash refused the data folder first: the collection is whole,
        // and the message says nothing was changed.
        QCOMPARE(fake->meldungen->aufrufe.size(), 2);
        QVERIFY(fake->meldungen->aufrufe[1].text.contains(QStringLiteral("Es wurde nichts verändert.")));
        // The other collection is unchanged and the window stays on qkd.
        QCOMPARE(Testumgebung::Bestand(woanders), vorher);
        QCOMPARE(f->Pfad(), qkd);
    }

    // A copy that breaks off half way must not leave a half collection
    // behind, and takes away only what it added.
    void speichernUnterFehlschlagNimmtDieKopieZurueck_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::newRow("neuer Ordner") << "neuer Ordner";
        QTest::newRow("Symbolordner mit eigenen Symbolen") << "Symbole da";
        QTest::newRow("ersetzt eine vorhandene") << "ersetzt";
    }
    void speichernUnterFehlschlagNimmtDieKopieZurueck()
    {
        QFETCH(QString, ziel);
        // Too big for the file-size limit below: the data folder's copy fails
        // after the collection file and the icons were copied.
        Testumgebung::datei_schreiben(daten(qkd) + QStringLiteral("Reisen/Italien/gross.bin"),
                                      QByteArray(256 * 1024, 'x'));
        auto f = oeffnen();
        const QString titel = f->windowTitle();
        const QStringList sammlung = Testumgebung::Bestand(basis);
        const QString woanders = umgebung.neuer_Ordner(QStringLiteral("ziel%1").arg(zaehler));
        // Target file in the fresh folder; for "neuer Ordner" it sits two levels deeper, in
        // folders the copy must create and the rollback must remove.
        QString datei = woanders + QStringLiteral("/Kopie.qkd");
        if (ziel == QLatin1String("neuer Ordner"))
            datei = woanders + QStringLiteral("/neu/tief/Kopie.qkd");
        // Icons already in the target's Symbole folder, one of them in a subfolder, which the
        // rollback must keep.
        if (ziel != QLatin1String("neuer Ordner")) {
            Testumgebung::datei_schreiben(woanders + QStringLiteral("/Symbole/EIGEN.ICO"), "eigen");
            Testumgebung::datei_schreiben(woanders + QStringLiteral("/Symbole/unter/A.ICO"), "a");
        }
        // Taken before an old collection is added for "ersetzt": after the failure, that old
        // collection is expected to be gone as well, since it went to the trash and does not come
        // back.
        const QStringList vorher = Testumgebung::Bestand(woanders);
        QStringList geworfen;
        if (ziel == QLatin1String("ersetzt")) {
            anlegen(woanders, QStringLiteral("Kopie"));
            links(ordner(datei, QStringLiteral("Alt")), Zeile(QStringLiteral("u"), QStringLiteral("T")));
            // Trashed before the copy: the data folder without its trailing slash, then the file.
            geworfen = QStringList{daten(datei).chopped(1), datei};
        }
        fake->dialoge->antworten = {datei};
        fake->meldungen->antworten = {Antwort::Ja};
        // Clear the messages from opening, so last() is the failure report.
        fake->meldungen->aufrufe.clear();
        {
            // The 64 KiB limit holds only inside this block; the 256 KiB file breaks the copy.
            Groessengrenze grenze(64 * 1024);
            f->mspeichernunter_Click();
        }
        // The target folder is back to its earlier listing, and the open collection is untouched.
        QCOMPARE(Testumgebung::Bestand(woanders), vorher);
        QCOMPARE(Testumgebung::Bestand(basis), sammlung);
        QCOMPARE(fake->korb->weggeworfen, geworfen);
        const Meldungsaufruf meldung = fake->meldungen->aufrufe.last();
        QCOMPARE(meldung.stil, 48);
        // Style 48, saying the partial copy was removed, and naming the trash only when an old
        // collection went there.
        QVERIFY(meldung.text.contains(QStringLiteral("wieder entfernt")));
        QCOMPARE(meldung.text.contains(QStringLiteral("Papierkorb")), !geworfen.isEmpty());
        QCOMPARE(f->Pfad(), qkd);
        QCOMPARE(f->windowTitle(), titel);
        QCOMPARE(einstellung(QStringLiteral("Pfad")), qkd);
    }

    void speichernUnterOhneOrdnerLegtNeuAn()
    {
        // A collection without folders is saved under a new name as a new one.
        QDir(daten(qkd) + QStringLiteral("Reisen")).removeRecursively();
        auto f = oeffnen();
        // Cancel the dialog; only its title is checked.
        fake->dialoge->antworten = {QString()};
        f->mspeichernunter_Click();
        // Without folders, the dialog has the title "Speichern" instead of "Speichern unter ...".
        QCOMPARE(fake->dialoge->aufrufe.last().titel, QStringLiteral("Speichern"));
    }

    // ------------------------------------------------------------ new

    void neueSammlungUeberVorhandener_data()
    {
        // The queued answers to the overwrite question, and whether the other collection ends up
        // replaced.
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<bool>("ersetzt");
        QTest::newRow("Ja") << QList<int>{Antwort::Ja} << true;
        QTest::newRow("Abbrechen") << QList<int>{Antwort::Abbrechen} << false;
        QTest::newRow("Nein, dann abgebrochen") << QList<int>{Antwort::Nein} << false;
    }
    void neueSammlungUeberVorhandener()
    {
        QFETCH(QList<int>, antworten);
        QFETCH(bool, ersetzt);
        const QString woanders = umgebung.neuer_Ordner(QStringLiteral("andere%1").arg(zaehler));
        const QString andere = anlegen(woanders, QStringLiteral("Andere"));
        const QString o = ordner(andere, QStringLiteral("Alt"));
        links(o, Zeile(QStringLiteral("u"), QStringLiteral("T")));
        auto f = oeffnen();
        const QString titel = f->windowTitle();
        const QStringList offen = Testumgebung::Bestand(basis);
        // The second, empty answer cancels the dialog that opens again after No.
        fake->dialoge->antworten = {andere, QString()};
        fake->meldungen->antworten = antworten;
        f->mnuFileNew_Click();
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("neue Linkdatenbank erstellen"));
        QCOMPARE(fake->meldungen->aufrufe[0].text,
                 QStringLiteral("Der Pfad existiert bereits,\r\nDie Linkdatenbank überschreiben?"));
        // Style 35, as for the overwrite question of save under.
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 35);
        // The open collection is never touched, whatever the answer.
        QCOMPARE(Testumgebung::Bestand(basis), offen);
        if (ersetzt) {
            // Yes: the old data folder and file go to the trash and an empty collection opens. Its
            // title has the form "CD Quellmark (path)", and its tree has one root without
            // children.
            QCOMPARE(fake->korb->weggeworfen, (QStringList{daten(andere).chopped(1), andere}));
            QCOMPARE(Testumgebung::Bestand(daten(andere)), QStringList());
            QCOMPARE(f->Pfad(), andere);
            QCOMPARE(f->windowTitle(), QStringLiteral("CD Quellmark (") + andere + QLatin1Char(')'));
            QCOMPARE(einstellung(QStringLiteral("Pfad")), andere);
            QCOMPARE(f->tvTreeView->topLevelItemCount(), 1);
            QCOMPARE(f->tvTreeView->topLevelItem(0)->childCount(), 0);
        } else {
            // No reopens the file dialog, which the queued empty answer cancels; Cancel ends at
            // once. Either way nothing is trashed and the window stays as it was.
            QCOMPARE(fake->dialoge->aufrufe.size(), antworten.first() == Antwort::Nein ? 2 : 1);
            QVERIFY(fake->korb->weggeworfen.isEmpty());
            QVERIFY(QFileInfo(o).isDir());
            QCOMPARE(f->Pfad(), qkd);
            QCOMPARE(f->windowTitle(), titel);
        }
    }

    void neuUeberVerwaisteDateiFragt()
    {
        // A collection file without its data folder is still a collection.
        auto f = oeffnen();
        const QString woanders = umgebung.neuer_Ordner(QStringLiteral("waise%1").arg(zaehler));
        // A collection file holding a stray key, with no data folder next to it.
        const QString waise = Testumgebung::datei_schreiben(woanders + QStringLiteral("/Waise.qkd"),
                                                            "[Ordner Einstellungen]\r\nEigen=1\r\n");
        fake->dialoge->antworten = {waise};
        fake->meldungen->antworten = {Antwort::Ja};
        f->mnuFileNew_Click();
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        // Only the file goes to the trash, since there is no data folder.
        QCOMPARE(fake->korb->weggeworfen, QStringList{waise});
        QCOMPARE(f->Pfad(), waise);
        // The new collection file is written afresh, without the old key.
        QVERIFY(!Testumgebung::datei_lesen(waise).contains("Eigen"));
    }

    // ------------------------------------------------------------ cancel

    void abbrechenAendertNichts_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("öffnen") << "oeffnen";
        QTest::newRow("neu") << "neu";
        QTest::newRow("speichern unter") << "unter";
    }
    void abbrechenAendertNichts()
    {
        QFETCH(QString, befehl);
        auto f = oeffnen();
        const QString titel = f->windowTitle();
        // Copies of all stored settings and of the whole test folder's listing, to show that
        // cancelling writes nothing anywhere.
        const auto einstellungen = fake->speicher->werte;
        const QStringList vorher = Testumgebung::Bestand(umgebung.pfad());
        // An empty answer cancels the dialog.
        fake->dialoge->antworten = {QString()};
        if (befehl == QLatin1String("oeffnen"))
            f->mnuFileOpen_Click();
        else if (befehl == QLatin1String("neu"))
            f->mnuFileNew_Click();
        else
            f->mspeichernunter_Click();
        // One dialog and no message; the window, the settings and the files are unchanged.
        QCOMPARE(fake->dialoge->aufrufe.size(), 1);
        QCOMPARE(f->Pfad(), qkd);
        QCOMPARE(f->windowTitle(), titel);
        QCOMPARE(fake->speicher->werte, einstellungen);
        QCOMPARE(Testumgebung::Bestand(umgebung.pfad()), vorher);
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
    }

    // ------------------------------------------------------------ open, reload

    void oeffnenLaedtDieGewaehlte()
    {
        const QString woanders = umgebung.neuer_Ordner(QStringLiteral("andere%1").arg(zaehler));
        const QString andere = anlegen(woanders, QStringLiteral("Andere"));
        // A folder that exists only in the other collection, which proves its tree is loaded.
        ordner(andere, QStringLiteral("Nur hier"));
        auto f = oeffnen();
        fake->dialoge->antworten = {andere};
        f->mnuFileOpen_Click();
        QCOMPARE(fake->dialoge->aufrufe.last().titel, QStringLiteral("Öffnen"));
        // Filter in the form description, bar, pattern.
        QCOMPARE(fake->dialoge->aufrufe.last().filter, QStringLiteral("Quellmark File(*.qkd)|*.qkd"));
        QCOMPARE(f->Pfad(), andere);
        QCOMPARE(f->windowTitle(), QStringLiteral("Quellmark - ") + andere);
        QCOMPARE(einstellung(QStringLiteral("Pfad")), andere);
        // letzter_CD_Pfad is the chosen file's folder plus a trailing slash.
        QCOMPARE(einstellung(QStringLiteral("letzter_CD_Pfad")), woanders + QLatin1Char('/'));
        QCOMPARE(f->tvTreeView->topLevelItem(0)->childCount(), 1);
        QCOMPARE(f->tvTreeView->topLevelItem(0)->child(0)->text(0), QStringLiteral("Nur hier"));
    }

    void dialogeOeffnenImAnwendungsordner()
    {
        // Queued first: starting with no collection opens a dialog at once, and this answer
        // cancels it.
        fake->dialoge->antworten = {QString()};
        auto f = Hauptfenster_oeffnen({});
        QCOMPARE(fake->dialoge->aufrufe.size(), 1);
        const QString start = fake->dialoge->aufrufe[0].startordner;
        // The start folder is what Spezialordner_Pfad gives for 26, and it must exist.
        QCOMPARE(start, Spezialordner_Pfad(26));
        QVERIFY(QFileInfo(start).isDir());
        // Once a collection was used, its folder.
        fake->speicher->schreiben(Sektion, QStringLiteral("letzter_CD_Pfad"), basis);
        fake->dialoge->antworten = {QString()};
        f->mnuFileOpen_Click();
        // The stored value is used as written.
        QCOMPARE(fake->dialoge->aufrufe.last().startordner, basis);
    }

    void neuLadenOhneSammlungMeldet()
    {
        // Cancel the startup dialog, so no collection is open.
        fake->dialoge->antworten = {QString()};
        auto f = Hauptfenster_oeffnen({});
        // Forget the startup messages, so only the reload's message is counted.
        fake->meldungen->aufrufe.clear();
        const QString titel = f->windowTitle();
        f->mAktualisieren_Click();
        // One message, of style 48, with this exact text and title; the path stays empty and the
        // title unchanged.
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].text,
                 QStringLiteral("Sie müssen zuerst über Speichern unter\r\neinene Zieldatei angeben"));
        QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Keinen Speicherpfad ausgewählt"));
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 48);
        QVERIFY(f->Pfad().isEmpty());
        QCOMPARE(f->windowTitle(), titel);
    }

    void neuLadenBehaeltDenOrdner()
    {
        auto f = oeffnen();
        // Select a nested folder, which the reload must select again.
        const QString o = daten(qkd) + QStringLiteral("Reisen/Italien/");
        waehlen(*f, o);
        // A folder made outside the program shows after the reload.
        ordner(qkd, QStringLiteral("Neu dazu"));
        f->mAktualisieren_Click();
        // The same folder is selected with its one link listed, and the root now has Reisen and
        // Neu dazu.
        QCOMPARE(f->aktueller_Ordner(), o);
        QCOMPARE(f->Linkliste.size(), 1);
        QCOMPARE(f->tvTreeView->topLevelItem(0)->childCount(), 2);
    }

    void tastaturNachNeuUndOeffnen_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("neu") << "neu";
        QTest::newRow("öffnen") << "oeffnen";
    }
    void tastaturNachNeuUndOeffnen()
    {
        // The dialogs of the command leave the activation on another window,
        // as a window manager that falls behind does: the menu keys only
        // work once the main window has it back.
        QFETCH(QString, befehl);
        const QString andere = anlegen(umgebung.neuer_Ordner(QStringLiteral("t%1").arg(zaehler)),
                                       QStringLiteral("Andere"));
        // Hauptfenster_zeigen puts the window on screen, unlike oeffnen, so activation can be
        // tested.
        auto f = Hauptfenster_zeigen({qkd});
        QVERIFY(f);
        // Another window takes the activation before the command runs.
        QWidget woanders;
        woanders.show();
        woanders.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&woanders, Wartezeit));
        if (befehl == QLatin1String("neu")) {
            // A new collection file beside the open one.
            fake->dialoge->antworten = {basis + QStringLiteral("/Neu.qkd")};
            f->mnuFileNew_Click();
        } else {
            fake->dialoge->antworten = {andere};
            f->mnuFileOpen_Click();
        }
        // Waits up to 30 seconds for the main window to be active again, then requires the tree
        // view to have the keyboard focus.
        QTRY_VERIFY_WITH_TIMEOUT(f->isActiveWindow(), 30000);
        QCOMPARE(QApplication::focusWidget(), f->tvTreeView);
    }
};

QTEST_MAIN(TestSammlungsbefehle)
#include "tst_sammlungsbefehle.moc"
