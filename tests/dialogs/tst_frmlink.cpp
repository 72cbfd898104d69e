// The link dialog: what adding, changing and moving a link leaves in the
// folders' "Links.dat", what it refuses, and how the main window looks when
// it closes.
#include "core/LinksDat.h"
#include "core/Sammlung.h"
#include "dialogs/Standarddialoge.h"
#include "dialogs/frmLink.h"
#include "dialogs/frmOrdner.h"
#include "mainwindow/Baumhelfer.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Fehlender_Symbolname.h"
#include "support/Hauptfenster.h"
#include "support/Knopfwahl.h"
#include "support/Sammlungsbau.h"
#include "support/Symbolbild.h"
#include "support/Testserver.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <optional>

using namespace Sammlungsbau;

namespace {

// The browser text of a link that uses the default browser. browserfeld shows it is also the first
// entry of the browser box.
const QString Vorgabe = QStringLiteral("Vorgabe");
// The window title that every refused input carries.
const QString Eingabefehler = QStringLiteral("Eingabefehler");

// New records carry the date and time of writing: today's are replaced by
// fixed marks, so whole files can be compared byte for byte.
QByteArray heute_markiert(const QByteArray &datei)
{
    // Dates in records are written as dd.MM.yyyy. Only a record dated today and followed by an
    // hh:mm:ss time is rewritten, so older fixed dates stay unchanged.
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QString t = QString::fromLatin1(datei);
    // The date is escaped so that its dots match only dots, not any character.
    t.replace(QRegularExpression(QStringLiteral("\"%1\",\"\\d\\d:\\d\\d:\\d\\d\"")
                                     .arg(QRegularExpression::escape(heute))),
              QStringLiteral("\"HEUTE\",\"JETZT\""));
    // Latin-1 maps each byte to one character and back. The round trip therefore leaves every byte
    // outside the replaced marks unchanged.
    return t.toLatin1();
}

// Builds the expected record of a link written during the test, with the marks heute_markiert puts
// in, so it can be compared with a marked file. Symbol 0 with an empty name is the default icon,
// as symbolWaehlen stores it.
QByteArray neu(const QString &url, const QString &titel, const QString &browser = Vorgabe,
               const QString &info = QString(), int symbol = 0, const QString &name = QString())
{
    return Zeile(url, titel, browser, info, QStringLiteral("HEUTE"), QStringLiteral("JETZT"), symbol, name);
}

// Three fixed records in the shape Zeile writes them. Only y has an information text.
QByteArray x() { return Zeile(QStringLiteral("http://x.example/"), QStringLiteral("X")); }
QByteArray y() { return Zeile(QStringLiteral("http://y.example/"), QStringLiteral("Y"), Vorgabe, QStringLiteral("Info Y")); }
QByteArray z() { return Zeile(QStringLiteral("http://z.example/"), QStringLiteral("Z")); }

}  // namespace

