// The main window as the link store: what its operations leave in the
// folders' "Links.dat", and how it starts, lays out and keeps its settings.
#include "core/Dateioperationen.h"
#include "core/LinksDat.h"
#include "core/Sammlung.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmmain.h"
#include "platform/Twips.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include <optional>

using namespace Sammlungsbau;

// Tests the main window against a collection on disk. Before every test, init provides a fresh
// fake platform and collection. Each test opens a window on it and checks the bytes left in the
// folders' link files, the rows shown, the fake's message and dialogue calls, and the stored
// settings.
class TestFrmmain : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Rebuilt by init before every test so that queued answers, recorded calls and stored settings
    // never carry over from one test to the next; optional because it can only be constructed from
    // the environment there.
    std::optional<Fakeplattform> fake;
    // Path of the current test's collection file; the data folder and symbol folder used by the
    // tests are derived from it and change with every test.
    QString qkd;
    // Numbers the per-test folders s1, s2, … so that no test sees another's files;
    // ohneSammlungWirdEineAngelegt reuses the current value for its own folder name.
    int zaehler = 0;

    // Opens a main window with the current collection file as its only argument, as when the
    // program is started with a file.
    std::unique_ptr<frmmain> oeffnen() { return Hauptfenster_oeffnen({qkd}); }

    // Fails with the key as the message when the folder cannot be clicked. QVERIFY2 returns from
    // this helper only, so the calling test carries on, and its later checks report what followed.
    static void waehlen(frmmain &f, const QString &key)
    {
        QVERIFY2(Ordner_anklicken(f, key), qPrintable(key));
    }
    // Selects list rows by the titles they show.
    static void markieren(frmmain &f, const QStringList &titel)
    {
        // Only the selection changes, not the current index; tests that delete a single record or
        // ask for the selected record set the current index themselves.
        auto *sel = f.lvListView->selectionModel();
        sel->clearSelection();
        for (int r = 0; r < f.lvModell->rowCount(); ++r) {
            const QModelIndex i = f.lvModell->index(r, 0);
            // Matches on the displayed text of column 0, so every row with a listed title is
            // selected, duplicates included, and an empty list leaves nothing selected.
            if (titel.contains(i.data().toString()))
                sel->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Titles in the order the view's model holds them, which follows any sort applied to the
    // model.
    static QStringList gezeigt(frmmain &f)
    {
        QStringList t;
        for (int r = 0; r < f.lvModell->rowCount(); ++r)
            t << f.lvModell->index(r, 0).data().toString();
        return t;
    }

private slots:
    // Runs before each test: emplace destroys the previous fake before building the new one, and
    // anlegen gets a folder that no earlier test used.
    void init()
    {
        fake.emplace(umgebung);
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
    }

    // ------------------------------------------------------------ store

    void ersterLinkLegtDateiMitEinerZeileAn()
    {
        // ordner returns the folder path with a trailing slash, so appending "Links.dat" gives the
        // folder's file.
        const QString reisen = ordner(qkd, QStringLiteral("Reisen"));
        auto f = oeffnen();
        waehlen(*f, reisen);
        // The new folder has no records yet, so this link is its first.
        QCOMPARE(f->Linkliste.size(), 0);
        // The title and the info both contain a comma, to show that fields holding the separator
        // come back whole on reading.
        f->Hinzufügen(QStringLiteral("Rom, Italien"), QStringLiteral("http://rom.example/"),
                      QStringLiteral("Vorgabe"), QStringLiteral("Info, mit Komma"), 0,
                      QStringLiteral("24.12.2024"), QStringLiteral("18:30:00"));
        // With false, the file ends as its old bytes plus the new record, as the next test shows
        // against a file that already has two records.
        QVERIFY(f->lvSpeichern(false));
        QCOMPARE(links_lesen(reisen),
                 Zeile(QStringLiteral("http://rom.example/"), QStringLiteral("Rom, Italien"),
                       QStringLiteral("Vorgabe"), QStringLiteral("Info, mit Komma"),
                       QStringLiteral("24.12.2024"), QStringLiteral("18:30:00")));
        // Row keys are "k" followed by the record's position, here the first and only record.
        QCOMPARE(f->lvModell->index(0, 0).data(LinklistenModell::SchluesselRolle).toString(),
                 QStringLiteral("k0"));
        // The status text keeps a trailing space after the count.
        QCOMPARE(f->Statustext(1), QStringLiteral("Einträge: 1 "));
        // And it reads back the same.
        QVERIFY(f->lvLaden());
        QCOMPARE(f->Linkliste.size(), 1);
        QCOMPARE(f->Linkliste[0].Titel, QStringLiteral("Rom, Italien"));
        QCOMPARE(f->Linkliste[0].Info, QStringLiteral("Info, mit Komma"));
    }

    void hinzufuegenAppendsOnlyTheNewRecord()
    {
        const QString o = ordner(qkd, QStringLiteral("A"));
        // Two existing records, one with an umlaut; their bytes must survive the append unchanged.
        const QByteArray vorher = Zeile(QStringLiteral("u1"), QStringLiteral("T1"))
                                  + Zeile(QStringLiteral("u2"), QStringLiteral("Ä2"));
        links(o, vorher);
        auto f = oeffnen();
        waehlen(*f, o);
        // The stored record differs from the input: the double quotes in the title become single
        // quotes and the CR LF in the info becomes two spaces, as the expected line shows.
        f->Hinzufügen(QStringLiteral("Neu \"zitiert\""), QStringLiteral("u3"), QStringLiteral("Vorgabe"),
                      QStringLiteral("a\r\nb"), 0, QStringLiteral("01.01.2020"), QStringLiteral("00:00:01"));
        QVERIFY(f->lvSpeichern(false));
        QCOMPARE(links_lesen(o), vorher + Zeile(QStringLiteral("u3"), QStringLiteral("Neu 'zitiert'"),
                                                 QStringLiteral("Vorgabe"), QStringLiteral("a  b"),
                                                 QStringLiteral("01.01.2020"), QStringLiteral("00:00:01")));
        // The count covers the two old records and the new one.
        QCOMPARE(f->Statustext(1), QStringLiteral("Einträge: 3 "));
    }

    void hinzufuegenOhneDatumNimmtHeute()
    {
        const QString o = ordner(qkd, QStringLiteral("A"));
        auto f = oeffnen();
        waehlen(*f, o);
        // Date and time are left out, so the window fills them in itself.
        f->Hinzufügen(QStringLiteral("T"), QStringLiteral("u"), QStringLiteral("Vorgabe"), QString(), 0);
        // Only the date is compared exactly; the time is checked for its format alone, since its
        // seconds cannot be known beforehand.
        QCOMPARE(f->Linkliste[0].Datum, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(QTime::fromString(f->Linkliste[0].Zeit, QStringLiteral("HH:mm:ss")).isValid());
    }

    void loeschen_data()
    {
        QTest::addColumn<QStringList>("markiert");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QStringList>("bleibt");
        QTest::addColumn<bool>("dateiWeg");
        // Each row lists the titles to select, the queued answer to the question, the titles
        // expected afterwards, and whether the file should end up in the fake recycle bin.
        const QStringList alle{QStringLiteral("T0"), QStringLiteral("T1"), QStringLiteral("T2")};
        QTest::newRow("einer von dreien") << QStringList{QStringLiteral("T1")} << Antwort::Ja
                                          << QStringList{QStringLiteral("T0"), QStringLiteral("T2")} << false;
        QTest::newRow("zwei von dreien") << QStringList{QStringLiteral("T0"), QStringLiteral("T2")}
                                         << Antwort::Ja << QStringList{QStringLiteral("T1")} << false;
        // Deleting every record removes the file through the bin instead of leaving an empty file.
        QTest::newRow("alle") << alle << Antwort::Ja << QStringList{} << true;
        // Answering Nein keeps every record and the file's bytes.
        QTest::newRow("Nein geantwortet") << QStringList{QStringLiteral("T1")} << Antwort::Nein << alle << false;
        // With nothing selected, no question is asked, so the queued Ja stays unused and all rows
        // remain.
        QTest::newRow("nichts markiert") << QStringList{} << Antwort::Ja << alle << false;
    }
    void loeschen()
    {
        QFETCH(QStringList, markiert);
        QFETCH(int, antwort);
        QFETCH(QStringList, bleibt);
        QFETCH(bool, dateiWeg);
        const QString o = ordner(qkd, QStringLiteral("A"));
        QByteArray inhalt;
        // Records u0 to u2 carry titles T0 to T2, so each URL can be derived from its title.
        for (int i = 0; i < 3; ++i)
            inhalt += Zeile(QStringLiteral("u%1").arg(i), QStringLiteral("T%1").arg(i));
        links(o, inhalt);
        auto f = oeffnen();
        waehlen(*f, o);
        markieren(*f, markiert);
        // Queues one answer for the fake message box, to be taken by the confirmation question.
        fake->meldungen->antworten = {antwort};
        f->lvlöschen(false);
        QCOMPARE(gezeigt(*f), bleibt);
        if (dateiWeg) {
            QVERIFY(!QFile::exists(o + QStringLiteral("Links.dat")));
            QCOMPARE(fake->korb->weggeworfen, QStringList{o + QStringLiteral("Links.dat")});
        } else {
            QByteArray erwartet;
            // Rebuilds the expected bytes from the remaining titles: "T2" gives "u" plus "2", so
            // {T0, T2} expects Zeile(u0, T0) + Zeile(u2, T2), in their original order.
            for (const QString &t : bleibt)
                erwartet += Zeile(QStringLiteral("u") + t.mid(1), t);
            QCOMPARE(links_lesen(o), erwartet);
            // After a deletion the keys are numbered again from k0 without gaps, so they stay
            // equal to the record positions.
            for (int r = 0; r < f->lvModell->rowCount(); ++r)
                QCOMPARE(f->lvModell->index(r, 0).data(LinklistenModell::SchluesselRolle).toString(),
                         QStringLiteral("k%1").arg(r));
        }
        // The question is asked only when something is selected.
        QCOMPARE(fake->meldungen->aufrufe.size(), markiert.isEmpty() ? 0 : 1);
        if (!markiert.isEmpty())
            QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Wirklich Löschen"));
    }

    void loeschenNachSortierungTrifftDenRichtenDatensatz()
    {
        const QString o = ordner(qkd, QStringLiteral("A"));
        // The file order is C, A, B, so sorting in descending order moves B from the last record
        // to the middle row.
        links(o, Zeile(QStringLiteral("u-c"), QStringLiteral("C")) + Zeile(QStringLiteral("u-a"), QStringLiteral("A"))
                     + Zeile(QStringLiteral("u-b"), QStringLiteral("B")));
        auto f = oeffnen();
        waehlen(*f, o);
        f->lvModell->sort(0, Qt::DescendingOrder);
        QCOMPARE(gezeigt(*f), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
        // Row 1 shows "B", record 2 of the file.
        f->lvListView->selectionModel()->select(f->lvModell->index(1, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The current index is set as well, since this check relies on both the selection and the
        // current index to identify the record.
        f->lvListView->selectionModel()->setCurrentIndex(f->lvModell->index(1, 0), QItemSelectionModel::NoUpdate);
        // The result is the record's position in the file counted from zero (C 0, A 1, B 2), not
        // the view row 1. That is why the deletion below removes B and not A.
        QCOMPARE(f->ausgewaehlter_Datensatz(), 2);
        QVERIFY(f->lvlöschen(true));
        QCOMPARE(links_lesen(o), Zeile(QStringLiteral("u-c"), QStringLiteral("C")) + Zeile(QStringLiteral("u-a"), QStringLiteral("A")));
    }

    void einzelnerEintragNurWennMarkiert()
    {
        const QString o = ordner(qkd, QStringLiteral("A"));
        links(o, Zeile(QStringLiteral("u0"), QStringLiteral("T0")) + Zeile(QStringLiteral("u1"), QStringLiteral("T1")));
        auto f = oeffnen();
        waehlen(*f, o);
        f->lvListView->selectionModel()->clearSelection();
        // With nothing selected, nothing is deleted, whatever the current index holds.
        f->lvLöschen_ein_Eintrag(-1);
        QCOMPARE(f->Linkliste.size(), 2);
        markieren(*f, {QStringLiteral("T1")});
        // Row 1 is T1; selection and current index now point at the same row.
        f->lvListView->selectionModel()->setCurrentIndex(f->lvModell->index(1, 0), QItemSelectionModel::NoUpdate);
        f->lvLöschen_ein_Eintrag(-1);
        QCOMPARE(f->Linkliste.size(), 1);
        QCOMPARE(f->Linkliste[0].Titel, QStringLiteral("T0"));
    }

    // A failing recycle bin must leave both the file and the shown list as they were.
    void schreibfehlerLaesstDateiUndListe()
    {
        const QString o = ordner(qkd, QStringLiteral("A"));
        const QByteArray inhalt = Zeile(QStringLiteral("u0"), QStringLiteral("T0")) + Zeile(QStringLiteral("u1"), QStringLiteral("T1"));
        links(o, inhalt);
        auto f = oeffnen();
        waehlen(*f, o);
        // Makes the fake recycle bin fail; deleting both records would remove the whole file
        // through it.
        fake->korb->scheitern = true;
        markieren(*f, {QStringLiteral("T0"), QStringLiteral("T1")});
        // The failure shows in the return value and in a message, while the file's bytes and the
        // shown rows stay unchanged.
        QVERIFY(!f->lvlöschen(true));
        QCOMPARE(links_lesen(o), inhalt);
        QCOMPARE(gezeigt(*f), (QStringList{QStringLiteral("T0"), QStringLiteral("T1")}));
        QVERIFY(!fake->meldungen->aufrufe.isEmpty());
    }

    void verschieben_data()
    {
        QTest::addColumn<bool>("zielGesperrt");
        QTest::newRow("Ziel beschreibbar") << false;
        QTest::newRow("Ziel nicht beschreibbar") << true;
    }
    void verschieben()
    {
        QFETCH(bool, zielGesperrt);
        const QString a = ordner(qkd, QStringLiteral("A"));
        const QString b = ordner(qkd, QStringLiteral("B"));
        const QByteArray inhaltA = Zeile(QStringLiteral("u0"), QStringLiteral("T0"))
                                   + Zeile(QStringLiteral("u1"), QStringLiteral("T1"))
                                   + Zeile(QStringLiteral("u2"), QStringLiteral("T2"));
        const QByteArray inhaltB = Zeile(QStringLiteral("b0"), QStringLiteral("B0"));
        links(a, inhaltA);
        links(b, inhaltB);
        if (zielGesperrt) {
            // A folder in place of the target's file: nothing can be appended.
            QFile::remove(b + QStringLiteral("Links.dat"));
            QDir().mkpath(b + QStringLiteral("Links.dat"));
        }
        auto f = oeffnen();
        waehlen(*f, a);
        markieren(*f, {QStringLiteral("T0"), QStringLiteral("T2")});
        // T0 and T2 are moved, and T1 stays behind.
        const bool ok = f->lvVerschieben(b);
        if (zielGesperrt) {
            QVERIFY(!ok);
            QCOMPARE(links_lesen(a), inhaltA);
            QCOMPARE(gezeigt(*f).size(), 3);
            // Exactly one message reports the failed append, and the source is left untouched, so
            // no record is lost.
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        } else {
            QVERIFY(ok);
            QCOMPARE(links_lesen(a), Zeile(QStringLiteral("u1"), QStringLiteral("T1")));
            // The moved records are appended after the target's existing record, in their source
            // order.
            QCOMPARE(links_lesen(b), inhaltB + Zeile(QStringLiteral("u0"), QStringLiteral("T0"))
                                         + Zeile(QStringLiteral("u2"), QStringLiteral("T2")));
        }
    }

    void verschiebenInDenAktuellenOrdnerTutNichts()
    {
        const QString a = ordner(qkd, QStringLiteral("A"));
        const QByteArray inhalt = Zeile(QStringLiteral("u0"), QStringLiteral("T0"));
        links(a, inhalt);
        auto f = oeffnen();
        waehlen(*f, a);
        markieren(*f, {QStringLiteral("T0")});
        // The current folder is recognised both with and without its trailing slash.
        QVERIFY(!f->lvVerschieben(a));
        QVERIFY(!f->lvVerschieben(a.chopped(1)));
        QCOMPARE(links_lesen(a), inhalt);
        QCOMPARE(f->Linkliste.size(), 1);
    }

    // Rows: symbol folder present and file really missing; file present in a subfolder but with
    // different letter case; symbol folder itself absent.
    void symbolReparatur_data()
    {
        QTest::addColumn<bool>("symbolordnerDa");
        QTest::addColumn<bool>("dateiDa");
        QTest::addColumn<bool>("umgeschrieben");
        QTest::newRow("Datei fehlt wirklich") << true << false << true;
        QTest::newRow("Datei da, anders geschrieben") << true << true << false;
        QTest::newRow("Symbolordner fehlt") << false << false << false;
    }
    void symbolReparatur()
    {
        QFETCH(bool, symbolordnerDa);
        QFETCH(bool, dateiDa);
        QFETCH(bool, umgeschrieben);
        // The symbol folder lies beside the collection file, not inside the data folder.
        const QString symbole = QFileInfo(qkd).absolutePath() + QStringLiteral("/Symbole");
        if (!symbolordnerDa)
            QDir(symbole).removeRecursively();
        if (dateiDa) {
            QDir().mkpath(symbole + QStringLiteral("/sub"));
            QImage bild(16, 16, QImage::Format_ARGB32);
            bild.fill(Qt::red);
            // The file name differs only in letter case from the stored path, to check that the
            // lookup ignores case.
            QVERIFY(bild.save(symbole + QStringLiteral("/sub/Stern.png")));
        }
        const QString a = ordner(qkd, QStringLiteral("A"));
        // The record refers to its symbol by the number 9 and by a stored path written in capitals
        // with a backslash.
        const QByteArray inhalt = Zeile(QStringLiteral("u0"), QStringLiteral("T0"), QStringLiteral("Vorgabe"),
                                        QString(), QStringLiteral("01.02.2003"), QStringLiteral("04:05:06"), 9,
                                        QStringLiteral("SUB\\STERN.PNG"));
        links(a, inhalt);
        auto f = oeffnen();
        waehlen(*f, a);
        // Only when the symbol folder exists and the file is really missing is the record
        // rewritten, with the number and path of the expected line; merely selecting the folder
        // causes this.
        if (umgeschrieben) {
            QCOMPARE(links_lesen(a), Zeile(QStringLiteral("u0"), QStringLiteral("T0"), QStringLiteral("Vorgabe"),
                                           QString(), QStringLiteral("01.02.2003"), QStringLiteral("04:05:06"),
                                           3, QString()));
        } else {
            QCOMPARE(links_lesen(a), inhalt);
        }
        // A file that is found is registered under the stored path exactly as the record writes
        // it.
        if (dateiDa)
            QCOMPARE(Sammlung().ILSymbole.schluessel(f->Linkliste[0].Symbol), QStringLiteral("SUB\\STERN.PNG"));
    }

    void nurAnsehenSchreibtNichts()
    {
        const QString a = ordner(qkd, QStringLiteral("A"));
        const QString b = ordner(qkd, QStringLiteral("A/B"));
        // Windows-1252 with umlauts, and a line that is short.
        const QByteArray inhalt = Zeile(QStringLiteral("http://x/"), QStringLiteral("Grüße"))
                                  + QByteArray("\"nur\",\"zwei\"\r\n")
                                  + Zeile(QStringLiteral("http://y/"), QStringLiteral("Straße"));
        // The same bytes are written to a folder and to its subfolder, so switching between them
        // and back reads each again.
        links(a, inhalt);
        links(b, inhalt);
        const QDateTime vorher = QFileInfo(a + QStringLiteral("Links.dat")).lastModified();
        auto f = oeffnen();
        waehlen(*f, a);
        // The short line with only two fields shows its second field as the title.
        QCOMPARE(gezeigt(*f), (QStringList{QStringLiteral("Grüße"), QStringLiteral("zwei"), QStringLiteral("Straße")}));
        waehlen(*f, b);
        waehlen(*f, a);
        // Closing writes the settings; the collection file then has only the byte length of the
        // folder-settings section, so no link data went into it.
        f->close();
        QCOMPARE(links_lesen(a), inhalt);
        QCOMPARE(links_lesen(b), inhalt);
        // The modification time is compared too, since a rewrite with identical bytes would still
        // change it.
        QCOMPARE(QFileInfo(a + QStringLiteral("Links.dat")).lastModified(), vorher);
        QCOMPARE(QFileInfo(qkd).size(), qint64(QByteArray("[Ordner Einstellungen]\r\nHot Tracking=1\r\n").size()));
    }

    void lvLadenMitPfadLaesstListeUndStatus()
    {
        const QString a = ordner(qkd, QStringLiteral("A"));
        const QString b = ordner(qkd, QStringLiteral("B"));
        links(a, Zeile(QStringLiteral("u0"), QStringLiteral("T0")));
        links(b, Zeile(QStringLiteral("b0"), QStringLiteral("B0")) + Zeile(QStringLiteral("b1"), QStringLiteral("B1")));
        auto f = oeffnen();
        waehlen(*f, a);
        const QString status = f->Statustext(1);
        // Loading another folder's file by path fills the record list with B's two records, but
        // leaves the view's model empty and the status text as it was for A.
        QVERIFY(f->lvLaden(LinksDat::Datei_zu_Ordner(b)));
        QCOMPARE(f->Linkliste.size(), 2);
        QCOMPARE(f->lvModell->rowCount(), 0);
        QCOMPARE(f->Statustext(1), status);
        // The records in memory are B's: a rewrite must not land in A.
        QVERIFY(!f->lvSpeichern(true));
        // A's file still holds its one record after the refused rewrite.
        QCOMPARE(links_lesen(a), Zeile(QStringLiteral("u0"), QStringLiteral("T0")));
    }

    void listeFolgtJederAuswahl()
    {
        const QString a = ordner(qkd, QStringLiteral("A"));
        const QString b = ordner(qkd, QStringLiteral("B"));
        links(a, Zeile(QStringLiteral("u0"), QStringLiteral("A0")));
        links(b, Zeile(QStringLiteral("b0"), QStringLiteral("B0")));
        auto f = oeffnen();
        // The window must be shown so that key presses and visual item rectangles work on the
        // tree.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        waehlen(*f, a);
        QCOMPARE(gezeigt(*f), QStringList{QStringLiteral("A0")});
        // By key: one row down.
        f->tvTreeView->setFocus();
        // A and B are siblings in sorted order, so one step down moves from A to B.
        QTest::keyClick(f->tvTreeView, Qt::Key_Down);
        QCOMPARE(f->aktueller_Ordner(), b);
        QCOMPARE(gezeigt(*f), QStringList{QStringLiteral("B0")});
        // By mouse.
        QTreeWidgetItem *ka = f->tvTreeView->currentItem()->parent()->child(0);
        QTest::mouseClick(f->tvTreeView->viewport(), Qt::LeftButton, {},
                          f->tvTreeView->visualItemRect(ka).center());
        QCOMPARE(f->aktueller_Ordner(), a);
        QCOMPARE(gezeigt(*f), QStringList{QStringLiteral("A0")});
    }

    void unlesbareDateiWirdNichtUeberschrieben()
    {
        const QString a = ordner(qkd, QStringLiteral("A"));
        // A folder where the file should be: it exists and cannot be read.
        QDir().mkpath(a + QStringLiteral("Links.dat"));
        // The folder gets content so that its survival can be checked at the end.
        Testumgebung::datei_schreiben(a + QStringLiteral("Links.dat/inhalt"), "wichtig");
        auto f = oeffnen();
        waehlen(*f, a);
        QCOMPARE(f->Linkliste.size(), 0);
        // The failed read leaves the list empty and is reported with a message.
        QVERIFY(!fake->meldungen->aufrufe.isEmpty());
        f->Hinzufügen(QStringLiteral("neu"), QStringLiteral("u"), QStringLiteral("Vorgabe"), QString(), 0);
        // Neither rewrite nor append writes anything, so the directory named like the file and its
        // content survive.
        QVERIFY(!f->lvSpeichern(true));
        QVERIFY(!f->lvSpeichern(false));
        QVERIFY(QFileInfo(a + QStringLiteral("Links.dat")).isDir());
        QCOMPARE(Testumgebung::datei_lesen(a + QStringLiteral("Links.dat/inhalt")), QByteArray("wichtig"));
    }

    void ersterDatensatzOhneTitelIstEinLink()
    {
        const QString a = ordner(qkd, QStringLiteral("A"));
        // A first record whose title is empty.
        const QByteArray ohneTitel = Zeile(QStringLiteral("http://ohne-titel/"), QString());
        links(a, ohneTitel + Zeile(QStringLiteral("u1"), QStringLiteral("T1")));
        auto f = oeffnen();
        waehlen(*f, a);
        QCOMPARE(f->Linkliste.size(), 2);
        // It still counts as an entry, so the count is 2.
        QCOMPARE(f->Statustext(1), QStringLiteral("Einträge: 2 "));
        f->Hinzufügen(QStringLiteral("T2"), QStringLiteral("u2"), QStringLiteral("Vorgabe"), QString(), 0,
                      QStringLiteral("01.02.2003"), QStringLiteral("04:05:06"));
        QVERIFY(f->lvSpeichern(false));
        markieren(*f, {QStringLiteral("T1")});
        QVERIFY(f->lvlöschen(true));
        // The untitled record survives both an append and the deletion of T1.
        QCOMPARE(links_lesen(a), ohneTitel + Zeile(QStringLiteral("u2"), QStringLiteral("T2")));
    }

    void verschiebenVerstecktesZielWirdErkannt_data()
    {
        QTest::addColumn<QString>("ziel");
        // a ends with a slash, so "%A%./" becomes the folder followed by "./".
        QTest::newRow("derselbe Ordner mit Punkt") << QStringLiteral("%A%./");
        QTest::newRow("derselbe Ordner über Umweg") << QStringLiteral("%A%../A/");
        QTest::newRow("ausserhalb der Sammlung") << QStringLiteral("%A%../../../");
    }
    void verschiebenVerstecktesZielWirdErkannt()
    {
        QFETCH(QString, ziel);
        const QString a = ordner(qkd, QStringLiteral("A"));
        const QByteArray inhalt = Zeile(QStringLiteral("u0"), QStringLiteral("T0"));
        links(a, inhalt);
        auto f = oeffnen();
        waehlen(*f, a);
        markieren(*f, {QStringLiteral("T0")});
        // Each disguised target is rejected and nothing changes, neither the file nor the record
        // list.
        QVERIFY(!f->lvVerschieben(QString(ziel).replace(QStringLiteral("%A%"), a)));
        QCOMPARE(links_lesen(a), inhalt);
        QCOMPARE(f->Linkliste.size(), 1);
    }

    // ------------------------------------------------------------ tree

    void baumSortiertUndLaedtVoraus()
    {
        // The folders are created out of order and with mixed case, to check the sort.
        ordner(qkd, QStringLiteral("b"));
        ordner(qkd, QStringLiteral("A/x/tief"));
        ordner(qkd, QStringLiteral("c"));
        auto f = oeffnen();
        QTreeWidgetItem *wurzel = f->tvTreeView->topLevelItem(0);
        // The root shows a fixed label, while its key is the data folder.
        QCOMPARE(wurzel->text(0), QStringLiteral("Bookmarks"));
        QCOMPARE(wurzel->data(0, Knotenrolle::Schluessel).toString(), daten(qkd));
        QStringList namen;
        for (int i = 0; i < wurzel->childCount(); ++i)
            namen << wurzel->child(i)->text(0);
        // The order ignores letter case: A, b, c.
        QCOMPARE(namen, (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
        // One level ahead: A's child x is there, x's child "tief" not yet.
        QTreeWidgetItem *a = wurzel->child(0);
        QCOMPARE(a->childCount(), 1);
        QCOMPARE(a->child(0)->childCount(), 0);
        // Expanding A loads the children of A's children.
        a->setExpanded(true);
        QCOMPARE(a->child(0)->childCount(), 1);
        a->setExpanded(false);
        // Collapsing and expanding again does not add the children a second time.
        a->setExpanded(true);
        QCOMPARE(a->child(0)->childCount(), 1);
    }

    // After a reload (OK in the settings dialog, for one) the folder that
    // was selected is selected again with its links, wherever the new tree
    // puts it; a folder that is gone leaves the root.
    void aktualisierenFindetDenOrdnerWieder_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("erwartet");  // below the data folder
        QTest::addColumn<QStringList>("titel");
        const QStringList cTitel{QStringLiteral("Cäsar")};
        // Expanding A adds rows above C, and creating A0 puts a new folder before C; in the last
        // row C itself is removed, leaving the root.
        QTest::newRow("Ordner darüber aufgeklappt") << QStringLiteral("aufklappen") << QStringLiteral("C/") << cTitel;
        QTest::newRow("Ordner darüber angelegt") << QStringLiteral("anlegen") << QStringLiteral("C/") << cTitel;
        QTest::newRow("Ordner selbst entfernt") << QStringLiteral("entfernen") << QString() << QStringList{};
    }
    void aktualisierenFindetDenOrdnerWieder()
    {
        QFETCH(QString, aenderung);
        QFETCH(QString, erwartet);
        QFETCH(QStringList, titel);
        const QString a = ordner(qkd, QStringLiteral("A"));
        ordner(qkd, QStringLiteral("A/X/Y"));
        ordner(qkd, QStringLiteral("B"));
        const QString c = ordner(qkd, QStringLiteral("C"));
        ordner(qkd, QStringLiteral("D"));
        links(c, Zeile(QStringLiteral("http://c.example/"), QStringLiteral("Cäsar")));
        auto f = oeffnen();
        waehlen(*f, c);
        if (aenderung == QLatin1String("aufklappen"))
            Ordnerknoten(*f, a)->setExpanded(true);
        else if (aenderung == QLatin1String("anlegen"))
            ordner(qkd, QStringLiteral("A0"));
        else
            QVERIFY(QDir(c).removeRecursively());
        // Aktualisieren rebuilds the tree and must select the same folder again by its path.
        f->Aktualisieren();
        // For the removed folder erwartet is empty, so the data folder itself, the root, is
        // expected.
        QCOMPARE(f->aktueller_Ordner(), daten(qkd) + erwartet);
        QCOMPARE(gezeigt(*f), titel);
    }

    void schriftenAusDerSammlung_data()
    {
        QTest::addColumn<QByteArray>("einstellungen");
        QTest::addColumn<QColor>("listenfarbe");
        QTest::addColumn<bool>("baumFett");
        // Without stored settings, the list's colour is the application's text colour.
        QTest::newRow("keine Schrift gespeichert") << QByteArray() << QColor() << false;
        // A collection file holding a list colour plus a colour and bold for the tree.
        QTest::newRow("Farbe und fett")
            << QByteArray("[Link Einstellungen]\r\nSchriftfarbe=255\r\n"
                          "[Ordner Einstellungen]\r\nHot Tracking=1\r\nFett=True\r\nSchriftfarbe=65280\r\n")
            << QColor(255, 0, 0) << true;
    }
    void schriftenAusDerSammlung()
    {
        QFETCH(QByteArray, einstellungen);
        QFETCH(QColor, listenfarbe);
        QFETCH(bool, baumFett);
        // An empty row writes nothing, so the file keeps what anlegen put there.
        if (!einstellungen.isEmpty())
            Testumgebung::datei_schreiben(qkd, einstellungen);
        // Read before opening, so that any change the window makes to the application palette
        // would show.
        const QColor baumVorher = QApplication::palette().color(QPalette::Active, QPalette::Text);
        auto f = oeffnen();
        const QColor erwartet = listenfarbe.isValid()
            ? listenfarbe : QApplication::palette().color(QPalette::Active, QPalette::Text);
        // Loading runs while the window is disabled: the list must still get
        // its active colour, not the disabled grey.
        QCOMPARE(f->lvListView->palette().color(QPalette::Active, QPalette::Text), erwartet);
        // The inactive colour is checked too, so the list shows the stored colour whether or not
        // the window has focus.
        QCOMPARE(f->lvListView->palette().color(QPalette::Inactive, QPalette::Text), erwartet);
        QCOMPARE(f->tvTreeView->font().bold(), baumFett);
        // The tree keeps its colour whatever the file says.
        QCOMPARE(f->tvTreeView->palette().color(QPalette::Active, QPalette::Text), baumVorher);
    }

    // ------------------------------------------------------------ start

    void kommandozeile_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("geoeffnet");
        // %1 is replaced with the collection path, so this row passes the path wrapped in double
        // quotes.
        QTest::newRow("in Anführungszeichen") << QStringLiteral("\"%1\"") << true;
        // UPPER marks this row for the code below, which passes a copy whose extension is written
        // in capitals instead.
        QTest::newRow("Endung gross") << QStringLiteral("%1UPPER") << false;
        QTest::newRow("fehlt") << QStringLiteral("%1.fehlt.qkd") << false;
    }
    void kommandozeile()
    {
        QFETCH(QString, argument);
        QFETCH(bool, geoeffnet);
        QString arg = argument.arg(qkd);
        if (arg.endsWith(QLatin1String("UPPER"))) {
            // chopped(4) drops ".qkd" before the extension in capitals is added.
            const QString gross = qkd.chopped(4) + QStringLiteral(".QKD");
            QFile::copy(qkd, gross);
            arg = gross;
        }
        fake->dialoge->antworten = {QString()};  // the new-collection dialog is cancelled
        auto f = Hauptfenster_oeffnen({arg});
        if (geoeffnet) {
            QCOMPARE(f->Pfad(), qkd);
            // A successful start stores the path and the folder it lies in, with a trailing slash.
            QCOMPARE(fake->speicher->lesen(QStringLiteral("Settings"), QStringLiteral("Pfad"), QString()), qkd);
            QCOMPARE(fake->speicher->lesen(QStringLiteral("Settings"), QStringLiteral("letzter_CD_Pfad"), QString()),
                     QFileInfo(qkd).absolutePath() + QLatin1Char('/'));
            // The title is the fixed prefix followed by the full path.
            QCOMPARE(f->windowTitle(), QStringLiteral("Quellmark - ") + qkd);
            QVERIFY(fake->dialoge->aufrufe.isEmpty());
        } else {
            QVERIFY(f->Pfad().isEmpty());
            // A rejected argument leads to exactly one dialogue, titled "Speichern", for a new
            // collection; its empty answer leaves the window without a path.
            QCOMPARE(fake->dialoge->aufrufe.size(), 1);
            QCOMPARE(fake->dialoge->aufrufe[0].titel, QStringLiteral("Speichern"));
        }
    }

    void relativerPfadWirdAbsolut()
    {
        const QString alt = QDir::currentPath();
        // The bare file name only has meaning against the collection's folder as the working
        // directory.
        QDir::setCurrent(QFileInfo(qkd).absolutePath());
        auto f = Hauptfenster_oeffnen({QFileInfo(qkd).fileName()});
        // Restored before any comparison, since a failing QCOMPARE returns at once and would leave
        // the working directory changed for later tests.
        QDir::setCurrent(alt);
        // Both the reported and the stored path are absolute.
        QCOMPARE(f->Pfad(), qkd);
        QCOMPARE(fake->speicher->lesen(QStringLiteral("Settings"), QStringLiteral("Pfad"), QString()), qkd);
    }

    void ohneSammlungWirdEineAngelegt()
    {
        const QString neu = umgebung.neuer_Ordner(QStringLiteral("neu%1").arg(zaehler)) + QStringLiteral("/Meine.qkd");
        // The dialogue answers with the path of the new collection file.
        fake->dialoge->antworten = {neu};
        auto f = Hauptfenster_oeffnen({});
        QCOMPARE(f->Pfad(), neu);
        // chopped(4) strips ".qkd": the data folder has the file's name without the extension, and
        // a Symbole folder is created beside it.
        QVERIFY(QFileInfo(neu.chopped(4)).isDir());
        QVERIFY(QFileInfo(QFileInfo(neu).absolutePath() + QStringLiteral("/Symbole")).isDir());
        QCOMPARE(f->tvTreeView->topLevelItem(0)->text(0), QStringLiteral("Bookmarks"));
        QCOMPARE(fake->speicher->lesen(QStringLiteral("Settings"), QStringLiteral("Pfad"), QString()), neu);
    }

    void eingebauteBrowser_data()
    {
        QTest::addColumn<QString>("bezeichnungen");
        QTest::addColumn<QString>("pfade");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<QString>("gewaehlt");
        // The two standard entries always come after any stored browsers.
        const QString std = QStringLiteral("mit Std. Browser öffnen");
        const QString nstd = QStringLiteral("mit Std. Br. in neuen F. öffnen");
        QTest::newRow("erster Start") << QString() << QString() << QStringList{std, nstd} << std;
        // The lists end with '|', so "Opera|" holds one name and one path.
        QTest::newRow("ohne eingebaute") << QStringLiteral("Opera|") << QStringLiteral("/usr/bin/opera|")
                                         << QStringList{QStringLiteral("Opera"), std, nstd} << std;
        // Two names but only one path: only as many browsers as both lists cover are taken, here A
        // alone.
        QTest::newRow("ungleich lang") << QStringLiteral("A|B|") << QStringLiteral("/a|")
                                       << QStringList{QStringLiteral("A"), std, nstd} << std;
        // A stored index of 1 selects B; without it the first standard entry is selected.
        QTest::newRow("gespeicherte Wahl") << QStringLiteral("A|B|") << QStringLiteral("/a|/b|")
                                           << QStringList{QStringLiteral("A"), QStringLiteral("B"), std, nstd}
                                           << QStringLiteral("B");
    }
    void eingebauteBrowser()
    {
        QFETCH(QString, bezeichnungen);
        QFETCH(QString, pfade);
        QFETCH(QStringList, erwartet);
        QFETCH(QString, gewaehlt);
        if (!bezeichnungen.isEmpty()) {
            fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe1"), bezeichnungen);
            fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe2"), pfade);
        }
        if (gewaehlt == QLatin1String("B"))
            fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe_select"), QStringLiteral("1"));
        auto f = oeffnen();
        QStringList namen;
        for (const Browsereintrag &b : f->Browserliste)
            namen << b.Bezeichnung;
        QCOMPARE(namen, erwartet);
        QCOMPARE(f->Combo1->count(), erwartet.size());
        QCOMPARE(f->Combo1->currentText(), gewaehlt);
        // Paths are read without their separator.
        if (bezeichnungen == QLatin1String("A|B|"))
            QCOMPARE(f->Browserliste[0].Pfad, QStringLiteral("/a"));
    }

    void einstellungenUeberstehenNeustart()
    {
        // A nested folder, so the restored selection must be found below Reisen.
        const QString o = ordner(qkd, QStringLiteral("Reisen/Italien"));
        {
            // The inner block destroys the first window before the second opens, so all its
            // settings are written first.
            auto f = oeffnen();
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
            waehlen(*f, o);
            f->InfoLeiste[3]->trigger();  // hide "Datum"
            f->mnuViewToolbar->trigger(); // hide the toolbar
            // A splitter position in twips; SizeControls takes it by reference and may clamp it.
            double x = 2500;
            f->SizeControls(x);
            // Closing stores the settings that are read back below.
            f->close();
        }
        // The view flags are stored as a single string of 0 and 1 characters.
        QCOMPARE(fake->speicher->lesen(QStringLiteral("Settings"), QStringLiteral("CheckBoxWert"), QString()),
                 QStringLiteral("1101101"));
        QCOMPARE(fake->speicher->lesen(QStringLiteral("Settings"), QStringLiteral("aktuellerOrdner"), QString()), o);
        auto f = oeffnen();
        QCOMPARE(f->aktueller_Ordner(), o);
        QVERIFY(!f->InfoLeiste[3]->isChecked());
        QVERIFY(!f->mnuViewToolbar->isChecked());
        // The position comes back exactly as it was set, 2500.
        QCOMPARE(f->Splitterposition(), 2500.0);
    }

    void checkBoxWertNullenIstEinWert()
    {
        // All zeros is a stored value, not a missing one: every flag is off, including the toolbar
        // and the status bar.
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("CheckBoxWert"), QStringLiteral("0000000"));
        auto f = oeffnen();
        for (int i = 1; i <= 5; ++i)
            QVERIFY(!f->InfoLeiste[i]->isChecked());
        QVERIFY(!f->mnuViewToolbar->isChecked());
        QVERIFY(!f->mnuViewStatusBar->isChecked());
    }

    // "ALT Drag" is 0 or 1; anything else keeps the Alt rule on.
    void altDragGelesen_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("0") << QStringLiteral("0") << 0;
        QTest::newRow("1") << QStringLiteral("1") << 1;
        QTest::newRow("256") << QStringLiteral("256") << 1;
        QTest::newRow("2") << QStringLiteral("2") << 1;
        QTest::newRow("-1") << QStringLiteral("-1") << 1;
        QTest::newRow("Text") << QStringLiteral("ja") << 1;
    }
    void altDragGelesen()
    {
        QFETCH(QString, gespeichert);
        QFETCH(int, erwartet);
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("ALT Drag"), gespeichert);
        auto f = oeffnen();
        // ALTDrag is 0 only for the stored text "0".
        QCOMPARE(int(f->ALTDrag), erwartet);
    }

    void fensterplatzierung_data()
    {
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<int>("links");
        QTest::addColumn<bool>("maximiert");
        // Rows: closed minimised, closed maximised, and placed far off every screen; the stored
        // width and height are in twips.
        QTest::newRow("minimiert geschlossen") << QStringLiteral("1") << 300 << false;
        QTest::newRow("maximiert geschlossen") << QStringLiteral("2") << 300 << true;
        QTest::newRow("ausserhalb jedes Bildschirms") << QStringLiteral("0") << 9000000 << false;
    }
    void fensterplatzierung()
    {
        QFETCH(QString, zustand);
        QFETCH(int, links);
        QFETCH(bool, maximiert);
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("WindowsState"), zustand);
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("MainLeft"), QString::number(links));
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("MainTop"), QStringLiteral("300"));
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("MainWidth"), QStringLiteral("9000"));
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("MainHeight"), QStringLiteral("6000"));
        auto f = oeffnen();
        // A window closed minimised opens in normal state, never minimised.
        QVERIFY(!f->isMinimized());
        QCOMPARE(f->isMaximized(), maximiert);
        const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
        // Whatever left edge is stored, at least part of the frame lies on the primary screen's
        // available area.
        QVERIFY(bildschirm.intersects(f->frameGeometry()));
    }

    void maximiertGeschlossenSpeichertDieNormalePlatzierung()
    {
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        // Sets a normal size whose stored width can be predicted.
        f->setGeometry(40, 50, 700, 450);
        // QM_TRY waits for the resize to take effect.
        QM_TRY_COMPARE(f->width(), 700);
        // Taken before maximising; after maximising, the stored width must still be this normal
        // width.
        const auto normal = f->Normalplatzierung();
        f->showMaximized();
        QM_TRY_VERIFY(f->isMaximized());
        f->close();
        // "2" records that the window was maximised when it was closed.
        QCOMPARE(fake->speicher->lesen(QStringLiteral("Settings"), QStringLiteral("WindowsState"), QString()),
                 QStringLiteral("2"));
        QCOMPARE(fake->speicher->lesen(QStringLiteral("Settings"), QStringLiteral("MainWidth"), QString()),
                 QString::number(normal[2]));
        // The stored width is 700 pixels converted to twips and rounded, not the maximised width.
        QCOMPARE(normal[2], qRound(Twips::von_Pixel_X(700)));
    }

    void browserwahlBleibtOhneSymbolleiste()
    {
        // This stored value hides the toolbar, as the first check confirms.
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("CheckBoxWert"), QStringLiteral("1111101"));
        auto f = oeffnen();
        QVERIFY(!f->tbToolBar->isVisibleTo(f.get()));
        // The browser selection stays visible, so a browser can still be chosen without the
        // toolbar.
        QVERIFY(f->Browserleiste->isVisibleTo(f.get()));
    }

    // ------------------------------------------------------------ layout

    void splitter_data()
    {
        QTest::addColumn<double>("fensterTwips");
        QTest::addColumn<double>("gezogen");
        QTest::addColumn<double>("baum");
        // In a window 9000 twips wide, positions stay between 1500 and 7500 (9000 minus 1500): 200
        // gives 1500 and 8800 gives 7500.
        QTest::newRow("zu weit links") << 9000.0 << 200.0 << 1500.0;
        // A window 2800 wide has its right limit at 1300, which is below 1500; the dragged 2000
        // ends at 1300, so the right limit wins there.
        QTest::newRow("schmales Fenster") << 2800.0 << 2000.0 << 1300.0;
        QTest::newRow("zu weit rechts") << 9000.0 << 8800.0 << 7500.0;
        QTest::newRow("mittig") << 9000.0 << 4000.0 << 4000.0;
    }
    void splitter()
    {
        QFETCH(double, fensterTwips);
        QFETCH(double, gezogen);
        QFETCH(double, baum);
        // Splitter_begrenzen is static, so no window is needed for these rows.
        QCOMPARE(frmmain::Splitter_begrenzen(gezogen, fensterTwips), baum);
    }

    void splitterLegtDieFlaechenAus()
    {
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        // The frame width in twips, the same width Splitter_begrenzen is given.
        const double breite = Twips::von_Pixel_X(f->frameGeometry().width());
        double x = 200;
        // x comes back clamped, as the next check compares.
        f->SizeControls(x);
        QCOMPARE(x, frmmain::Splitter_begrenzen(200, breite));
        QCOMPARE(f->tvTreeView->width(), Twips::zu_Pixel_X(x));
        // The list starts 40 twips to the right of the tree and leaves 140 twips of the width
        // unused: with breite 9000 and x 1500, it starts at 1540 and is 7360 wide.
        QCOMPARE(f->lvListView->x(), Twips::zu_Pixel_X(x + 40));
        QCOMPARE(f->lvListView->width(), Twips::zu_Pixel_X(breite - (x + 140)));
        // A drag on the splitter moves the panes only when it ends.
        const QPoint start(f->imgSplitter->width() / 2, 10);
        QTest::mousePress(f->imgSplitter, Qt::LeftButton, {}, start);
        // Built by hand so that the move carries the held left button.
        QMouseEvent bewegt(QEvent::MouseMove, QPointF(start + QPoint(60, 0)),
                           f->imgSplitter->mapToGlobal(QPointF(start + QPoint(60, 0))),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->imgSplitter, &bewegt);
        // During the drag only picSplitter shows the new place, while the tree keeps its width.
        QVERIFY(f->picSplitter->isVisible());
        QCOMPARE(f->tvTreeView->width(), Twips::zu_Pixel_X(x));
        QTest::mouseRelease(f->imgSplitter, Qt::LeftButton, {}, start + QPoint(60, 0));
        // Releasing hides it and applies the 60-pixel move.
        QVERIFY(!f->picSplitter->isVisible());
        // The tree must be more than 40 pixels wider, leaving room for rounding through twips.
        QVERIFY(f->tvTreeView->width() > Twips::zu_Pixel_X(x) + 40);
    }

    void titelOhneSymbolleisteObenBuendig()
    {
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        // While the toolbar is shown, the titles sit below it.
        QVERIFY(f->lblTitle[0]->y() > 0);
        f->mnuViewToolbar->trigger();
        QCOMPARE(f->lblTitle[0]->y(), 0);
        QCOMPARE(f->lblTitle[1]->y(), 0);
        // Tree and list start at the same height.
        QCOMPARE(f->tvTreeView->y(), f->lvListView->y());
        const int unten = f->tvTreeView->geometry().bottom();
        // The toggle must let the tree reach lower once the status bar's space is freed; QM_TRY
        // waits for the layout to catch up.
        f->mnuViewStatusBar->trigger();
        QM_TRY_VERIFY(f->tvTreeView->geometry().bottom() > unten);
    }
};

// QTEST_MAIN builds the application object and runs each private slot, with init before each one;
// the moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFrmmain)
#include "tst_frmmain.moc"