// Each test gets a fresh collection with the folders A and B, and opens a main window only if it
// calls oeffnen. cleanup removes the dialog singleton and the main window, so no state carries
// over to the next test.
class TestFrmLink : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Rebuilt in init for every test, so recorded messages, browser queries and launches start
    // empty.
    std::optional<Fakeplattform> fake;
    std::unique_ptr<frmmain> haupt;
    QString qkd;
    // Folder paths from ordner. They are joined directly with "Links.dat", so they end in a
    // separator.
    QString A;
    QString B;
    // The collection's icon folder, with a trailing slash so that relative names can be appended.
    QString symbole;
    // Numbers each test's root folder (s1, s2, ...), so no test sees files another one left.
    int zaehler = 0;

    void oeffnen() { haupt = Hauptfenster_oeffnen({qkd}); }
    void waehlen(const QString &ordner, int datensatz = -1)
    {
        // A failed QVERIFY returns only from this helper, not from the calling test, so later
        // checks of that test still run. A record of -1 leaves the selection as loading the folder
        // left it.
        QVERIFY(haupt->Ordner_auswaehlen(ordner));
        if (datensatz >= 0)
            haupt->Datensatz_auswaehlen(datensatz);
    }

    // As the main window prepares the dialog for a new link.
    frmLink &zum_Hinzufuegen() { return Standarddialoge::Link_zum_Hinzufuegen(Linkvorgabe{}); }
    // As the main window prepares it for the selected link.
    frmLink &zum_Aendern()
    {
        // Every caller selects a record first, so a dialog for changing is expected here.
        frmLink *f = Standarddialoge::Link_zum_Aendern();
        Q_ASSERT(f);
        return *f;
    }
    // What the folder picker leaves behind when the user chose a folder.
    void Ordner_gewaehlt(frmLink &f, const QString &ordner)
    {
        // Stands in for the folder picker. The choice lands in the main window's current folder,
        // which the dialog then reads, so the main window moves as well.
        QVERIFY(haupt->Ordner_auswaehlen(ordner));
        f.Zielordner_uebernehmen();
    }
    QString letzte_Meldung() const
    {
        // Empty when no message was shown. Used in QVERIFY2 so that a failing check prints the
        // unexpected message.
        return fake->meldungen->aufrufe.isEmpty() ? QString() : fake->meldungen->aufrufe.last().text;
    }
    static void weg()
    {
        // Processes pending deleteLater requests. QPointers to a dialog that closed itself become
        // null only after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        // Runs before every test row, so even data-driven rows start with untouched folders.
        fake.emplace(umgebung);
        const QString wurzel = umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler));
        qkd = anlegen(wurzel);
        symbole = wurzel + QStringLiteral("/Symbole/");
        A = ordner(qkd, QStringLiteral("A"));
        B = ordner(qkd, QStringLiteral("B"));
    }
    void cleanup()
    {
        // Deleting the singleton makes the next Instanz build a dialog with default fields.
        if (frmLink::vorhanden())
            delete &frmLink::Instanz();
        haupt.reset();
        // Anything the main window or dialog scheduled for deletion goes now, not in the next
        // test.
        weg();
    }

    // ------------------------------------------------------------ adding

    void hinzufuegen_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("meldung");  // "" = written
        // Compared as exact text, including the CR LF line break.
        const QString doppelterTitel = QStringLiteral(
            "Der Titel existiert bereits in diesem Ordner.\r\nBitte geben Sie einen anderen ein.");
        const QString doppelteUrl =
            QStringLiteral("Die Angegebene Url ist bereits in diesem Ordner eingetragen");
        QTest::newRow("neuer Link") << QStringLiteral("Rom, Süd") << QStringLiteral("http://rom.example/")
                                    << QStringLiteral("mit Info") << QString();
        QTest::newRow("Titel schon im Ordner")
            << QStringLiteral("Y") << QStringLiteral("http://neu.example/") << QString() << doppelterTitel;
        QTest::newRow("Url schon im Ordner (andere Schreibung)")
            << QStringLiteral("Neu") << QStringLiteral("HTTP://Y.EXAMPLE/") << QString() << doppelteUrl;
        // An empty title with a duplicate address reports the address. The duplicate test
        // therefore runs before the empty-title test.
        QTest::newRow("leerer Titel und doppelte Url")
            << QString() << QStringLiteral("http://x.example/") << QString() << doppelteUrl;
        QTest::newRow("leerer Titel") << QString() << QStringLiteral("http://neu.example/") << QString()
                                      << QStringLiteral("Sie müssen einen Titel eingeben!");
        QTest::newRow("leere Url") << QStringLiteral("Neu") << QString() << QString()
                                   << QStringLiteral("Sie müssen eine Url eingeben!");
        // The message for quotes in the title names only the address and the title. Quotes in the
        // information get a message that also names the information.
        QTest::newRow("Anführungszeichen im Titel")
            << QStringLiteral("Ein \"Zitat\"") << QStringLiteral("http://neu.example/") << QString()
            << QStringLiteral("In der Url oder dem Titel dürfen keine\r\nAnführungszeichen vorhanden sein!");
        QTest::newRow("Anführungszeichen in der Information")
            << QStringLiteral("Neu") << QStringLiteral("http://neu.example/") << QStringLiteral("sagt \"hallo\"")
            << QStringLiteral("In der Url, dem Titel oder der Information dürfen keine\r\n"
                              "Anführungszeichen vorhanden sein!");
    }
    void hinzufuegen()
    {
        QFETCH(QString, titel);
        QFETCH(QString, url);
        QFETCH(QString, info);
        QFETCH(QString, meldung);
        // A holds x and y before each row.
        const QByteArray vorher = x() + y();
        links(A, vorher);
        oeffnen();
        waehlen(A);
        frmLink &f = zum_Hinzufuegen();
        // Pasted text is not filtered as typed text is: the apply checks it.
        f.txtTitel->setText(titel);
        f.txtUrl->setText(url);
        f.txtInfo->setText(info);
        // Watches the dialog object itself, which a successful OK schedules for deletion.
        QPointer<frmLink> dialog(&f);
        // The click handler is called directly. No event loop or visible window is needed.
        f.cmdOK_Click();
        if (meldung.isEmpty()) {
            // The new record is appended after the two that were there, written with today's date
            // and time.
            QCOMPARE(heute_markiert(links_lesen(A)), vorher + neu(url, titel, Vorgabe, info));
            QVERIFY2(fake->meldungen->aufrufe.isEmpty(), qPrintable(letzte_Meldung()));
            // The new link is the one selected, and the status bar tells of it.
            QCOMPARE(haupt->markierte_Datensaetze(), QList<int>{2});
            QVERIFY(haupt->Statustext(5).startsWith(QStringLiteral("Url Info: ") + info.left(5)));
            // vorhanden is false as soon as OK succeeds, but the object itself disappears only
            // once weg runs the deferred deletes.
            QVERIFY(!frmLink::vorhanden());
            weg();
            QVERIFY(dialog.isNull());
        } else {
            QCOMPARE(links_lesen(A), vorher);
            // Exactly one message with style 48 and the input-error title. Nothing is written, and
            // the list keeps its two records.
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
            QCOMPARE(letzte_Meldung(), meldung);
            QCOMPARE(fake->meldungen->aufrufe.last().stil, 48);
            QCOMPARE(fake->meldungen->aufrufe.last().titel, Eingabefehler);
            // The dialog stays open with the input as it was.
            QVERIFY(f.LinkFehler);
            QVERIFY(frmLink::vorhanden());
            QCOMPARE(f.txtTitel->text(), titel);
            QCOMPARE(haupt->Linkliste.size(), 2);
        }
    }

    void hinzufuegenInEinenAnderenOrdner()
    {
        // A has x and B has z, so the titles X and Z each exist in only one folder.
        links(A, x());
        links(B, z());
        oeffnen();
        waehlen(A, 0);
        frmLink &f = zum_Hinzufuegen();
        f.txtTitel->setText(QStringLiteral("Neu"));
        f.txtUrl->setText(QStringLiteral("http://neu.example/"));
        Ordner_gewaehlt(f, B);
        // Once the target changes, the label shows the target folder's name.
        QCOMPARE(f.lblOrdner->text(), QStringLiteral("B"));
        // The duplicate test runs on the target: a title only the first
        // folder has is fine, one of the target is not.
        f.txtTitel->setText(QStringLiteral("Z"));
        // Z exists in B, the target, so the apply is refused.
        f.cmdÜbernehmen_Click();
        QVERIFY(f.LinkFehler);
        f.txtTitel->setText(QStringLiteral("X"));
        // X exists only in A, the starting folder, so B accepts it.
        f.cmdÜbernehmen_Click();
        QVERIFY(!f.LinkFehler);
        QCOMPARE(links_lesen(A), x());
        QCOMPARE(heute_markiert(links_lesen(B)), z() + neu(QStringLiteral("http://neu.example/"), QStringLiteral("X")));
        // Applied: the same link cannot go in twice by pressing again.
        QVERIFY(!f.cmdUebernehmen->isEnabled());
        // OK after an apply with no change since writes nothing more: B's file below matches the
        // one above.
        f.cmdOK_Click();
        QVERIFY(!frmLink::vorhanden());
        QCOMPARE(heute_markiert(links_lesen(B)), z() + neu(QStringLiteral("http://neu.example/"), QStringLiteral("X")));
        // The main window stays on the target folder after OK.
        QCOMPARE(haupt->aktueller_Ordner(), B);
    }

    void hinzufuegenSchreibfehler()
    {
        links(A, x());
        oeffnen();
        // B is selected but has no Links.dat yet, so the write is the first one.
        waehlen(B);
        frmLink &f = zum_Hinzufuegen();
        // The folder's file cannot be written: it is a folder itself.
        QVERIFY(QDir().mkpath(B + QStringLiteral("Links.dat")));
        f.txtTitel->setText(QStringLiteral("Neu"));
        f.txtUrl->setText(QStringLiteral("http://neu.example/"));
        f.cmdOK_Click();
        // Only the fact that some message appears is checked, not its text.
        QVERIFY(!fake->meldungen->aufrufe.isEmpty());
        QVERIFY(f.LinkFehler);
        QVERIFY(frmLink::vorhanden());
        // The failed write left the directory in place.
        QVERIFY(QFileInfo(B + QStringLiteral("Links.dat")).isDir());
        // No record shows that is not in the file.
        QCOMPARE(haupt->Linkliste.size(), 0);
        // The apply button stays enabled, so the user can try again once the problem is gone.
        QVERIFY(f.cmdUebernehmen->isEnabled());
    }

    // After an apply in add mode, an apply under the same title and address
    // brings the link just written up to date; another title or address, or
    // another folder, adds a link of its own, checked for duplicates against
    // the target folder with the first link in it.
    void hinzufuegenUebernehmenUndWeiter_data()
    {
        // 0 info, 1 browser, 2 icon, 3 folder, 4 title, 5 address, 6 title and
        // address, 7 title and address of a link already there
        QTest::addColumn<int>("aenderung");
        // With true the change is sent with OK; otherwise with a second apply. Both are expected
        // to give the same files.
        QTest::addColumn<bool>("mitOK");     // else a second apply
        QTest::addColumn<QString>("meldung");  // refusal expected, "" = none
        QTest::addColumn<QByteArray>("inA");
        QTest::addColumn<QByteArray>("inB");
        const QString url = QStringLiteral("http://neu.example/");
        const QString url2 = QStringLiteral("http://neu2.example/");
        const QString std = QStringLiteral("mit Std. Browser öffnen");
        const QString titelDoppelt = QStringLiteral("Der Titel existiert bereits in diesem Ordner.\r\n"
                                                    "Bitte geben Sie einen anderen ein.");
        const QString urlDoppelt = QStringLiteral("Die Angegebene Url ist bereits in diesem Ordner eingetragen");
        // The record the first apply writes. Rows where the second action is refused, or adds
        // elsewhere, expect it unchanged.
        const QByteArray erst = neu(url, QStringLiteral("Neu"), Vorgabe, QStringLiteral("Info 1"));
        for (const bool ok : {true, false}) {
            const char *wie = ok ? "OK" : "Übernehmen";
            // Same title and address as the first apply, so the record is rewritten in place with
            // the new information.
            QTest::addRow("Information, %s", wie) << 0 << ok << QString()
                << x() + neu(url, QStringLiteral("Neu"), Vorgabe, QStringLiteral("Info 2")) << z();
            QTest::addRow("Browser, %s", wie) << 1 << ok << QString()
                << x() + neu(url, QStringLiteral("Neu"), std, QStringLiteral("Info 1")) << z();
            // "SYMBOL" is a placeholder. The icon's index is known only after the test has loaded
            // the icon, so the body builds the expected line.
            QTest::addRow("Symbol, %s", wie) << 2 << ok << QString() << QByteArray("SYMBOL") << z();
            // In add mode another folder adds a copy there, and the first link stays in A.
            QTest::addRow("anderer Ordner, %s", wie) << 3 << ok << QString() << x() + erst << z() + erst;
            // Only the title changes, so the address still matches the first link in A and is
            // refused. The next row is the reverse and refuses the title.
            QTest::addRow("nur Titel, %s", wie) << 4 << ok << urlDoppelt << x() + erst << z();
            QTest::addRow("nur Url, %s", wie) << 5 << ok << titelDoppelt << x() + erst << z();
            // With both changed, a second link is appended behind the first, keeping "Info 1".
            QTest::addRow("Titel und Url, %s", wie) << 6 << ok << QString()
                << x() + erst + neu(url2, QStringLiteral("Neu 2"), Vorgabe, QStringLiteral("Info 1")) << z();
            // The title and address of x clash on both counts. The title message wins, as the
            // title test runs first.
            QTest::addRow("Titel und Url eines anderen Links, %s", wie) << 7 << ok << titelDoppelt
                << x() + erst << z();
        }
    }
    void hinzufuegenUebernehmenUndWeiter()
    {
        QFETCH(int, aenderung);
        QFETCH(bool, mitOK);
        QFETCH(QString, meldung);
        QFETCH(QByteArray, inA);
        QFETCH(QByteArray, inB);
        // An icon file Sub/stern.ico, which case 2 chooses by the key "SUB\\STERN.ICO".
        QVERIFY(QDir().mkpath(symbole + QStringLiteral("Sub")));
        Testumgebung::datei_schreiben(symbole + QStringLiteral("Sub/stern.ico"), Symbolbild(Qt::red));
        links(A, x());
        links(B, z());
        oeffnen();
        waehlen(A, 0);
        frmLink &f = zum_Hinzufuegen();
        f.txtTitel->setText(QStringLiteral("Neu"));
        f.txtUrl->setText(QStringLiteral("http://neu.example/"));
        f.txtInfo->setText(QStringLiteral("Info 1"));
        // The first apply, which writes the record and disables the apply button until something
        // changes.
        f.cmdÜbernehmen_Click();
        QVERIFY(!f.LinkFehler);
        QCOMPARE(heute_markiert(links_lesen(A)),
                 x() + neu(QStringLiteral("http://neu.example/"), QStringLiteral("Neu"), Vorgabe, QStringLiteral("Info 1")));
        QVERIFY(!f.cmdUebernehmen->isEnabled());

        switch (aenderung) {
        case 0: f.txtInfo->setText(QStringLiteral("Info 2")); break;
        case 1: f.cmbBrowser->setCurrentIndex(1); break;
        case 2: f.Symbol_uebernehmen(QStringLiteral("SUB\\STERN.ICO")); break;
        case 3: Ordner_gewaehlt(f, B); break;
        case 4: f.txtTitel->setText(QStringLiteral("Neu 2")); break;
        case 5: f.txtUrl->setText(QStringLiteral("http://neu2.example/")); break;
        case 6:
            f.txtTitel->setText(QStringLiteral("Neu 2"));
            f.txtUrl->setText(QStringLiteral("http://neu2.example/"));
            break;
        case 7:
            f.txtTitel->setText(QStringLiteral("X"));
            f.txtUrl->setText(QStringLiteral("http://x.example/"));
            break;
        }
        // Each change in the switch, including a folder choice, enables the apply button again.
        QVERIFY(f.cmdUebernehmen->isEnabled());
        if (mitOK)
            f.cmdOK_Click();
        else
            f.cmdÜbernehmen_Click();
        if (meldung.isEmpty()) {
            QVERIFY2(fake->meldungen->aufrufe.isEmpty(), qPrintable(letzte_Meldung()));
            if (mitOK) {
                QVERIFY(!frmLink::vorhanden());
            } else {
                QVERIFY(!f.LinkFehler);
                QVERIFY(!f.cmdUebernehmen->isEnabled());
            }
        } else {
            // Refused: the dialog stays open with the input, ready to apply.
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
            QCOMPARE(fake->meldungen->aufrufe.last().titel, Eingabefehler);
            QCOMPARE(letzte_Meldung(), meldung);
            QVERIFY(frmLink::vorhanden());
            QVERIFY(f.LinkFehler);
            QVERIFY(f.cmdUebernehmen->isEnabled());
        }
        if (inA == "SYMBOL") {
            // The icon is in the shared list once Symbol_uebernehmen has taken it. The record
            // stores both this index and the key.
            const int bild = Sammlung().ILSymbole.index(QStringLiteral("SUB\\STERN.ICO"));
            QVERIFY(bild > 3);
            inA = x() + neu(QStringLiteral("http://neu.example/"), QStringLiteral("Neu"), Vorgabe,
                            QStringLiteral("Info 1"), bild, QStringLiteral("SUB\\STERN.ICO"));
        }
        QCOMPARE(heute_markiert(links_lesen(A)), inA);
        QCOMPARE(heute_markiert(links_lesen(B)), inB);
    }

    // ------------------------------------------------------------ changing in place

    void aendernImOrdner_data()
    {
        QTest::addColumn<bool>("sortiert");
        QTest::addColumn<bool>("umweg");  // picker went to B and back before the apply
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("info");
        QTest::addColumn<int>("browser");  // index in the box; -1 = unchanged
        QTest::addColumn<QByteArray>("nachher");
        const QString std = QStringLiteral("mit Std. Browser öffnen");
        QTest::newRow("nichts geändert: neue Zeit")
            << false << false << QStringLiteral("Y") << QStringLiteral("Info Y") << -1
            << x() + neu(QStringLiteral("http://y.example/"), QStringLiteral("Y"), Vorgabe, QStringLiteral("Info Y")) + z();
        QTest::newRow("Titel eines anderen Links")
            << false << false << QStringLiteral("Z") << QStringLiteral("Info Y") << -1
            << x() + neu(QStringLiteral("http://y.example/"), QStringLiteral("Z"), Vorgabe, QStringLiteral("Info Y")) + z();
        QTest::newRow("Information und Browser")
            << false << false << QStringLiteral("Y") << QStringLiteral("neu, mit Komma") << 1
            << x() + neu(QStringLiteral("http://y.example/"), QStringLiteral("Y"), std, QStringLiteral("neu, mit Komma")) + z();
        QTest::newRow("nach Sortieren der Liste")
            << true << false << QStringLiteral("Y2") << QStringLiteral("Info Y") << -1
            << x() + neu(QStringLiteral("http://y.example/"), QStringLiteral("Y2"), Vorgabe, QStringLiteral("Info Y")) + z();
        QTest::newRow("Ordnerwahl hin und zurück")
            << false << true << QStringLiteral("Y2") << QStringLiteral("Info Y") << -1
            << x() + neu(QStringLiteral("http://y.example/"), QStringLiteral("Y2"), Vorgabe, QStringLiteral("Info Y")) + z();
        QTest::newRow("sortiert und Ordnerwahl hin und zurück")
            << true << true << QStringLiteral("Y2") << QStringLiteral("Info Y") << -1
            << x() + neu(QStringLiteral("http://y.example/"), QStringLiteral("Y2"), Vorgabe, QStringLiteral("Info Y")) + z();
    }
    void aendernImOrdner()
    {
        QFETCH(bool, sortiert);
        QFETCH(bool, umweg);
        QFETCH(QString, titel);
        QFETCH(QString, info);
        QFETCH(int, browser);
        QFETCH(QByteArray, nachher);
        // A holds x, y, z and B holds z. B is compared raw below to show it is never touched.
        links(A, x() + y() + z());
        links(B, z());
        oeffnen();
        waehlen(A);
        if (sortiert) {
            // Sorting changes only the row order in the view, not the order of the records in the
            // file.
            haupt->lvModell->sort(0, Qt::DescendingOrder);
            // Row 1 of "Z, Y, X" is record 1, but row 0 is record 2.
            QCOMPARE(haupt->lvModell->Datensatz(0), 2);
        }
        // Selects by record number, so y is chosen however the rows are sorted.
        haupt->Datensatz_auswaehlen(1);
        frmLink &f = zum_Aendern();
        // In change mode the apply button is hidden; OK is the only way to write.
        QVERIFY(!f.cmdUebernehmen->isVisible());
        if (umweg) {
            Ordner_gewaehlt(f, B);
            Ordner_gewaehlt(f, A);
            // The reloaded list has some other row selected now.
            QVERIFY(haupt->ausgewaehlter_Datensatz() != 1);
        }
        f.txtTitel->setText(titel);
        f.txtInfo->setText(info);
        if (browser >= 0)
            f.cmbBrowser->setCurrentIndex(browser);
        // OK rewrites record 1 in place. With no change, only the time differs, which is why the
        // first row's expectation carries new marks.
        f.cmdOK_Click();
        QVERIFY2(fake->meldungen->aufrufe.isEmpty(), qPrintable(letzte_Meldung()));
        QVERIFY(!frmLink::vorhanden());
        QCOMPARE(heute_markiert(links_lesen(A)), nachher);
        QCOMPARE(links_lesen(B), z());
        QCOMPARE(haupt->aktueller_Ordner(), A);
        // The main window's list holds the new title at the same index.
        QCOMPARE(haupt->Linkliste.at(1).Titel, titel);
    }

    void aendernSchreibfehler()
    {
        links(A, x() + y());
        oeffnen();
        waehlen(A, 1);
        frmLink &f = zum_Aendern();
        // The file turns into something that cannot be rewritten.
        QVERIFY(QFile::remove(A + QStringLiteral("Links.dat")));
        QVERIFY(QDir().mkpath(A + QStringLiteral("Links.dat")));
        f.txtTitel->setText(QStringLiteral("Y2"));
        f.cmdOK_Click();
        QVERIFY(!fake->meldungen->aufrufe.isEmpty());
        QVERIFY(f.LinkFehler);
        QVERIFY(frmLink::vorhanden());
        // The list keeps what it had.
        QCOMPARE(haupt->Linkliste.at(1).Titel, QStringLiteral("Y"));
    }

    // Enter in the three text fields applies and keeps the dialog open; after
    // an apply every field counts as a change again.
    void enterUndWeitereAenderungen_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("aenderung");  // 0 info, 1 browser, 2 icon, 3 title, 4 url
        QTest::addColumn<QByteArray>("zweite");
        const QByteArray erste = neu(QStringLiteral("http://y.example/"), QStringLiteral("Y"), Vorgabe, QStringLiteral("Info 1"));
        QTest::newRow("Information") << QStringLiteral("txtInfo") << 0
            << neu(QStringLiteral("http://y.example/"), QStringLiteral("Y"), Vorgabe, QStringLiteral("Info 2"));
        QTest::newRow("Browser") << QStringLiteral("txtTitel") << 1
            << neu(QStringLiteral("http://y.example/"), QStringLiteral("Y"), QStringLiteral("mit Std. Browser öffnen"),
                   QStringLiteral("Info 1"));
        QTest::newRow("Symbol") << QStringLiteral("txtUrl") << 2 << QByteArray("SYMBOL");
        QTest::newRow("Titel") << QStringLiteral("txtInfo") << 3
            << neu(QStringLiteral("http://y.example/"), QStringLiteral("Y2"), Vorgabe, QStringLiteral("Info 1"));
        QTest::newRow("Url") << QStringLiteral("txtInfo") << 4
            << neu(QStringLiteral("http://y2.example/"), QStringLiteral("Y"), Vorgabe, QStringLiteral("Info 1"));
    }
    void enterUndWeitereAenderungen()
    {
        QFETCH(QString, feld);
        QFETCH(int, aenderung);
        QFETCH(QByteArray, zweite);
        QVERIFY(QDir().mkpath(symbole + QStringLiteral("Sub")));
        Testumgebung::datei_schreiben(symbole + QStringLiteral("Sub/stern.ico"), Symbolbild(Qt::red));
        links(A, x() + y());
        oeffnen();
        waehlen(A, 1);
        frmLink &f = zum_Aendern();
        // Found by object name, so each row chooses the field in which Enter is pressed.
        auto *e = f.findChild<QLineEdit *>(feld);
        QVERIFY(e);
        f.txtInfo->setText(QStringLiteral("Info 1"));
        // Enter applies and keeps the dialog open. The first write happens here, because the
        // information differs from the record.
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(frmLink::vorhanden());
        QVERIFY2(fake->meldungen->aufrufe.isEmpty(), qPrintable(letzte_Meldung()));
        const QByteArray nachErstem = heute_markiert(links_lesen(A));
        QCOMPARE(nachErstem, x() + neu(QStringLiteral("http://y.example/"), QStringLiteral("Y"), Vorgabe, QStringLiteral("Info 1")));
        // Nothing changed since: Enter and OK write nothing.
        QVERIFY(!f.cmdUebernehmen->isEnabled());
        // Compared raw, not marked, so even a rewrite that changed only the time would show.
        const QByteArray roh = links_lesen(A);
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(links_lesen(A), roh);

        switch (aenderung) {
        case 0: f.txtInfo->setText(QStringLiteral("Info 2")); break;
        case 1: f.cmbBrowser->setCurrentIndex(1); break;
        case 2: f.Symbol_uebernehmen(QStringLiteral("SUB\\STERN.ICO")); break;
        case 3: f.txtTitel->setText(QStringLiteral("Y2")); break;
        case 4: f.txtUrl->setText(QStringLiteral("http://y2.example/")); break;
        }
        // Any single change enables the apply button again, and OK writes it.
        QVERIFY(f.cmdUebernehmen->isEnabled());
        f.cmdOK_Click();
        QVERIFY(!frmLink::vorhanden());
        // The placeholder is replaced with the record under the chosen icon, using the index it
        // got in the shared list.
        if (zweite == "SYMBOL") {
            const int bild = Sammlung().ILSymbole.index(QStringLiteral("SUB\\STERN.ICO"));
            QVERIFY(bild > 3);
            zweite = neu(QStringLiteral("http://y.example/"), QStringLiteral("Y"), Vorgabe, QStringLiteral("Info 1"),
                         bild, QStringLiteral("SUB\\STERN.ICO"));
        }
        QCOMPARE(heute_markiert(links_lesen(A)), x() + zweite);
    }

    // ------------------------------------------------------------ moving

    void verschieben_data()
    {
        QTest::addColumn<QByteArray>("quelle");
        QTest::addColumn<int>("datensatz");
        QTest::addColumn<QByteArray>("ziel");
        QTest::addColumn<QByteArray>("quelleNachher");  // "<fehlt>": file gone
        // With an empty ziel, B has no file before the move.
        QTest::newRow("in einen leeren Ordner") << x() + y() + z() << 1 << QByteArray() << x() + z();
        QTest::newRow("in einen Ordner mit Links") << x() + y() << 1 << z() << x();
        // Moving a folder's only link deletes its file, shown by "<fehlt>".
        QTest::newRow("der letzte Link des Ordners") << y() << 0 << z() << QByteArray("<fehlt>");
    }
    void verschieben()
    {
        QFETCH(QByteArray, quelle);
        QFETCH(int, datensatz);
        QFETCH(QByteArray, ziel);
        QFETCH(QByteArray, quelleNachher);
        links(A, quelle);
        // The target file is written only when the row has content for it.
        if (!ziel.isEmpty())
            links(B, ziel);
        oeffnen();
        waehlen(A, datensatz);
        frmLink &f = zum_Aendern();
        Ordner_gewaehlt(f, B);
        // Zielordner reports the folder from the picker, not the starting folder.
        QCOMPARE(f.Zielordner(), B);
        f.txtInfo->setText(QStringLiteral("verschoben"));
        // Apply in change mode with another target moves the record: out of A, appended to B with
        // the new information and a new time.
        f.cmdÜbernehmen_Click();
        QVERIFY2(fake->meldungen->aufrufe.isEmpty(), qPrintable(letzte_Meldung()));
        QVERIFY(!f.LinkFehler);
        const QByteArray verschoben =
            neu(QStringLiteral("http://y.example/"), QStringLiteral("Y"), Vorgabe, QStringLiteral("verschoben"));
        // A is compared raw, so records left in the source keep their old dates and times.
        QCOMPARE(links_lesen(A), quelleNachher);
        QCOMPARE(heute_markiert(links_lesen(B)), ziel + verschoben);
        // The main window shows the target with the moved link selected.
        QCOMPARE(haupt->aktueller_Ordner(), B);
        // The selected record in the main window is the moved link, found by its address.
        QCOMPARE(haupt->Linkliste.at(haupt->ausgewaehlter_Datensatz()).Url, QStringLiteral("http://y.example/"));
        // The moved link is now the dialog's link: another apply changes it
        // in its new folder and deletes nothing anywhere.
        QCOMPARE(f.Startordner(), B);
        f.txtTitel->setText(QStringLiteral("Y2"));
        // Enter in the title field applies; the link now lives in B.
        QTest::keyClick(f.txtTitel, Qt::Key_Return);
        QVERIFY2(fake->meldungen->aufrufe.isEmpty(), qPrintable(letzte_Meldung()));
        QCOMPARE(links_lesen(A), quelleNachher);
        QCOMPARE(heute_markiert(links_lesen(B)),
                 ziel + neu(QStringLiteral("http://y.example/"), QStringLiteral("Y2"), Vorgabe, QStringLiteral("verschoben")));
        // OK after a move leaves the main window on the new folder.
        f.cmdOK_Click();
        QVERIFY(!frmLink::vorhanden());
        QCOMPARE(haupt->aktueller_Ordner(), B);
    }

    void verschiebenZielNichtBeschreibbar()
    {
        const QByteArray quelle = x() + y() + z();
        links(A, quelle);
        oeffnen();
        waehlen(A, 1);
        frmLink &f = zum_Aendern();
        // B's file is a directory, so the move cannot write its target.
        QVERIFY(QDir().mkpath(B + QStringLiteral("Links.dat")));
        Ordner_gewaehlt(f, B);
        f.txtInfo->setText(QStringLiteral("verschoben"));
        f.cmdOK_Click();
        QVERIFY(!fake->meldungen->aufrufe.isEmpty());
        QVERIFY(f.LinkFehler);
        QVERIFY(frmLink::vorhanden());
        // The source stays as it was: a failed move removes nothing from A.
        QCOMPARE(links_lesen(A), quelle);
        QVERIFY(QFileInfo(B + QStringLiteral("Links.dat")).isDir());
        // The directory stays empty: no file was created inside it.
        QVERIFY(QDir(B + QStringLiteral("Links.dat")).isEmpty());
        // Cancel then puts the main window back on the link as it was.
        f.cmdabbrechen_Click();
        QCOMPARE(haupt->aktueller_Ordner(), A);
        // Record 1 of A is selected again, as it was before the folder choice.
        QCOMPARE(haupt->ausgewaehlter_Datensatz(), 1);
        QCOMPARE(links_lesen(A), quelle);
    }

    // ------------------------------------------------------------ closing

    void schliessenNachOrdnerwahl_data()
    {
        QTest::addColumn<int>("weg");            // 0 Abbrechen, 1 Esc, 2 close box
        QTest::addColumn<bool>("aendernModus");
        QTest::addColumn<bool>("linkEntfernt");  // the link left the file meanwhile
        QTest::newRow("Abbrechen, Ändern") << 0 << true << false;
        QTest::newRow("Esc, Ändern") << 1 << true << false;
        QTest::newRow("Schließfeld, Ändern") << 2 << true << false;
        QTest::newRow("Abbrechen, Hinzufügen") << 0 << false << false;
        // The link is removed from A's file while the dialog is open, before it is closed.
        QTest::newRow("Abbrechen, Link inzwischen fort") << 0 << true << true;
    }
    void schliessenNachOrdnerwahl()
    {
        QFETCH(int, weg);
        QFETCH(bool, aendernModus);
        QFETCH(bool, linkEntfernt);
        links(A, x() + y() + z());
        links(B, z());
        oeffnen();
        waehlen(A, 1);
        // Add mode also starts from y selected, so the restored selection can be compared.
        frmLink &f = aendernModus ? zum_Aendern() : zum_Hinzufuegen();
        Ordner_gewaehlt(f, B);
        // The folder choice has moved the main window to B before the dialog is closed.
        QCOMPARE(haupt->aktueller_Ordner(), B);
        if (linkEntfernt)
            links(A, x() + z());
        switch (weg) {
        case 0: f.cmdabbrechen_Click(); break;
        case 1: QTest::keyClick(&f, Qt::Key_Escape); break;
        // The dialog is shown and exposed first, so close() acts on a window that is really open.
        case 2: f.show(); QVERIFY(QTest::qWaitForWindowExposed(&f, Wartezeit)); f.close(); break;
        }
        QVERIFY(!frmLink::vorhanden());
        // Each way of closing returns the main window to the starting folder without writing
        // anything.
        QCOMPARE(haupt->aktueller_Ordner(), A);
        // Only a link that is still there is selected again.
        QCOMPARE(haupt->ausgewaehlter_Datensatz(), linkEntfernt ? -1 : 1);
        QCOMPARE(links_lesen(A), linkEntfernt ? x() + z() : x() + y() + z());
        QCOMPARE(links_lesen(B), z());
        QVERIFY2(fake->meldungen->aufrufe.isEmpty(), qPrintable(letzte_Meldung()));
    }

    void jedeBenutzungBeginntFrisch()
    {
        oeffnen();
        waehlen(A);
        frmLink &f = frmLink::Instanz();
        // While the dialog exists, Instanz returns the same object.
        QCOMPARE(&frmLink::Instanz(), &f);
        QPointer<frmLink> erste(&f);
        Linkvorgabe ueberDemBrowser;
        // IV asks for the dialog to stay on top, as the window flag below shows.
        ueberDemBrowser.IV = true;
        Standarddialoge::Link_zum_Hinzufuegen(ueberDemBrowser);
        QVERIFY(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        f.txtTitel->setText(QStringLiteral("getippt"));
        f.txtUrl->setText(QStringLiteral("http://getippt.example/"));
        // The second icon option enables the field for the icon's address.
        f.optIcon[1]->setChecked(true);
        QVERIFY(f.txtIconUrl->isEnabled());
        f.cmdabbrechen_Click();
        // Cancel clears IV and removes the dialog. The object is gone only once weg has run.
        QVERIFY(!f.IV);
        QVERIFY(!frmLink::vorhanden());
        weg();
        QVERIFY(erste.isNull());
        // A new Instanz starts from the defaults, whatever the last one had typed, checked or set.
        frmLink &g = frmLink::Instanz();
        QCOMPARE(g.txtTitel->text(), QString());
        QCOMPARE(g.txtUrl->text(), QStringLiteral("http://www."));
        QCOMPARE(g.txtInfo->text(), QString());
        QCOMPARE(g.txtIconname->text(), QStringLiteral("favicon.ico"));
        QCOMPARE(g.txtIconUrl->text(), QStringLiteral("http://www.wikipedia.org/favicon.ico"));
        QVERIFY(!g.txtIconUrl->isEnabled());
        QVERIFY(g.optIcon[0]->isChecked());
        QVERIFY(!g.IV);
        QVERIFY(!g.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // ------------------------------------------------------------ text fields

    void getippteZeichen_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("Titel") << QStringLiteral("txtTitel") << QStringLiteral("a\"b:c") << QStringLiteral("ab:c");
        QTest::newRow("Url") << QStringLiteral("txtUrl") << QStringLiteral("\"u\"") << QStringLiteral("u");
        QTest::newRow("Information") << QStringLiteral("txtInfo") << QStringLiteral("sagt \"x\"") << QStringLiteral("sagt x");
        QTest::newRow("Symbolname") << QStringLiteral("txtIconname") << QStringLiteral("a\"b*c/d:e<f>g?h\\i|j.ico")
                                    << QStringLiteral("abcdefghij.ico");
    }
    void getippteZeichen()
    {
        QFETCH(QString, feld);
        QFETCH(QString, getippt);
        QFETCH(QString, ergebnis);
        frmLink &f = frmLink::Instanz();
        auto *e = f.findChild<QLineEdit *>(feld);
        QVERIFY(e);
        e->clear();
        // keyClicks sends one key event per character, so the per-key filter applies. setText
        // would bypass it.
        QTest::keyClicks(e, getippt);
        QCOMPARE(e->text(), ergebnis);
    }

    void eingefuegterText_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("ergebnis");
        // Each CR and each LF becomes one space, so CR LF gives two spaces and a trailing LF gives
        // a trailing space.
        QTest::newRow("Titel") << QStringLiteral("txtTitel") << QStringLiteral("Zeile 1\r\nZeile 2") << QStringLiteral("Zeile 1  Zeile 2");
        QTest::newRow("Url") << QStringLiteral("txtUrl") << QStringLiteral("http://a.example/\n") << QStringLiteral("http://a.example/ ");
        QTest::newRow("Information") << QStringLiteral("txtInfo") << QStringLiteral("a\rb\nc") << QStringLiteral("a b c");
        // Icon names are cleaned as they arrive: nothing can lead out of
        // the icon folder.
        QTest::newRow("Symbolname mit Pfad") << QStringLiteral("txtIconname") << QStringLiteral("../../etc/x.ico")
                                             << QStringLiteral("....etcx.ico");
        // Line breaks become spaces and "?" is dropped.
        QTest::newRow("Symbolname mit Zeilenumbruch") << QStringLiteral("txtIconname") << QStringLiteral("a\r\nb?.ico")
                                                      << QStringLiteral("a  b.ico");
    }
    void eingefuegterText()
    {
        QFETCH(QString, feld);
        QFETCH(QString, eingefuegt);
        QFETCH(QString, ergebnis);
        frmLink &f = frmLink::Instanz();
        auto *e = f.findChild<QLineEdit *>(feld);
        QVERIFY(e);
        e->clear();
        QGuiApplication::clipboard()->setText(eingefuegt);
        // Skipped where the clipboard does not hand back the text that was set.
        if (QGuiApplication::clipboard()->text() != eingefuegt)
            QSKIP("no clipboard on this platform");
        e->paste();
        QCOMPARE(e->text(), ergebnis);
    }

    void eingefuegteZeilenumbruecheImFile()
    {
        links(A, x());
        oeffnen();
        waehlen(A);
        frmLink &f = zum_Hinzufuegen();
        f.txtTitel->setText(QStringLiteral("T"));
        f.txtUrl->setText(QStringLiteral("http://t.example/"));
        // insert goes through the same cleaning as a paste. The two spaces reach the file, so the
        // record stays on one line.
        f.txtInfo->insert(QStringLiteral("erste\r\nzweite"));
        f.cmdOK_Click();
        QCOMPARE(heute_markiert(links_lesen(A)),
                 x() + neu(QStringLiteral("http://t.example/"), QStringLiteral("T"), Vorgabe, QStringLiteral("erste  zweite")));
    }

    void labelKlickMarkiertFeld_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<bool>("iconUrlFrei");
        QTest::addColumn<bool>("markiert");
        // Clicking a label selects the whole text of its field. The icon address label does so
        // only when the second icon option has enabled that field.
        QTest::newRow("Titel") << QStringLiteral("Label1") << QStringLiteral("txtTitel") << false << true;
        QTest::newRow("Url") << QStringLiteral("Label2") << QStringLiteral("txtUrl") << false << true;
        QTest::newRow("Information") << QStringLiteral("Label3") << QStringLiteral("txtInfo") << false << true;
        QTest::newRow("Symbol-Url gesperrt") << QStringLiteral("Label8") << QStringLiteral("txtIconUrl") << false << false;
        QTest::newRow("Symbol-Url frei") << QStringLiteral("Label8") << QStringLiteral("txtIconUrl") << true << true;
    }
    void labelKlickMarkiertFeld()
    {
        QFETCH(QString, label);
        QFETCH(QString, feld);
        QFETCH(bool, iconUrlFrei);
        QFETCH(bool, markiert);
        frmLink &f = frmLink::Instanz();
        // Option 0 leaves the icon address field disabled, and option 1 enables it.
        f.optIcon[iconUrlFrei ? 1 : 0]->setChecked(true);
        auto *l = f.findChild<QLabel *>(label);
        auto *e = f.findChild<QLineEdit *>(feld);
        QVERIFY(l && e);
        e->setText(QStringLiteral("etwas Text"));
        // The selection is cleared first, so any selection afterwards comes from the click.
        e->deselect();
        QTest::mouseClick(l, Qt::LeftButton);
        QCOMPARE(e->selectedText(), markiert ? QStringLiteral("etwas Text") : QString());
    }

    // ------------------------------------------------------------ browser box

    void browserfeld_data()
    {
        QTest::addColumn<QString>("browser");
        QTest::addColumn<int>("anzahlMehr");  // entries beyond "Vorgabe" and the browser list
        QTest::newRow("Vorgabe") << Vorgabe << 0;
        QTest::newRow("Browser der Liste") << QStringLiteral("mit Std. Browser öffnen") << 0;
        // A browser missing from the list gets one extra box entry, so it can still be shown as
        // the current one.
        QTest::newRow("Browser nicht mehr in der Liste") << QStringLiteral("Opera alt") << 1;
    }
    void browserfeld()
    {
        QFETCH(QString, browser);
        QFETCH(int, anzahlMehr);
        // Record 1 uses the browser of the row.
        links(A, x() + Zeile(QStringLiteral("http://b.example/"), QStringLiteral("B"), browser));
        oeffnen();
        waehlen(A, 1);
        frmLink &f = zum_Aendern();
        // The box is not editable, so only its entries can be chosen.
        QVERIFY(!f.cmbBrowser->isEditable());
        QCOMPARE(f.cmbBrowser->itemText(0), Vorgabe);
        // One entry for "Vorgabe", one per browser in the list, plus any extra entry.
        QCOMPARE(f.cmbBrowser->count(), 1 + haupt->Browserliste.size() + anzahlMehr);
        for (int i = 0; i < haupt->Browserliste.size(); ++i)
            QCOMPARE(f.cmbBrowser->itemText(i + 1), haupt->Browserliste.at(i).Bezeichnung);
        QCOMPARE(f.cmbBrowser->currentText(), browser);
        // OK keeps the link's own browser.
        f.cmdOK_Click();
        // OK writes the link's own browser unchanged, even one no longer in the list.
        QCOMPARE(heute_markiert(links_lesen(A)), x() + neu(QStringLiteral("http://b.example/"), QStringLiteral("B"), browser));
    }

    // ------------------------------------------------------------ browser query

    void getURL_data()
    {
        QTest::addColumn<QString>("dienst");
        QTest::addColumn<bool>("antwortet");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("iconname");
        QTest::newRow("kein Browser antwortet") << QStringLiteral("firefox") << false << QString()
            << QStringLiteral("http://www.") << QStringLiteral("vorher") << QStringLiteral("favicon.ico");
        // The answer is quoted address and title. The icon name is the title with ":" and "/"
        // removed, so "Seite: A/B" gives "Seite AB".
        QTest::newRow("iexplore") << QStringLiteral("iexplore") << true
            << QStringLiteral("\"http://a.example/\",\"Seite: A/B\"")
            << QStringLiteral("http://a.example/") << QStringLiteral("Seite: A/B") << QStringLiteral("Seite AB");
        // A third, empty field in the answer does not disturb reading the address and title.
        QTest::newRow("firefox") << QStringLiteral("firefox") << true
            << QStringLiteral("\"http://a.example/\",\"Seite A\",\"\"")
            << QStringLiteral("http://a.example/") << QStringLiteral("Seite A") << QStringLiteral("Seite A");
        // An answer with only an address fills the address and keeps the title and icon name.
        QTest::newRow("Antwort ohne Titel") << QStringLiteral("iexplore") << true
            << QStringLiteral("http://nur.example/")
            << QStringLiteral("http://nur.example/") << QStringLiteral("vorher") << QStringLiteral("favicon.ico");
        // For a service name other than the two above, the address is taken, the title is cleared
        // and the icon name becomes "Symbol.ico".
        QTest::newRow("unbekannter Browser") << QStringLiteral("lynx") << true
            << QStringLiteral("\"http://a.example/\",\"Seite A\"")
            << QStringLiteral("http://a.example/") << QString() << QStringLiteral("Symbol.ico");
    }
    void getURL()
    {
        QFETCH(QString, dienst);
        QFETCH(bool, antwortet);
        QFETCH(QString, antwort);
        QFETCH(QString, url);
        QFETCH(QString, titel);
        QFETCH(QString, iconname);
        if (antwortet)
            fake->browserabfrage->antwort = antwort;
        frmLink &f = frmLink::Instanz();
        f.txtTitel->setText(QStringLiteral("vorher"));
        f.getURL(dienst);
        // Exactly one query: the service name, "WWW_GetWindowInfo" and "-1", joined with "|".
        QCOMPARE(fake->browserabfrage->fragen, QStringList{dienst + QStringLiteral("|WWW_GetWindowInfo|-1")});
        QCOMPARE(f.txtUrl->text(), url);
        QCOMPARE(f.txtTitel->text(), titel);
        QCOMPARE(f.txtIconname->text(), iconname);
    }

    void getURLVorDemOeffnen()
    {
        // The hotkey's order: query, keep the icon name, then open.
        links(A, x());
        oeffnen();
        waehlen(A);
        fake->browserabfrage->antwort = QStringLiteral("\"http://a.example/\",\"Seite A\"");
        frmLink &f = frmLink::Instanz();
        f.getURL(QStringLiteral("iexplore"));
        // The flag makes the next opening keep the icon name from the query instead of deriving a
        // new one. Opening clears it.
        f.Iconname_überspringen = true;
        zum_Hinzufuegen();
        QCOMPARE(f.txtIconname->text(), QStringLiteral("Seite A"));
        QVERIFY(!f.Iconname_überspringen);
        f.cmdOK_Click();
        QCOMPARE(heute_markiert(links_lesen(A)), x() + neu(QStringLiteral("http://a.example/"), QStringLiteral("Seite A")));
    }

    // ------------------------------------------------------------ drops

    void drop_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<bool>("angenommen");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("iconname");
        // text/x-moz-url holds UTF-16 text: the address, a line break, then the title. The bytes
        // are taken from utf16() in the machine's byte order.
        const QString moz = QStringLiteral("http://rom.example/\nRom: Forum/Alt?");
        QTest::newRow("Firefox-Link auf den Titel") << QStringLiteral("txtTitel") << QStringLiteral("text/x-moz-url")
            << QByteArray(reinterpret_cast<const char *>(moz.utf16()), moz.size() * 2) << true
            << QStringLiteral("http://rom.example/") << QStringLiteral("Rom: Forum/Alt?") << QStringLiteral("Rom ForumAlt.ico");
        QTest::newRow("Adressliste auf die Url") << QStringLiteral("txtUrl") << QStringLiteral("text/uri-list")
            << QByteArray("http://a.example/\r\nhttp://b.example/\r\n") << true
            << QStringLiteral("http://a.example/") << QStringLiteral("vorher") << QStringLiteral("vorher.ico");
        QTest::newRow("kein Link") << QStringLiteral("txtTitel") << QStringLiteral("application/x-unbekannt")
            << QByteArray("http://a.example/") << false
            << QStringLiteral("http://www.") << QStringLiteral("vorher") << QStringLiteral("favicon.ico");
    }
    void drop()
    {
        QFETCH(QString, feld);
        QFETCH(QString, format);
        QFETCH(QByteArray, daten);
        QFETCH(bool, angenommen);
        QFETCH(QString, url);
        QFETCH(QString, titel);
        QFETCH(QString, iconname);
        frmLink &f = frmLink::Instanz();
        f.txtTitel->setText(QStringLiteral("vorher"));
        auto *e = f.findChild<QLineEdit *>(feld);
        QVERIFY(e);
        QMimeData mime;
        mime.setData(format, daten);
        QDragEnterEvent betreten(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &mime,
                                 Qt::LeftButton, Qt::NoModifier);
        // Ignored first, so that isAccepted afterwards reflects only the field's own handler.
        betreten.ignore();
        QCoreApplication::sendEvent(e, &betreten);
        QCOMPARE(betreten.isAccepted(), angenommen);
        if (angenommen)
            QCOMPARE(betreten.dropAction(), Qt::CopyAction);
        QDropEvent fallen(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &mime,
                          Qt::LeftButton, Qt::NoModifier);
        // The drop is sent even when the enter was refused. The last row shows it then changes
        // nothing.
        QCoreApplication::sendEvent(e, &fallen);
        QCOMPARE(f.txtUrl->text(), url);
        QCOMPARE(f.txtTitel->text(), titel);
        QCOMPARE(f.txtIconname->text(), iconname);
    }

    // ------------------------------------------------------------ icon

    void symbolWaehlen_data()
    {
        QTest::addColumn<QString>("vorher");    // icon key of the record ("" default)
        QTest::addColumn<QString>("gewaehlt");  // key the chooser returns
        QTest::addColumn<QString>("name");      // stored key
        QTest::addColumn<QString>("iconname");
        QTest::addColumn<QString>("unterordner");
        QTest::addColumn<QString>("gelesen");  // what a screen reader reads for the picture
        // Choosing "LINK" goes back to the default icon. The stored key is empty, the icon name
        // becomes the title "L", and the sub-folder is cleared.
        QTest::newRow("Standardsymbol statt eigenem") << QStringLiteral("SUB\\STERN.ICO") << QStringLiteral("LINK")
            << QString() << QStringLiteral("L") << QString() << QStringLiteral("Standardsymbol");
        QTest::newRow("eigenes Symbol statt Standard") << QString() << QStringLiteral("SUB\\STERN.ICO")
            << QStringLiteral("SUB\\STERN.ICO") << QStringLiteral("stern.ico") << QStringLiteral("sub\\")
            << QStringLiteral("SUB\\STERN.ICO");
    }
    void symbolWaehlen()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, gewaehlt);
        QFETCH(QString, name);
        QFETCH(QString, iconname);
        QFETCH(QString, unterordner);
        QFETCH(QString, gelesen);
        QVERIFY(QDir().mkpath(symbole + QStringLiteral("Sub")));
        Testumgebung::datei_schreiben(symbole + QStringLiteral("Sub/stern.ico"), Symbolbild(Qt::red));
        // The record carries an old fixed date. After OK it is rewritten with today's marks, so
        // the expectation uses neu.
        links(A, Zeile(QStringLiteral("http://l.example/"), QStringLiteral("L"), Vorgabe, QString(),
                       QStringLiteral("01.02.2003"), QStringLiteral("04:05:06"), vorher.isEmpty() ? 0 : 4, vorher));
        oeffnen();
        waehlen(A, 0);
        frmLink &f = zum_Aendern();
        f.Symbol_uebernehmen(gewaehlt);
        QCOMPARE(f.txtIconname->text(), iconname);
        QCOMPARE(f.Unterordner(), unterordner);
        QCOMPARE(f.lblSymbolordner->text(), QStringLiteral("Symbolordner: Symbole\\") + unterordner);
        QVERIFY(!f.picSymbol->pixmap().isNull());
        QCOMPARE(f.picSymbol->accessibleName(), gelesen);
        f.cmdOK_Click();
        // The default icon is stored as index 0 with an empty key. An own icon is stored with its
        // index in the shared list.
        const int symbol = name.isEmpty() ? 0 : Sammlung().ILSymbole.index(name);
        QCOMPARE(heute_markiert(links_lesen(A)),
                 neu(QStringLiteral("http://l.example/"), QStringLiteral("L"), Vorgabe, QString(), symbol, name));
    }

    void symbolziel_data()
    {
        QTest::addColumn<QString>("symbolschluessel");  // chosen icon ("" none)
        QTest::addColumn<QString>("unterordnerpfad");   // folder from the picker, relative ("" none)
        QTest::addColumn<QString>("iconname");
        QTest::addColumn<QString>("ziel");              // relative to the icon folder; "" refused
        // The target drops the icon name's extension, whatever it is, so "favicon.ico" gives
        // "favicon" and "x.png" gives "x".
        QTest::newRow("favicon.ico") << QString() << QString() << QStringLiteral("favicon.ico") << QStringLiteral("favicon");
        QTest::newRow("ohne Punkt") << QString() << QString() << QStringLiteral("stern") << QStringLiteral("stern");
        QTest::newRow("drei Zeichen") << QString() << QString() << QStringLiteral("abc") << QStringLiteral("abc");
        QTest::newRow("andere Endung") << QString() << QString() << QStringLiteral("x.png") << QStringLiteral("x");
        // A name with nothing left before an extension, or only dots or spaces, gives no target.
        QTest::newRow("nur Endung") << QString() << QString() << QStringLiteral(".ico") << QString();
        QTest::newRow("Punkt") << QString() << QString() << QStringLiteral(".") << QString();
        QTest::newRow("zwei Punkte") << QString() << QString() << QStringLiteral("..") << QString();
        QTest::newRow("Leerzeichen") << QString() << QString() << QStringLiteral("   ") << QString();
        // The sub-folder comes from the chosen icon's key, but in the spelling of the folder on
        // disk: "SUB" becomes "Sub".
        QTest::newRow("Unterordner aus dem Schlüssel, andere Schreibung")
            << QStringLiteral("SUB\\STERN.ICO") << QString() << QStringLiteral("neu.ico") << QStringLiteral("Sub/neu");
        QTest::newRow("Unterordner aus der Ordnerwahl")
            << QString() << QStringLiteral("Sub/Tief/") << QStringLiteral("neu.ico") << QStringLiteral("Sub/Tief/neu");
        // A picked folder containing ".." leaves the target in the icon folder itself.
        QTest::newRow("Ordnerwahl mit .. bleibt ohne Wirkung")
            << QString() << QStringLiteral("Sub/../../") << QStringLiteral("neu.ico") << QStringLiteral("neu");
    }
    void symbolziel()
    {
        QFETCH(QString, symbolschluessel);
        QFETCH(QString, unterordnerpfad);
        QFETCH(QString, iconname);
        QFETCH(QString, ziel);
        QVERIFY(QDir().mkpath(symbole + QStringLiteral("Sub/Tief")));
        Testumgebung::datei_schreiben(symbole + QStringLiteral("Sub/stern.ico"), Symbolbild(Qt::red));
        oeffnen();
        waehlen(A);
        frmLink &f = zum_Hinzufuegen();
        if (!symbolschluessel.isEmpty())
            f.Symbol_uebernehmen(symbolschluessel);
        if (!unterordnerpfad.isEmpty())
            f.Symbolunterordner_uebernehmen(symbole + unterordnerpfad);
        // A folder outside the icon folder is never taken.
        f.Symbolunterordner_uebernehmen(daten(qkd));
        f.txtIconname->setText(iconname);
        // Symbolzieldatei gives the full path without an extension, or an empty string when
        // refused.
        QCOMPARE(f.Symbolzieldatei(), ziel.isEmpty() ? QString() : symbole + ziel);
        if (ziel.isEmpty()) {
            // The download is refused before anything is asked of the net.
            f.cmdDownload_Click();
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
            QCOMPARE(fake->meldungen->aufrufe.last().titel, Eingabefehler);
        }
        // "Std" goes back to the icon folder itself.
        f.Command1_Click();
        QCOMPARE(f.Unterordner(), QString());
        QCOMPARE(f.lblSymbolordner->text(), QStringLiteral("Symbolordner: Symbole\\"));
    }

    // A missing icon name is refused with the same words as in the folder
    // dialog and the download itself.
    void symbolnameFehlt_data() { Fehlende_Symbolnamen_data(); }
    // The rows and the check of the recorded messages come from shared support helpers.
    void symbolnameFehlt()
    {
        QFETCH(QString, name);
        oeffnen();
        waehlen(A);
        frmLink &f = zum_Hinzufuegen();
        f.txtIconname->setText(name);
        f.cmdDownload_Click();
        Nur_Symbolname_fehlt_gemeldet(fake->meldungen->aufrufe);
    }

    void symbolnameAusDemTitel()
    {
        oeffnen();
        waehlen(A);
        frmLink &f = frmLink::Instanz();
        f.txtTitel->setText(QStringLiteral("Rom: Forum/Alt?"));
        // The title was set before opening. Opening derives the icon name from it, cleaned and
        // without ".ico".
        zum_Hinzufuegen();
        QCOMPARE(f.txtIconname->text(), QStringLiteral("Rom ForumAlt"));
        // "Symbol.ico" (no title when opened) becomes the cleaned title once
        // a sub-folder is chosen.
        f.txtIconname->setText(QStringLiteral("Symbol.ico"));
        QVERIFY(QDir().mkpath(symbole + QStringLiteral("Sub")));
        f.Symbolunterordner_uebernehmen(symbole + QStringLiteral("Sub/"));
        // The chosen sub-folder is held relative to the icon folder, with a backslash.
        QCOMPARE(f.Unterordner(), QStringLiteral("Sub\\"));
        QCOMPARE(f.txtIconname->text(), QStringLiteral("Rom ForumAlt"));
    }

    void symbolHerunterladenInUnterordner()
    {
        QVERIFY(QDir().mkpath(symbole + QStringLiteral("Sub")));
        Testumgebung::datei_schreiben(symbole + QStringLiteral("Sub/stern.ico"), Symbolbild(Qt::red));
        Testserver server;
        QVERIFY(server.starten());
        // The local server answers "/bild.ico" with a blue test image.
        server.route("/bild.ico", 200, Symbolbild(Qt::blue), {{"Content-Type", "image/png"}});
        links(A, x());
        oeffnen();
        waehlen(A);
        frmLink &f = zum_Hinzufuegen();
        // The chosen icon's key selects the sub-folder Sub for the download.
        f.Symbol_uebernehmen(QStringLiteral("SUB\\STERN.ICO"));
        f.optIcon[1]->setChecked(true);
        f.txtIconUrl->setText(server.url(QStringLiteral("/bild.ico")));
        f.txtIconname->setText(QStringLiteral("blau.ico"));
        f.cmdDownload_Click();
        QVERIFY2(fake->meldungen->aufrufe.isEmpty(), qPrintable(letzte_Meldung()));
        // Into the folder as it is spelled on disk.
        QVERIFY(QFileInfo::exists(symbole + QStringLiteral("Sub/blau.ico")));
        // No lower-case "sub" folder was made beside the existing "Sub".
        QVERIFY(!QFileInfo::exists(symbole + QStringLiteral("sub")));
        // The downloaded icon enters the shared list under the sub-folder key, upper case, and
        // becomes the dialog's selected icon.
        const int bild = Sammlung().ILSymbole.index(QStringLiteral("SUB\\BLAU.ICO"));
        QVERIFY(bild > 3);
        QCOMPARE(f.SelectSymbol, bild);
        f.txtTitel->setText(QStringLiteral("Blau"));
        f.txtUrl->setText(QStringLiteral("http://blau.example/"));
        f.cmdOK_Click();
        QCOMPARE(heute_markiert(links_lesen(A)),
                 x() + neu(QStringLiteral("http://blau.example/"), QStringLiteral("Blau"), Vorgabe, QString(), bild,
                           QStringLiteral("SUB\\BLAU.ICO")));
    }

    // ------------------------------------------------------------ the real pickers and the factory

    void zielordnerUeberDieOrdnerwahl()
    {
        links(A, x() + y());
        oeffnen();
        waehlen(A, 1);
        frmLink &f = zum_Aendern();
        // Set so that the check below sees the picker stay on top as well.
        f.IV = true;
        bool warOben = false;
        QTimer notausgang;
        notausgang.setSingleShot(true);
        // The emergency timer rejects any modal dialog once Wartezeit has passed, so a picker that
        // is not driven cannot block the test. isActive afterwards shows it never fired.
        connect(&notausgang, &QTimer::timeout, this, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
        });
        notausgang.start(Wartezeit);
        // Runs inside the picker's modal loop once it has started. It selects B in the picker's
        // tree and confirms with Command1.
        QTimer::singleShot(0, this, [&] {
            frmOrdner &o = frmOrdner::Instanz();
            warOben = o.IV && o.windowTitle() == QStringLiteral("Ordner wählen");
            QTreeWidgetItem *k = tvKnoten_zu_Schluessel(o.TreeView, B);
            // Without a node for B, the picker stays open until the emergency timer rejects it,
            // and the checks below fail.
            if (!k)
                return;
            o.TreeView->setCurrentItem(k);
            o.Command1->click();
        });
        f.cmdÄndern_Click();
        QVERIFY(notausgang.isActive());
        QVERIFY(warOben);
        QCOMPARE(f.Zielordner(), B);
        QCOMPARE(f.lblOrdner->text(), QStringLiteral("B"));
        QCOMPARE(haupt->aktueller_Ordner(), B);
        // The folder button stays enabled after the choice.
        QVERIFY(f.cmdAendern->isEnabled());
        f.cmdOK_Click();
        // OK moves y from A to B.
        QCOMPARE(links_lesen(A), x());
        QCOMPARE(heute_markiert(links_lesen(B)), neu(QStringLiteral("http://y.example/"), QStringLiteral("Y"), Vorgabe, QStringLiteral("Info Y")));
    }

    // A refused apply leaves the focus in the field its message names, so the
    // user can type the missing or wrong text right away.
    void fokusNachEingabefehler_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("feld");
        QTest::newRow("Titel fehlt") << QString() << QStringLiteral("http://neu.example/") << QString()
                                     << QStringLiteral("txtTitel");
        QTest::newRow("Url fehlt") << QStringLiteral("Neu") << QString() << QString() << QStringLiteral("txtUrl");
        QTest::newRow("Anführungszeichen im Titel") << QStringLiteral("N\"eu") << QStringLiteral("http://neu.example/")
                                                     << QString() << QStringLiteral("txtTitel");
        QTest::newRow("Anführungszeichen in der Url") << QStringLiteral("Neu") << QStringLiteral("http://n\"eu.example/")
                                                       << QString() << QStringLiteral("txtUrl");
        QTest::newRow("Anführungszeichen in der Information")
            << QStringLiteral("Neu") << QStringLiteral("http://neu.example/") << QStringLiteral("a\"b")
            << QStringLiteral("txtInfo");
        QTest::newRow("Titel doppelt") << QStringLiteral("X") << QStringLiteral("http://neu.example/") << QString()
                                       << QStringLiteral("txtTitel");
        QTest::newRow("Url doppelt") << QStringLiteral("Neu") << QStringLiteral("http://x.example/") << QString()
                                     << QStringLiteral("txtUrl");
    }
    void fokusNachEingabefehler()
    {
        QFETCH(QString, titel);
        QFETCH(QString, url);
        QFETCH(QString, info);
        QFETCH(QString, feld);
        links(A, x());
        oeffnen();
        waehlen(A, 0);
        frmLink &f = zum_Hinzufuegen();
        f.show();
        // The window must be active, or no widget can take the focus that is checked below.
        QVERIFY(QTest::qWaitForWindowActive(&f, Wartezeit));
        f.txtTitel->setText(titel);
        f.txtUrl->setText(url);
        f.txtInfo->setText(info);
        // The focus is put on OK first, so a focus on a text field afterwards shows that the
        // refusal moved it.
        f.cmdOK->setFocus();
        QM_TRY_COMPARE(QApplication::focusWidget(), f.cmdOK);
        f.cmdOK_Click();
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QVERIFY(f.LinkFehler);
        QM_TRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), feld);
    }

    // A long address or title opens showing its beginning, not its last
    // characters; the title is still selected as a whole.
    void langeTexteZeigenIhrenAnfang_data()
    {
        QTest::addColumn<bool>("aendern");
        QTest::newRow("Hinzufügen mit Vorgabe") << false;
        QTest::newRow("Ändern") << true;
    }
    void langeTexteZeigenIhrenAnfang()
    {
        QFETCH(bool, aendern);
        // Eight copies of the title phrase and thirty address segments, longer than the fields can
        // show.
        const QString titel = QStringLiteral("Ein sehr langer Titel ").repeated(8);
        const QString url = QStringLiteral("http://lang.example/") + QStringLiteral("abschnitt/").repeated(30);
        links(A, Zeile(url, titel));
        oeffnen();
        waehlen(A, 0);
        Linkvorgabe v;
        // vorbelegt makes add mode open with the given title and address instead of the defaults.
        v.vorbelegt = true;
        v.titel = titel;
        v.url = url;
        frmLink &f = aendern ? zum_Aendern() : Standarddialoge::Link_zum_Hinzufuegen(v);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f, Wartezeit));
        QCOMPARE(f.txtUrl->text(), url);
        // A cursor at position 0 means the field shows its beginning.
        QCOMPARE(f.txtUrl->cursorPosition(), 0);
        QCOMPARE(f.txtTitel->selectedText(), titel);
        // The whole title is selected, yet its cursor stays at the start.
        QCOMPARE(f.txtTitel->cursorPosition(), 0);
    }

    // Labels that show a value are read as that value; a long value is
    // shortened in the dialog, which keeps its size.
    void werteLabels_data()
    {
        QTest::addColumn<int>("was");  // 0 target folder, 1 icon sub-folder, 2 browser label
        QTest::newRow("Zielordner") << 0;
        QTest::newRow("Symbolordner") << 1;
        QTest::newRow("Web-Browser") << 2;
    }
    void werteLabels()
    {
        QFETCH(int, was);
        const QString lang = QStringLiteral("Ein sehr langer Ordnername, der nicht in die Zeile passt");
        // A long name for both a collection folder and an icon sub-folder.
        const QString langerOrdner = ordner(qkd, lang);
        QVERIFY(QDir().mkpath(symbole + lang));
        oeffnen();
        waehlen(A);
        frmLink &f = zum_Hinzufuegen();
        // The accessible names hold the caption and the whole value.
        QCOMPARE(f.lblOrdner->accessibleName(), QStringLiteral("Aktueller Ordner: A"));
        QCOMPARE(f.lblSymbolordner->accessibleName(), QStringLiteral("Symbolordner: Symbole\\"));
        // The width before the long value is set. It must not grow.
        const int breite = f.minimumSizeHint().width();
        switch (was) {
        case 0:
            Ordner_gewaehlt(f, langerOrdner);
            QCOMPARE(f.lblOrdner->accessibleName(), QStringLiteral("Aktueller Ordner: ") + lang);
            break;
        case 1:
            f.Symbolunterordner_uebernehmen(symbole + lang + QLatin1Char('/'));
            QCOMPARE(f.lblSymbolordner->accessibleName(),
                     QStringLiteral("Symbolordner: Symbole\\") + lang + QLatin1Char('\\'));
            break;
        case 2:
            // A long browser name, added and selected, must not widen the dialog either.
            f.cmbBrowser->addItem(lang + QStringLiteral(" (Browser mit langer Bezeichnung)"));
            f.cmbBrowser->setCurrentIndex(f.cmbBrowser->count() - 1);
            break;
        }
        QCOMPARE(f.minimumSizeHint().width(), breite);
    }

    // The icon folder with its caption, "Symbolordner: Symbole\", is shown
    // whole when the dialog opens at its own size.
    void symbolordnerGanz()
    {
        oeffnen();
        waehlen(A);
        frmLink &f = zum_Hinzufuegen();
        QCOMPARE(f.lblSymbolordner->text(), QStringLiteral("Symbolordner: Symbole\\"));
        f.show();
        // Hides the dialog when the function leaves, even after a failed check, so the next test
        // does not start with it shown.
        const auto verstecken = qScopeGuard([&f] { f.hide(); });
        QVERIFY(QTest::qWaitForWindowExposed(&f, Wartezeit));
        // gekuerzt reports whether the label shortened its text to fit. The failure message prints
        // the text and the label's width.
        QVERIFY2(!f.lblSymbolordner->gekuerzt(),
                 qPrintable(QStringLiteral("%1 in %2 px").arg(f.lblSymbolordner->text()).arg(f.lblSymbolordner->width())));
    }

    // Once the folder picker or the icon chooser has closed, the focus is
    // back on the button that opened it.
    void fokusNachDerWahl_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::newRow("Zielordner") << QStringLiteral("cmdAendern");
        QTest::newRow("Symbol") << QStringLiteral("cmdSymbol");
        QTest::newRow("Symbolordner") << QStringLiteral("cmdPfad");
    }
    void fokusNachDerWahl()
    {
        QFETCH(QString, knopf);
        links(A, x());
        oeffnen();
        waehlen(A, 0);
        frmLink &f = zum_Hinzufuegen();
        f.show();
        // The shared helper presses the button, lets the pickers be cancelled, and checks where
        // the focus ends up.
        Fokus_nach_abgebrochener_Wahl(&f, knopf, Fokusmeldungen::egal);
    }

    // Pressing a button that opens the folder picker or the icon chooser,
    // a screen reader hears of the picker and then of the button again,
    // never of a neighbouring control the user did not go to.
    void keinFremderFokusBeimWaehlen_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::newRow("Zielordner") << QStringLiteral("cmdAendern");
        QTest::newRow("Symbol") << QStringLiteral("cmdSymbol");
    }
    void keinFremderFokusBeimWaehlen()
    {
        QFETCH(QString, knopf);
        links(A, x());
        oeffnen();
        waehlen(A, 0);
        frmLink &f = zum_Hinzufuegen();
        f.show();
        // Hidden on leaving, even when a check in the helper fails.
        const auto verstecken = qScopeGuard([&f] { f.hide(); });
        Fokus_nach_abgebrochener_Wahl(&f, knopf, Fokusmeldungen::nur_Knopf);
    }

    void aendernUeberDieFabrik()
    {
        links(A, x() + y());
        oeffnen();
        waehlen(A, 1);
        QTimer notausgang;
        notausgang.setSingleShot(true);
        // The emergency timer ends the dialog if the callback never closed it. isActive afterwards
        // shows it did not fire.
        connect(&notausgang, &QTimer::timeout, this, [] {
            if (frmLink::vorhanden())
                frmLink::Instanz().reject();
        });
        notausgang.start(Wartezeit);
        bool gefuellt = false;
        // Runs inside the modal loop that Link_aendern enters. It checks the fields are filled
        // from record 1 and folder A, changes the information and clicks OK.
        QTimer::singleShot(0, this, [&] {
            frmLink &f = frmLink::Instanz();
            gefuellt = f.isVisible() && f.txtTitel->text() == QStringLiteral("Y")
                       && f.txtInfo->text() == QStringLiteral("Info Y") && f.lblOrdner->text() == QStringLiteral("A");
            f.txtInfo->setText(QStringLiteral("über OK"));
            f.cmdOK->click();
        });
        // Opens the dialog for the selected record through the factory and returns when the dialog
        // closes.
        Standarddialoge().Link_aendern();
        QVERIFY(notausgang.isActive());
        QVERIFY(gefuellt);
        QVERIFY(!frmLink::vorhanden());
        // The OK click rewrites record 1 in place with the new information.
        QCOMPARE(heute_markiert(links_lesen(A)),
                 x() + neu(QStringLiteral("http://y.example/"), QStringLiteral("Y"), Vorgabe, QStringLiteral("über OK")));
    }
};

QTEST_MAIN(TestFrmLink)
#include "tst_frmlink.moc"
