// The folder dialog over a real main window and a collection on disk: what
// creating, renaming and changing icons leaves on disk and in the tree, and
// that every refusal or failure leaves both as they were.
#include "core/Dateioperationen.h"
#include "core/IniDatei.h"
#include "core/Sammlung.h"
#include "dialogs/frmImageList.h"
#include "dialogs/frmOrdner.h"
#include "dialogs/frmOrdnerVerwaltung.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Fehlender_Symbolname.h"
#include "support/Hauptfenster.h"
#include "support/Knopfwahl.h"
#include "support/Sammlungsbau.h"
#include "support/Symbolbild.h"
#include "support/Symbolwahl.h"
#include "support/Testserver.h"
#include "support/Testumgebung.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

using namespace Sammlungsbau;

namespace {

const QByteArray SternIni = "[Ordner Icon]\r\nIcon=4\r\nIcon_Name=STERN.ICO\r\n"
                            "Icon_select=4\r\nIcon_select_Name=STERN.ICO\r\n";

}  // namespace

class TestFrmOrdnerVerwaltung : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Rebuilt by init() for every test and every data row, so the recorded message boxes
    // (meldungen) and recycle-bin calls (korb) always start empty; tests read what the dialog
    // asked of them from here.
    std::optional<Fakeplattform> fake;
    // The collection made by anlegen() in init(); the main window opens over it, and ordner(),
    // daten() and links() build its folders and files.
    QString qkd;
    // Icon folder of the current collection, with a trailing slash; init() puts STERN.ICO directly
    // in it and MOND.ICO in its sub-folder Sub.
    QString symbole;
    // Counts init() calls so each test and data row gets its own folders s1, s2, …; symbolziel()
    // reuses the value to name its outside folder.
    int zaehler = 0;

    // Opens a fresh main window over qkd; the test owns it, and it closes when the pointer leaves
    // scope at the end of the test.
    std::unique_ptr<frmmain> oeffnen() { return Hauptfenster_oeffnen({qkd}); }

    static QTreeWidgetItem *knoten(frmmain &f, const QString &key)
    {
        // Walks every item that exists in the tree widget, collapsed ones included, and returns
        // the first whose key matches; a folder whose node has not been created yet is not found.
        for (QTreeWidgetItemIterator it(f.tvTreeView); *it; ++it)
            if ((*it)->data(0, Knotenrolle::Schluessel).toString() == key)
                return *it;
        // nullptr lets callers QVERIFY the lookup instead of dereferencing a missing node.
        return nullptr;
    }
    static bool waehlen(frmmain &f, const QString &key)
    {
        // Expanding the parent first makes the node visible before it becomes current.
        QTreeWidgetItem *k = knoten(f, key);
        if (!k)
            return false;
        if (k->parent())
            k->parent()->setExpanded(true);
        f.tvTreeView->setCurrentItem(k);
        // Success only when the window reports this folder as current, so a key that differs from
        // the one the window uses fails the test's QVERIFY.
        return f.aktueller_Ordner() == key;
    }
    static QStringList kinder(QTreeWidgetItem *k)
    {
        // Direct children only, in the order the tree shows them; a null node yields an empty list
        // through the k check in the loop.
        QStringList t;
        for (int i = 0; k && i < k->childCount(); ++i)
            t << k->child(i)->text(0);
        return t;
    }
    // Every node of the tree as "key|text|closed|open", in tree order.
    static QStringList baum(frmmain &f)
    {
        // The two-string arg() fills %1 and %2 in one step, then the two int arg() calls fill %3
        // and %4 with the closed and open icon numbers.
        QStringList t;
        for (QTreeWidgetItemIterator it(f.tvTreeView); *it; ++it)
            t << QStringLiteral("%1|%2|%3|%4")
                     .arg((*it)->data(0, Knotenrolle::Schluessel).toString(), (*it)->text(0))
                     .arg((*it)->data(0, Knotenrolle::Icon).toInt())
                     .arg((*it)->data(0, Knotenrolle::Icon_select).toInt());
        // Compared whole before and after an action, so any changed key, text or icon number in
        // any node makes the test fail.
        return t;
    }
    // Every path below a folder, with the bytes of each file.
    static QStringList platte(const QString &wurzel)
    {
        // Snapshot of a folder on disk: a changed byte, a new file or a new empty folder all
        // change the list.
        QStringList t;
        // Hidden entries count too, so nothing written out of sight escapes the comparison; "."
        // and ".." are left out.
        QDirIterator it(wurzel, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            const QFileInfo info(p);
            // The root prefix is cut off, so a file ".../Reisen/Links.dat" under the root reads
            // "Reisen/Links.dat = " and its bytes in hex; a folder appears with its path alone.
            t << p.mid(wurzel.size())
                     + (info.isFile() ? QStringLiteral(" = ") + QString::fromLatin1(Testumgebung::datei_lesen(p).toHex())
                                      : QString());
        }
        // The iterator's order is not fixed, so sorting lets two snapshots be compared directly.
        t.sort();
        return t;
    }

    // Builds the dialog over the main window in add or change mode and shows it without blocking,
    // so a test can set fields, click and then check isVisible().
    std::unique_ptr<frmOrdnerVerwaltung> dialog(frmmain &f, bool hinzufuegen)
    {
        auto d = std::make_unique<frmOrdnerVerwaltung>(&f);
        // Set before Vorbereiten() so the preparation sees which mode it is in; title, proposal
        // and field states differ between the modes.
        d->Hinzufügen = hinzufuegen;
        // A refused preparation returns nullptr, which every caller catches with QVERIFY(d).
        if (!d->Vorbereiten())
            return nullptr;
        d->show();
        return d;
    }

    // Chooses an icon through the icon chooser: a zero-delay timer clicks the
    // icon with that key, or closes the chooser when there is none.
    static void symbol_waehlen(frmOrdnerVerwaltung &d, int index, const QString &ordner,
                               const QString &key)
    {
        frmImageList::Instanz().IV = false;
        // The timer is armed before the button is clicked, so it fires while cmdIcon_Click waits
        // for the chooser to close; index 0 is the closed picture, 1 the open one.
        Symbol_im_Waehler_klicken(ordner, key);
        d.cmdIcon_Click(index);
    }

    // The number the collection's image list gives STERN.ICO; tests compare dialog and tree values
    // with it rather than with the number written in SternIni.
    qint16 stern() const { return static_cast<qint16>(Sammlung().ILSymbole.index(QStringLiteral("STERN.ICO"))); }

private slots:
    // Qt Test calls this before every test function and before each of its data rows.
    void init()
    {
        // emplace() destroys the previous fake before building a new one over the same
        // environment.
        fake.emplace(umgebung);
        // Each run gets a new, empty base folder, so nothing written by one test is seen by the
        // next.
        const QString basis = umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler));
        qkd = anlegen(basis);
        symbole = basis + QStringLiteral("/Symbole/");
        // Two icon files of different colours, one in the icon folder and one in Sub, give the
        // chooser and the download tests real files to find.
        Testumgebung::datei_schreiben(symbole + QStringLiteral("STERN.ICO"), Symbolbild(Qt::red));
        Testumgebung::datei_schreiben(symbole + QStringLiteral("Sub/MOND.ICO"), Symbolbild(Qt::blue));
    }

    // ------------------------------------------------------------ add

    void hinzufuegenSchlaegtReisenVor()
    {
        // With no folder selected beyond the root, the add dialog proposes "Reisen" and selects
        // all of it, so typing replaces the proposal.
        auto f = oeffnen();
        auto d = dialog(*f, true);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("neuen Ordner hinzufügen"));
        QCOMPARE(d->Text1->text(), QStringLiteral("Reisen"));
        QCOMPARE(d->Text1->selectedText(), QStringLiteral("Reisen"));
        QVERIFY(d->Command1->isEnabled());
        QVERIFY(d->Text1->isEnabled());
        // A built-in image has no file name of its own.
        QCOMPARE(d->txtIconname->text(), QStringLiteral("Symbol.ico"));
        // The label names the icon folder with a backslash and no sub-folder yet.
        QCOMPARE(d->lblSymbolordner->text(), QStringLiteral("Symbolordner: Symbole\\"));
        // A new folder starts with both of the collection's default icon numbers.
        QCOMPARE(d->Symbolnummern()[0], Sammlung().Standard_Icons[0]);
        QCOMPARE(d->Symbolnummern()[1], Sammlung().Standard_Icons[1]);
    }

    void hinzufuegen_data()
    {
        QTest::addColumn<QString>("eingabe");      // null: keep the proposal
        QTest::addColumn<QString>("angelegt");     // folder expected; "" = none
        QTest::addColumn<QStringList>("reihe");    // root's children afterwards
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("stil");

        // The root's children in tree order: sorting ignores case, so "alpen" comes before "Meer"
        // and "Reisen" before "zoo".
        const QStringList vorher{QStringLiteral("alpen"), QStringLiteral("Meer"), QStringLiteral("Reisen"),
                                 QStringLiteral("zoo")};
        // The refusal quotes the name as typed, not as cleaned.
        const QString refused = QStringLiteral("Der Name \"%1\" kann nicht als Ordnername verwendet werden!");
        // A null input keeps the proposal "Reisen", which the setup has already made, so it is
        // refused as existing.
        QTest::newRow("Vorschlag vorhanden") << QString() << QString() << vorher
                                             << QStringLiteral("Der Pfad existiert bereits!") << 48;
        // "Berge" lands between "alpen" and "Meer" because case is ignored when sorting.
        QTest::newRow("neu, sortiert ohne Groß/Klein")
            << QStringLiteral("Berge") << QStringLiteral("Berge")
            << QStringList{QStringLiteral("alpen"), QStringLiteral("Berge"), QStringLiteral("Meer"),
                           QStringLiteral("Reisen"), QStringLiteral("zoo")}
            << QString() << 0;
        // Lower case "nord" goes between "Meer" and "Reisen", not after all capitalised names.
        QTest::newRow("klein vor groß einsortiert")
            << QStringLiteral("nord") << QStringLiteral("nord")
            << QStringList{QStringLiteral("alpen"), QStringLiteral("Meer"), QStringLiteral("nord"),
                           QStringLiteral("Reisen"), QStringLiteral("zoo")}
            << QString() << 0;
        // The characters ':', '*' and '?' are removed on OK, so "Z:ü*rich?" makes the folder
        // "Zürich", which sorts after "zoo".
        QTest::newRow("bereinigt") << QStringLiteral("Z:ü*rich?") << QStringLiteral("Zürich")
                                   << QStringList{QStringLiteral("alpen"), QStringLiteral("Meer"),
                                                  QStringLiteral("Reisen"), QStringLiteral("zoo"),
                                                  QStringLiteral("Zürich")}
                                   << QString() << 0;
        // "MEER" clashes with the existing "Meer", since the check ignores case.
        QTest::newRow("vorhanden, andere Schreibweise")
            << QStringLiteral("MEER") << QString() << vorher << QStringLiteral("Der Pfad existiert bereits!") << 48;
        // An empty field and a field of blanks get the same request to enter a name, with style 64
        // instead of 48.
        QTest::newRow("leer") << QStringLiteral("") << QString() << vorher
                              << QStringLiteral("Sie müssen einen Verzeichnisnamen eingeben!") << 64;
        QTest::newRow("nur Blanks") << QStringLiteral("   ") << QString() << vorher
                                    << QStringLiteral("Sie müssen einen Verzeichnisnamen eingeben!") << 64;
        for (const char *n : {".", "..", "Links.dat", "LINKS.DAT", "tmpLinks.dat", "data.INI", "Data.ini?", "??", "/../"})
            QTest::newRow(n) << QString::fromLatin1(n) << QString() << vorher << refused.arg(QString::fromLatin1(n)) << 48;
    }
    void hinzufuegen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, angelegt);
        QFETCH(QStringList, reihe);
        QFETCH(QString, meldung);
        QFETCH(int, stil);
        // The four siblings are made out of order, so the expected rows test the tree's sorting,
        // not the order of creation.
        for (const char *n : {"Reisen", "alpen", "zoo", "Meer"})
            ordner(qkd, QString::fromLatin1(n));
        auto f = oeffnen();
        const QString wurzel = daten(qkd);
        // At start the root is current, so the new folder goes directly below it.
        QCOMPARE(f->aktueller_Ordner(), wurzel);
        const QStringList baumVorher = baum(*f);
        const QStringList platteVorher = platte(wurzel);
        auto d = dialog(*f, true);
        QVERIFY(d);
        // Only a null value keeps the proposal; the "leer" row's empty string is set and so clears
        // the field.
        if (!eingabe.isNull())
            d->Text1->setText(eingabe);
        d->Command1_Click();
        // The dialog closes whether the name was taken or refused.
        QVERIFY(!d->isVisible());

        // The root is the tree's only top-level item.
        QTreeWidgetItem *w = f->tvTreeView->topLevelItem(0);
        QCOMPARE(kinder(w), reihe);
        // The selection stays on the parent.
        QCOMPARE(f->aktueller_Ordner(), wurzel);
        if (angelegt.isEmpty()) {
            // A refusal shows exactly one message box, titled "Eingabefehler", and leaves tree and
            // disk unchanged.
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
            QCOMPARE(fake->meldungen->aufrufe[0].text, meldung);
            QCOMPARE(fake->meldungen->aufrufe[0].stil, stil);
            QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Eingabefehler"));
            QCOMPARE(baum(*f), baumVorher);
            QCOMPARE(platte(wurzel), platteVorher);
        } else {
            QVERIFY(fake->meldungen->aufrufe.isEmpty());
            QVERIFY(QFileInfo(wurzel + angelegt).isDir());
            // A folder's tree key is its path with a trailing slash.
            QTreeWidgetItem *neu = knoten(*f, wurzel + angelegt + QLatin1Char('/'));
            QVERIFY(neu);
            QCOMPARE(neu->text(0), angelegt);
            QCOMPARE(neu->parent(), w);
            // A new folder shows the default closed and open icons.
            QCOMPARE(neu->data(0, Knotenrolle::Icon).toInt(), int(Sammlung().Standard_Icons[0]));
            QCOMPARE(neu->data(0, Knotenrolle::Icon_select).toInt(), int(Sammlung().Standard_Icons[1]));
            // Default icons need no file.
            QVERIFY(!QFile::exists(wurzel + angelegt + QStringLiteral("/Data.ini")));
            // The only change on disk is the new empty folder itself.
            QStringList erwartet = platteVorher;
            erwartet << angelegt;
            erwartet.sort();
            QCOMPARE(platte(wurzel), erwartet);
            // The same order the tree loader gives on the next start.
            QStringList geladen;
            // Unterordner_lesen is the tree loader's own reading, so the inserted position must
            // match what a fresh start would show.
            for (const Ordnereintrag &e : Unterordner_lesen(wurzel))
                geladen << e.Name;
            QCOMPARE(kinder(w), geladen);
        }
    }

    void hinzufuegenUnterGeloeschtemOrdner()
    {
        // The folder exists when the window opens and is removed only after it has been selected.
        const QString weg = ordner(qkd, QStringLiteral("Weg"));
        auto f = oeffnen();
        // Selecting the folder makes it the parent for the new one.
        QVERIFY(waehlen(*f, weg));
        QVERIFY(QDir(weg).removeRecursively());
        const QStringList baumVorher = baum(*f);
        auto d = dialog(*f, true);
        QVERIFY(d);
        d->Text1->setText(QStringLiteral("Neu"));
        d->Command1_Click();
        // Creating below a vanished folder fails with one message titled "Fehler beim Anlegen",
        // and the text says the folder could not be created.
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 48);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Fehler beim Anlegen"));
        QVERIFY(fake->meldungen->aufrufe[0].text.contains(QStringLiteral("konnte nicht angelegt werden")));
        // The parent is not made again, and the tree gets no node.
        QVERIFY(!QFileInfo::exists(weg));
        QCOMPARE(baum(*f), baumVorher);
    }

    // ------------------------------------------------------------ change

    void okErstNachAenderung_data()
    {
        // Each step is "text:NAME" to set the name field or "std:N" to press the Std button of
        // picture N.
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<bool>("frei");
        // OK is enabled only while something differs from the start and the name is not empty;
        // typing the old name back disables it again.
        QTest::newRow("nichts") << QStringList{} << false;
        QTest::newRow("gleicher Name") << QStringList{QStringLiteral("text:Reisen")} << false;
        QTest::newRow("neuer Name") << QStringList{QStringLiteral("text:Ferien")} << true;
        QTest::newRow("Name zurück") << QStringList{QStringLiteral("text:Ferien"), QStringLiteral("text:Reisen")} << false;
        QTest::newRow("leerer Name") << QStringList{QStringLiteral("text:")} << false;
        // Reisen has no Data.ini, so its icons are already the defaults, yet pressing Std still
        // counts as a change that enables OK.
        QTest::newRow("Std auf Standardsymbol") << QStringList{QStringLiteral("std:0")} << true;
        QTest::newRow("Std auf offenes Standardsymbol") << QStringList{QStringLiteral("std:1")} << true;
        // An empty name disables OK even after an icon change.
        QTest::newRow("Std, aber Name leer") << QStringList{QStringLiteral("std:0"), QStringLiteral("text:")} << false;
    }
    void okErstNachAenderung()
    {
        QFETCH(QStringList, schritte);
        QFETCH(bool, frei);
        const QString reisen = ordner(qkd, QStringLiteral("Reisen"));
        auto f = oeffnen();
        QVERIFY(waehlen(*f, reisen));
        auto d = dialog(*f, false);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Eintrag Ändern"));
        QCOMPARE(d->Text1->text(), QStringLiteral("Reisen"));
        // In change mode OK starts disabled.
        QVERIFY(!d->Command1->isEnabled());
        for (const QString &s : schritte) {
            // mid(5) drops "text:", and mid(4) drops "std:" to leave the picture number.
            if (s.startsWith(QLatin1String("text:")))
                d->Text1->setText(s.mid(5));
            else
                d->cmdStandartSymbol_Click(s.mid(4).toInt());
        }
        QCOMPARE(d->Command1->isEnabled(), frei);
    }

    void nurDieWurzelBehaeltIhrenNamen_data()
    {
        // Both Bookmarks folders are made in every row, so a row shows that the name alone does
        // not lock a folder.
        QTest::addColumn<QString>("relativ");  // "" = the root
        QTest::addColumn<bool>("aenderbar");
        // Only the root's name field is disabled; folders named Bookmarks, at any depth, stay
        // editable.
        QTest::newRow("Wurzel") << QString() << false;
        QTest::newRow("Unterordner Bookmarks") << QStringLiteral("Bookmarks") << true;
        QTest::newRow("tiefer Bookmarks") << QStringLiteral("Reisen/Bookmarks") << true;
        QTest::newRow("gewöhnlicher Ordner") << QStringLiteral("Reisen") << true;
    }
    void nurDieWurzelBehaeltIhrenNamen()
    {
        QFETCH(QString, relativ);
        QFETCH(bool, aenderbar);
        ordner(qkd, QStringLiteral("Reisen/Bookmarks"));
        ordner(qkd, QStringLiteral("Bookmarks"));
        // The root's key is the data folder itself; any other row makes the folder and uses its
        // path.
        const QString key = relativ.isEmpty() ? daten(qkd) : ordner(qkd, relativ);
        auto f = oeffnen();
        QVERIFY(waehlen(*f, key));
        auto d = dialog(*f, false);
        QVERIFY(d);
        QCOMPARE(d->Text1->isEnabled(), aenderbar);
        // Editable rows end here; only the root goes on to the rename attempt.
        if (aenderbar)
            return;
        // Even a name put in from outside never renames the root.
        const QStringList baumVorher = baum(*f);
        const QString wurzel = daten(qkd);
        // The text is set directly although the field is disabled, and Std makes a change that
        // enables OK.
        d->Text1->setText(QStringLiteral("Anders"));
        d->cmdStandartSymbol_Click(0);
        d->Command1_Click();
        QVERIFY(QFileInfo(wurzel).isDir());
        // chopped(1) drops the root's trailing slash, so Verzeichnis_aus_Pfad gives the folder
        // holding the root, and the check looks for a sibling of the root named "Anders".
        QVERIFY(!QFileInfo::exists(Verzeichnis_aus_Pfad(wurzel.chopped(1)) + QStringLiteral("Anders")));
        QCOMPARE(baum(*f), baumVorher);
        // The refusal is silent: no message box.
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
    }

    void umbenennen_data()
    {
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QStringList>("reihe");
        // The last column is the root's children after the rename, sorted ignoring case.
        QTest::newRow("nach vorn") << QStringLiteral("Reisen") << QStringLiteral("Alpen")
                                   << QStringList{QStringLiteral("Alpen"), QStringLiteral("Berge"), QStringLiteral("Meer")};
        QTest::newRow("nach hinten") << QStringLiteral("Reisen") << QStringLiteral("zoo")
                                     << QStringList{QStringLiteral("Berge"), QStringLiteral("Meer"), QStringLiteral("zoo")};
        // A change of case only must also rename the folder on disk and re-sort its node.
        QTest::newRow("nur Groß/Klein") << QStringLiteral("Reisen") << QStringLiteral("reisen")
                                        << QStringList{QStringLiteral("Berge"), QStringLiteral("Meer"), QStringLiteral("reisen")};
        // A sub-folder named Bookmarks can be renamed away, and a folder can be renamed to that
        // name.
        QTest::newRow("Unterordner namens Bookmarks")
            << QStringLiteral("Bookmarks") << QStringLiteral("Lesezeichen")
            << QStringList{QStringLiteral("Berge"), QStringLiteral("Lesezeichen"), QStringLiteral("Meer")};
        QTest::newRow("zu Bookmarks") << QStringLiteral("Reisen") << QStringLiteral("Bookmarks")
                                      << QStringList{QStringLiteral("Berge"), QStringLiteral("Bookmarks"), QStringLiteral("Meer")};
    }
    void umbenennen()
    {
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(QStringList, reihe);
        // The renamed folder gets two sub-folders, one of them with a child, and links at two
        // levels, so the test shows the whole subtree moves.
        ordner(qkd, QStringLiteral("Berge"));
        ordner(qkd, QStringLiteral("Meer"));
        const QString altPfad = ordner(qkd, alt);
        const QString italien = ordner(qkd, alt + QStringLiteral("/Italien"));
        ordner(qkd, alt + QStringLiteral("/Spanien"));
        ordner(qkd, alt + QStringLiteral("/Italien/Rom"));
        // Zeile builds one link line from an address and a title; links() writes such lines into a
        // folder and links_lesen() reads them back.
        const QByteArray linksAlt = Zeile(QStringLiteral("http://a.example/"), QStringLiteral("A"));
        const QByteArray linksItalien = Zeile(QStringLiteral("http://i.example/"), QStringLiteral("I"));
        links(altPfad, linksAlt);
        links(italien, linksItalien);
        // A Data.ini with the star icon, which must reach the new folder byte for byte.
        Testumgebung::datei_schreiben(altPfad + QStringLiteral("Data.ini"), SternIni);

        auto f = oeffnen();
        QVERIFY(waehlen(*f, altPfad));
        // Selecting the folder lists its one link in the main window.
        QCOMPARE(f->Linkliste.size(), 1);
        auto d = dialog(*f, false);
        QVERIFY(d);
        QVERIFY(d->Text1->isEnabled());
        // The dialog reads the folder's Data.ini, so the closed picture starts as the star.
        QCOMPARE(d->Symbolnummern()[0], stern());
        d->Text1->setText(neu);
        QVERIFY(d->Command1->isEnabled());
        d->Command1_Click();
        QVERIFY(!d->isVisible());
        QVERIFY(fake->meldungen->aufrufe.isEmpty());

        // The new folder sits beside the old one under the root, with its key's trailing slash.
        const QString neuPfad = daten(qkd) + neu + QLatin1Char('/');
        QVERIFY(QFileInfo(neuPfad).isDir());
        // entryList compares names exactly, so in the case-only row "Reisen" is gone while
        // "reisen" exists.
        QVERIFY(!QDir(daten(qkd)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).contains(alt));
        QCOMPARE(links_lesen(neuPfad), linksAlt);
        QCOMPARE(links_lesen(neuPfad + QStringLiteral("Italien/")), linksItalien);
        QVERIFY(QFileInfo(neuPfad + QStringLiteral("Italien/Rom")).isDir());
        QCOMPARE(Testumgebung::datei_lesen(neuPfad + QStringLiteral("Data.ini")), SternIni);

        // The new node is selected, sorted among its siblings, keeps its icons
        // and lists its sub-folders again (keys below the new path).
        QTreeWidgetItem *w = f->tvTreeView->topLevelItem(0);
        QCOMPARE(kinder(w), reihe);
        QCOMPARE(f->aktueller_Ordner(), neuPfad);
        QTreeWidgetItem *k = f->tvTreeView->currentItem();
        QCOMPARE(k->text(0), neu);
        QCOMPARE(k->data(0, Knotenrolle::Icon).toInt(), int(stern()));
        QCOMPARE(k->data(0, Knotenrolle::Icon_select).toInt(), int(stern()));
        // The renamed node lists its sub-folders again, in sorted order.
        QCOMPARE(kinder(k), (QStringList{QStringLiteral("Italien"), QStringLiteral("Spanien")}));
        // Child keys are rebuilt below the new path.
        QCOMPARE(k->child(0)->data(0, Knotenrolle::Schluessel).toString(), neuPfad + QStringLiteral("Italien/"));
        // startsWith is case sensitive, so this also catches a node left with the old casing after
        // a case-only rename.
        for (QTreeWidgetItemIterator it(f->tvTreeView); *it; ++it)
            QVERIFY(!(*it)->data(0, Knotenrolle::Schluessel).toString().startsWith(altPfad) || altPfad == neuPfad);

        // The list shows the same links, and a later save goes to the new folder.
        QCOMPARE(f->Linkliste.size(), 1);
        QCOMPARE(f->Linkliste[0].Titel, QStringLiteral("A"));
        // Adds a link "B" to the list shown for the current folder; the remaining arguments are
        // passed as given.
        f->Hinzufügen(QStringLiteral("B"), QStringLiteral("http://b.example/"), QStringLiteral("Vorgabe"), QString(), 0,
                      QStringLiteral("01.02.2003"), QStringLiteral("04:05:06"));
        // The save must succeed without a message.
        QVERIFY(f->lvSpeichern(false));
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
        // Saving writes to the renamed folder: its file holds the old line followed by the new
        // one.
        QCOMPARE(links_lesen(neuPfad), linksAlt + Zeile(QStringLiteral("http://b.example/"), QStringLiteral("B")));
    }

    void umbenennenLaedtNichtDoppelt_data()
    {
        QTest::addColumn<QString>("eltern");  // below the data folder; "" = the root
        QTest::newRow("unter der Wurzel") << QString();
        // The second row places the folder one level deeper, below "Welt"; ordner() makes the
        // intermediate folder too.
        QTest::newRow("tiefer") << QStringLiteral("Welt/");
    }
    void umbenennenLaedtNichtDoppelt()
    {
        // The renamed node arrives with its sub-folders read: opening its
        // parent or itself again must not read them a second time.
        QFETCH(QString, eltern);
        const QString elternPfad = daten(qkd) + eltern;
        const QString reisen = ordner(qkd, eltern + QStringLiteral("Reisen"));
        // Four levels below Reisen, so expanding can reach a folder whose children are read only
        // on expansion.
        ordner(qkd, eltern + QStringLiteral("Reisen/Italien/Rom/Vatikan"));
        ordner(qkd, eltern + QStringLiteral("Reisen/Spanien"));
        auto f = oeffnen();
        QVERIFY(waehlen(*f, reisen));
        QTreeWidgetItem *k = f->tvTreeView->currentItem();
        // Expanding before the rename makes the old node's first two levels already loaded.
        k->setExpanded(true);
        k->child(0)->setExpanded(true);
        auto d = dialog(*f, false);
        QVERIFY(d);
        d->Text1->setText(QStringLiteral("Ferien"));
        d->Command1_Click();
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
        const QString ferien = elternPfad + QStringLiteral("Ferien/");
        QCOMPARE(f->aktueller_Ordner(), ferien);

        QTreeWidgetItem *e = knoten(*f, elternPfad);
        QVERIFY(e);
        // Two rounds of collapsing and expanding each level: if any expansion read the folders
        // again, the child lists would show doubles.
        for (int mal = 0; mal < 2; ++mal) {
            e->setExpanded(false);
            e->setExpanded(true);
            QTreeWidgetItem *neu = knoten(*f, ferien);
            QVERIFY(neu);
            neu->setExpanded(false);
            neu->setExpanded(true);
            QCOMPARE(kinder(neu), (QStringList{QStringLiteral("Italien"), QStringLiteral("Spanien")}));
            QTreeWidgetItem *italien = knoten(*f, ferien + QStringLiteral("Italien/"));
            QVERIFY(italien);
            italien->setExpanded(false);
            italien->setExpanded(true);
            QCOMPARE(kinder(italien), QStringList{QStringLiteral("Rom")});
            QTreeWidgetItem *rom = knoten(*f, ferien + QStringLiteral("Italien/Rom/"));
            QVERIFY(rom);
            rom->setExpanded(true);
            QCOMPARE(kinder(rom), QStringList{QStringLiteral("Vatikan")});
        }
        // No folder has two nodes anywhere in the tree.
        QStringList schluessel;
        for (QTreeWidgetItemIterator it(f->tvTreeView); *it; ++it)
            schluessel << (*it)->data(0, Knotenrolle::Schluessel).toString();
        // removeDuplicates() returns how many entries it removed, so 0 means each key occurs once
        // in the whole tree.
        QCOMPARE(schluessel.removeDuplicates(), 0);
    }

    void umbenennenAbgelehnt_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("stil");
        const QString existiert = QStringLiteral("Der Pfad existiert bereits!");
        const QString refused = QStringLiteral("Der Name \"%1\" kann nicht als Ordnername verwendet werden!");
        // The name clash ignores case, both with a sibling folder and with the file "Notiz.TXT"
        // against "notiz.txt".
        QTest::newRow("Geschwister vorhanden") << QStringLiteral("Berge") << existiert << 48;
        QTest::newRow("Geschwister, andere Schreibweise") << QStringLiteral("MEER") << existiert << 48;
        QTest::newRow("Datei gleichen Namens") << QStringLiteral("notiz.txt") << existiert << 48;
        // Names reserved for the collection's own files and the dot names are refused in any case;
        // an empty name gets style 64.
        QTest::newRow("Links.dat") << QStringLiteral("Links.dat") << refused.arg(QStringLiteral("Links.dat")) << 48;
        QTest::newRow("DATA.INI") << QStringLiteral("DATA.INI") << refused.arg(QStringLiteral("DATA.INI")) << 48;
        QTest::newRow("..") << QStringLiteral("..") << refused.arg(QStringLiteral("..")) << 48;
        QTest::newRow("leer") << QString() << QStringLiteral("Sie müssen einen Verzeichnisnamen eingeben!") << 64;
    }
    void umbenennenAbgelehnt()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, meldung);
        QFETCH(int, stil);
        ordner(qkd, QStringLiteral("Berge"));
        // Meer gets a child, so the tree around the renamed folder is not flat.
        ordner(qkd, QStringLiteral("Meer/Tief"));
        // A file, not a folder, beside Reisen, for the "Datei gleichen Namens" row.
        Testumgebung::datei_schreiben(daten(qkd) + QStringLiteral("Notiz.TXT"), "x");
        // Makes Reisen through its sub-folder Italien; the returned path is not used further.
        const QString reisen = ordner(qkd, QStringLiteral("Reisen/Italien"));
        // Reisen gets a link file, so the disk snapshot also covers its contents.
        links(daten(qkd) + QStringLiteral("Reisen/"), Zeile(QStringLiteral("u"), QStringLiteral("T")));
        auto f = oeffnen();
        QVERIFY(waehlen(*f, daten(qkd) + QStringLiteral("Reisen/")));
        const QStringList baumVorher = baum(*f);
        const QStringList platteVorher = platte(daten(qkd));
        auto d = dialog(*f, false);
        QVERIFY(d);
        d->Text1->setText(eingabe);
        d->Command1_Click();
        // The dialog closes on a refused rename too.
        QVERIFY(!d->isVisible());
        // One message box with the row's text and style, titled "Eingabefehler".
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].text, meldung);
        QCOMPARE(fake->meldungen->aufrufe[0].stil, stil);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Eingabefehler"));
        QCOMPARE(platte(daten(qkd)), platteVorher);
        QCOMPARE(baum(*f), baumVorher);
        // The selection stays on the unrenamed folder.
        QCOMPARE(f->aktueller_Ordner(), daten(qkd) + QStringLiteral("Reisen/"));
        Q_UNUSED(reisen);
    }

    void umbenennenScheitert_data()
    {
        // Each row makes a different step of the rename fail; the title names which step.
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Ordner verschwunden") << QStringLiteral("weg") << QStringLiteral("Fehler beim Umbenennen");
        QTest::newRow("Data.ini nicht schreibbar") << QStringLiteral("ini") << QStringLiteral("Fehler beim Speichern");
        QTest::newRow("Papierkorb verweigert") << QStringLiteral("korb") << QStringLiteral("Fehler beim Speichern");
    }
    void umbenennenScheitert()
    {
        QFETCH(QString, fall);
        QFETCH(QString, titel);
        ordner(qkd, QStringLiteral("Berge"));
        const QString reisen = ordner(qkd, QStringLiteral("Reisen"));
        ordner(qkd, QStringLiteral("Reisen/Italien"));
        links(reisen, Zeile(QStringLiteral("u"), QStringLiteral("T")));
        // A folder where the file belongs, so writing Data.ini must fail.
        if (fall == QLatin1String("ini"))
            QDir().mkpath(reisen + QStringLiteral("Data.ini"));  // a folder where the file belongs
        // An existing Data.ini, which resetting both icons makes the dialog throw away.
        if (fall == QLatin1String("korb"))
            Testumgebung::datei_schreiben(reisen + QStringLiteral("Data.ini"), SternIni);
        auto f = oeffnen();
        QVERIFY(waehlen(*f, reisen));
        const QStringList baumVorher = baum(*f);
        auto d = dialog(*f, false);
        QVERIFY(d);
        // Removed after the dialog was prepared, so the dialog still believes the folder exists.
        if (fall == QLatin1String("weg"))
            QVERIFY(QDir(reisen).removeRecursively());
        // Choosing the star through the chooser makes OK write Data.ini, which the folder in its
        // place prevents.
        if (fall == QLatin1String("ini"))
            symbol_waehlen(*d, 0, symbole, QStringLiteral("STERN.ICO"));
        if (fall == QLatin1String("korb")) {
            // The fake bin refuses, and both Std clicks make OK try to discard Data.ini.
            fake->korb->scheitern = true;
            d->cmdStandartSymbol_Click(0);
            d->cmdStandartSymbol_Click(1);
        }
        // The snapshot is taken after each row's setup, so it holds the state OK starts from.
        const QStringList platteVorher = platte(daten(qkd));
        d->Text1->setText(QStringLiteral("Ferien"));
        d->Command1_Click();
        // Each failure shows exactly one message of style 48 with the row's title.
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 48);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, titel);
        QCOMPARE(platte(daten(qkd)), platteVorher);
        // No folder "Ferien" exists afterwards: in the ini and korb rows the icon step fails, and
        // the folder keeps its old name.
        QVERIFY(!QFileInfo::exists(daten(qkd) + QStringLiteral("Ferien")));
        QCOMPARE(baum(*f), baumVorher);
        // The failed rename leaves the selection on Reisen.
        QCOMPARE(f->aktueller_Ordner(), reisen);
    }

    // ------------------------------------------------------------ icons

    void beideStandardsymboleWerfenDataIniWeg()
    {
        const QString reisen = ordner(qkd, QStringLiteral("Reisen"));
        Testumgebung::datei_schreiben(reisen + QStringLiteral("Data.ini"), SternIni);
        auto f = oeffnen();
        QVERIFY(waehlen(*f, reisen));
        // Before the change the folder shows the star from its Data.ini.
        QCOMPARE(f->tvTreeView->currentItem()->data(0, Knotenrolle::Icon).toInt(), int(stern()));
        auto d = dialog(*f, false);
        QVERIFY(d);
        // Pressing Std on both pictures makes the folder need no Data.ini.
        d->cmdStandartSymbol_Click(0);
        d->cmdStandartSymbol_Click(1);
        QVERIFY(d->Command1->isEnabled());
        d->Command1_Click();
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
        // The file goes to the recycle bin through the fake, exactly once, and is not deleted any
        // other way.
        QCOMPARE(fake->korb->weggeworfen, QStringList{reisen + QStringLiteral("Data.ini")});
        QVERIFY(!QFile::exists(reisen + QStringLiteral("Data.ini")));
        QTreeWidgetItem *k = f->tvTreeView->currentItem();
        // The node shows the default icons afterwards.
        QCOMPARE(k->data(0, Knotenrolle::Icon).toInt(), int(Sammlung().Standard_Icons[0]));
        QCOMPARE(k->data(0, Knotenrolle::Icon_select).toInt(), int(Sammlung().Standard_Icons[1]));
    }

    void papierkorbVerweigertDataIni()
    {
        const QString reisen = ordner(qkd, QStringLiteral("Reisen"));
        Testumgebung::datei_schreiben(reisen + QStringLiteral("Data.ini"), SternIni);
        auto f = oeffnen();
        QVERIFY(waehlen(*f, reisen));
        const QStringList baumVorher = baum(*f);
        // Set before the dialog opens, so the discard at OK is refused.
        fake->korb->scheitern = true;
        auto d = dialog(*f, false);
        QVERIFY(d);
        d->cmdStandartSymbol_Click(0);
        d->cmdStandartSymbol_Click(1);
        d->Command1_Click();
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 48);
        // The message names the recycle bin.
        QVERIFY(fake->meldungen->aufrufe[0].text.contains(QStringLiteral("Papierkorb")));
        // The file survives unchanged, and the tree keeps the star icons.
        QCOMPARE(Testumgebung::datei_lesen(reisen + QStringLiteral("Data.ini")), SternIni);
        QCOMPARE(baum(*f), baumVorher);
    }

    void nurOffenesSymbol_data()
    {
        QTest::addColumn<bool>("hinzufuegen");
        // The key column is the image list's key for the file, upper case with a backslash before
        // a sub-folder.
        QTest::addColumn<QString>("unterordner");  // below the icon folder, for the chooser
        QTest::addColumn<QString>("key");
        // The dialog shows the file name and the sub-folder in lower case.
        QTest::addColumn<QString>("dateiname");
        QTest::addColumn<QString>("anzeige");
        QTest::newRow("ändern, Symbolordner") << false << QString() << QStringLiteral("STERN.ICO")
                                              << QStringLiteral("stern.ico") << QString();
        QTest::newRow("ändern, Unterordner") << false << QStringLiteral("Sub/") << QStringLiteral("SUB\\MOND.ICO")
                                             << QStringLiteral("mond.ico") << QStringLiteral("sub\\");
        // In add mode "Reisen" does not exist yet, so OK creates it with the chosen open icon.
        QTest::newRow("neu, Symbolordner") << true << QString() << QStringLiteral("STERN.ICO")
                                           << QStringLiteral("stern.ico") << QString();
        QTest::newRow("neu, Unterordner") << true << QStringLiteral("Sub/") << QStringLiteral("SUB\\MOND.ICO")
                                          << QStringLiteral("mond.ico") << QStringLiteral("sub\\");
    }
    void nurOffenesSymbol()
    {
        QFETCH(bool, hinzufuegen);
        QFETCH(QString, unterordner);
        QFETCH(QString, key);
        QFETCH(QString, dateiname);
        QFETCH(QString, anzeige);
        const QString reisen = daten(qkd) + QStringLiteral("Reisen/");
        // Only change mode needs the folder beforehand.
        if (!hinzufuegen)
            ordner(qkd, QStringLiteral("Reisen"));
        auto f = oeffnen();
        if (!hinzufuegen)
            QVERIFY(waehlen(*f, reisen));
        auto d = dialog(*f, hinzufuegen);
        QVERIFY(d);
        if (hinzufuegen)
            QCOMPARE(d->Text1->text(), QStringLiteral("Reisen"));
        // Index 1 sets the open picture only; the closed one stays at its default.
        symbol_waehlen(*d, 1, symbole + unterordner, key);
        // The dialog is usable again once the chooser has closed.
        QVERIFY(d->isEnabled());
        const qint16 bild = static_cast<qint16>(Sammlung().ILSymbole.index(key));
        // The chosen file has a number above 3 in the image list.
        QVERIFY(bild > 3);
        QCOMPARE(d->Symbolnummern()[1], bild);
        // The open picture is the last one changed.
        QCOMPARE(d->aktuellesSymbol(), 1);
        QCOMPARE(d->txtIconname->text(), dateiname);
        QCOMPARE(d->Unterordner(), anzeige);
        QCOMPARE(d->lblSymbolordner->text(), QStringLiteral("Symbolordner: Symbole\\") + anzeige);
        // Read as the icon chosen, the other picture as the default it shows.
        QCOMPARE(d->picSymbol[1]->accessibleName(), key);
        QCOMPARE(d->picSymbol[0]->accessibleName(), QStringLiteral("Standardsymbol"));
        QVERIFY(d->Command1->isEnabled());
        d->Command1_Click();
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
        // OK writes the open icon first, then the closed one as 0 with an empty name; for a number
        // of 5 the file begins "[Ordner Icon]\r\nIcon_select=5\r\nIcon_select_Name=" followed by
        // the key.
        QCOMPARE(Testumgebung::datei_lesen(reisen + QStringLiteral("Data.ini")),
                 QStringLiteral("[Ordner Icon]\r\nIcon_select=%1\r\nIcon_select_Name=%2\r\nIcon=0\r\nIcon_Name=\r\n")
                     .arg(bild)
                     .arg(key)
                     .toLatin1());
        QTreeWidgetItem *k = knoten(*f, reisen);
        QVERIFY(k);
        // The stored 0 shows in the tree as the default closed icon.
        QCOMPARE(k->data(0, Knotenrolle::Icon).toInt(), int(Sammlung().Standard_Icons[0]));
        QCOMPARE(k->data(0, Knotenrolle::Icon_select).toInt(), int(bild));
        // What the tree loader makes of the file is what the dialog showed.
        const QList<Ordnereintrag> gelesen = Unterordner_lesen(daten(qkd));
        // Only Reisen lies below the root here, in both modes.
        QCOMPARE(gelesen.size(), 1);
        QCOMPARE(gelesen[0].Icon_select, bild);
        // The loader reads the stored 0 back as the default icon, just as the tree showed it.
        QCOMPARE(gelesen[0].Icon, Sammlung().Standard_Icons[0]);
    }

    void symbolwahlAbgebrochenAendertNichts()
    {
        const QString reisen = ordner(qkd, QStringLiteral("Reisen"));
        auto f = oeffnen();
        QVERIFY(waehlen(*f, reisen));
        auto d = dialog(*f, false);
        QVERIFY(d);
        const auto vorher = d->Symbolnummern();
        // A key no file has: the timer closes the chooser, so the choice counts as cancelled.
        symbol_waehlen(*d, 0, symbole, QStringLiteral("GIBTSNICHT.ICO"));
        QCOMPARE(d->Symbolnummern(), vorher);
        // Nothing changed, so OK stays disabled while dialog and button are usable again.
        QVERIFY(!d->Command1->isEnabled());
        QVERIFY(d->isEnabled());
        QVERIFY(d->cmdIcon[0]->isEnabled());
    }

    void symbolordnerWaehlen()
    {
        const QString reisen = ordner(qkd, QStringLiteral("Reisen"));
        auto f = oeffnen();
        QVERIFY(waehlen(*f, reisen));
        auto d = dialog(*f, false);
        QVERIFY(d);
        // The folder picker is one shared window, reached through Instanz().
        frmOrdner &o = frmOrdner::Instanz();
        QString gezeigtMitKey;
        QString titel;
        // Fires while cmdPfad_Click waits for the picker: it records the start key and title,
        // chooses the Sub node and confirms, or cancels when the node is missing so the test
        // cannot hang.
        QTimer::singleShot(0, &o, [&o, &gezeigtMitKey, &titel, this] {
            gezeigtMitKey = o.key;
            titel = o.windowTitle();
            for (QTreeWidgetItemIterator it(o.TreeView); *it; ++it) {
                if ((*it)->data(0, Knotenrolle::Schluessel).toString() == symbole + QStringLiteral("Sub/")) {
                    o.TreeView->setCurrentItem(*it);
                    o.Command1->click();
                    return;
                }
            }
            o.reject();
        });
        d->cmdPfad_Click();
        QCOMPARE(titel, QStringLiteral("Symbol Ordner:"));
        // The picker opens at the icon folder.
        QCOMPARE(gezeigtMitKey, symbole);
        // The chosen sub-folder is held relative to the icon folder, with a backslash.
        QCOMPARE(d->Unterordner(), QStringLiteral("Sub\\"));
        QCOMPARE(d->lblSymbolordner->text(), QStringLiteral("Symbolordner: Symbole\\Sub\\"));
        // Choosing a folder leaves the name field as it was.
        QCOMPARE(d->txtIconname->text(), QStringLiteral("Reisen"));
        // The Std button beside the folder resets it to the icon folder itself.
        d->Command3_Click();
        QCOMPARE(d->Unterordner(), QString());
        QCOMPARE(d->lblSymbolordner->text(), QStringLiteral("Symbolordner: Symbole\\"));
    }

    void symbolziel_data()
    {
        QTest::addColumn<QString>("unterordner");
        QTest::addColumn<QString>("name");
        // ziel is the expected path below the icon folder, without the name's ".ico" ending.
        QTest::addColumn<QString>("ziel");  // below the icon folder; "" = refused
        // The ".ico" ending is cut off, and a name without one is kept whole.
        QTest::newRow("Symbolordner") << QString() << QStringLiteral("stern.ico") << QStringLiteral("stern");
        QTest::newRow("ohne Endung") << QString() << QStringLiteral("Reisen") << QStringLiteral("Reisen");
        // A sub-folder typed in another case resolves to the case on disk, at every level:
        // "SUB\\tief\\" becomes "Sub/Tief/".
        QTest::newRow("Unterordner, andere Schreibweise") << QStringLiteral("sub\\") << QStringLiteral("mond.ico")
                                                          << QStringLiteral("Sub/mond");
        QTest::newRow("tief, andere Schreibweise") << QStringLiteral("SUB\\tief\\") << QStringLiteral("x.ico")
                                                   << QStringLiteral("Sub/Tief/x");
        // Characters not allowed in file names are removed: "a/b:c.ico" becomes "abc".
        QTest::newRow("bereinigt") << QString() << QStringLiteral("a/b:c.ico") << QStringLiteral("abc");
        // Empty, dot and separator-only names are refused, as are sub-folders that leave the icon
        // folder, do not exist or link to a folder outside it.
        QTest::newRow("leer") << QString() << QString() << QString();
        QTest::newRow("nur Endung") << QString() << QStringLiteral(".ico") << QString();
        QTest::newRow("Punkt") << QString() << QStringLiteral(".") << QString();
        QTest::newRow("zwei Punkte") << QString() << QStringLiteral("..") << QString();
        QTest::newRow("zwei Punkte mit Endung") << QString() << QStringLiteral("...ico") << QString();
        QTest::newRow("nur Trenner") << QString() << QStringLiteral("/\\") << QString();
        QTest::newRow("Unterordner verlässt") << QStringLiteral("..\\") << QStringLiteral("x") << QString();
        QTest::newRow("Unterordner verlässt tiefer") << QStringLiteral("sub\\..\\..\\") << QStringLiteral("x") << QString();
        QTest::newRow("Unterordner fehlt") << QStringLiteral("fehlt\\") << QStringLiteral("x") << QString();
        QTest::newRow("Verweis nach draußen") << QStringLiteral("raus\\") << QStringLiteral("x") << QString();
    }
    void symbolziel()
    {
        QFETCH(QString, unterordner);
        QFETCH(QString, name);
        QFETCH(QString, ziel);
        // Makes the nested folders that the case rows resolve to.
        QDir().mkpath(symbole + QStringLiteral("Sub/Tief"));
        const QString draussen = umgebung.neuer_Ordner(QStringLiteral("draussen%1").arg(zaehler));
        // A link inside the icon folder that points outside it, for the "raus" row; QVERIFY stops
        // the test if it cannot be made.
        QVERIFY(QFile::link(draussen, symbole + QStringLiteral("raus")));
        QString fehler;
        // Symbolziel is static, so it is tested without a dialog; on refusal it fills fehler.
        const QString ergebnis = frmOrdnerVerwaltung::Symbolziel(symbole, unterordner, name, &fehler);
        if (ziel.isEmpty()) {
            QCOMPARE(ergebnis, QString());
            // A refusal returns an empty string and always explains itself.
            QVERIFY(!fehler.isEmpty());
        } else {
            QCOMPARE(ergebnis, symbole + ziel);
        }
    }

    void downloadInUnterordnerAndererSchreibweise()
    {
        const QString reisen = ordner(qkd, QStringLiteral("Reisen"));
        // A local HTTP server answers one route with a PNG, so the download needs no network.
        Testserver server;
        QVERIFY(server.starten());
        server.route("/neu.png", 200, Symbolbild(Qt::green), {{"Content-Type", "image/png"}});
        auto f = oeffnen();
        QVERIFY(waehlen(*f, reisen));
        auto d = dialog(*f, false);
        QVERIFY(d);
        // The chosen icon's key shows its sub-folder in lower case; on disk
        // it is "Sub".
        symbol_waehlen(*d, 0, symbole + QStringLiteral("Sub/"), QStringLiteral("SUB\\MOND.ICO"));
        // The dialog keeps the sub-folder in the key's lower case.
        QCOMPARE(d->Unterordner(), QStringLiteral("sub\\"));
        d->txtIconUrl->setText(server.url(QStringLiteral("/neu.png")));
        d->txtIconname->setText(QStringLiteral("Neu.ico"));
        // The download must succeed without any message.
        d->cmdDownload_Click();
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
        // Exactly one GET for the path asked for.
        QCOMPARE(server.anfragen(), 1);
        QCOMPARE(server.protokoll().first().methode, QByteArray("GET"));
        QCOMPARE(server.protokoll().first().pfad, QByteArray("/neu.png"));
        // The file lands in the existing "Sub" folder with the server's bytes, and no lower-case
        // "sub" folder is made.
        QCOMPARE(Testumgebung::datei_lesen(symbole + QStringLiteral("Sub/Neu.ico")), Symbolbild(Qt::green));
        QVERIFY(!QFileInfo::exists(symbole + QStringLiteral("sub")));
        // The new file gets its own number in the image list, under an upper-case key.
        const qint16 bild = static_cast<qint16>(Sammlung().ILSymbole.index(QStringLiteral("SUB\\NEU.ICO")));
        QVERIFY(bild > 3);
        // The download replaces the closed picture, the one chosen before.
        QCOMPARE(d->Symbolnummern()[0], bild);
        QVERIFY(d->Command1->isEnabled());
        d->Command1_Click();
        // OK stores the key of the downloaded file in the folder's Data.ini.
        QCOMPARE(INI_lesen(reisen + QStringLiteral("Data.ini"), QStringLiteral("Ordner Icon"), QStringLiteral("Icon_Name")),
                 QStringLiteral("SUB\\NEU.ICO"));
        QCOMPARE(knoten(*f, reisen)->data(0, Knotenrolle::Icon).toInt(), int(bild));
    }

    void downloadMitUngueltigemNamenFragtNach()
    {
        auto f = oeffnen();
        auto d = dialog(*f, true);
        QVERIFY(d);
        // An address nothing listens on: a download attempt would add its own message, so the
        // single input error shows the name was refused first.
        d->txtIconUrl->setText(QStringLiteral("http://127.0.0.1:1/x.ico"));
        d->txtIconname->setText(QStringLiteral("..ico"));
        const QStringList vorher = platte(symbole);
        d->cmdDownload_Click();
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Eingabefehler"));
        // Nothing is written to the icon folder, and the closed picture stays at its default.
        QCOMPARE(platte(symbole), vorher);
        QCOMPARE(d->Symbolnummern()[0], Sammlung().Standard_Icons[0]);
    }

    // A missing icon name is refused with the same words as in the link
    // dialog and the download itself.
    void symbolnameFehlt_data() { Fehlende_Symbolnamen_data(); }
    // Rows come from the shared helper, so the same names are tested in every dialog that
    // downloads icons.
    void symbolnameFehlt()
    {
        QFETCH(QString, name);
        auto f = oeffnen();
        auto d = dialog(*f, true);
        QVERIFY(d);
        d->txtIconUrl->setText(QStringLiteral("http://127.0.0.1:1/x.ico"));
        d->txtIconname->setText(name);
        d->cmdDownload_Click();
        // Checks that the missing name was the only thing reported.
        Nur_Symbolname_fehlt_gemeldet(fake->meldungen->aufrufe);
    }

    // Once the icon chooser or the folder picker has closed, the focus is
    // back on the button that opened it.
    void fokusNachDerWahl_data()
    {
        // Object names of the buttons that open the chooser or the folder picker.
        QTest::addColumn<QString>("knopf");
        QTest::newRow("Icon") << QStringLiteral("cmdIcon0");
        QTest::newRow("Icon Select") << QStringLiteral("cmdIcon1");
        QTest::newRow("Symbolordner") << QStringLiteral("cmdPfad");
    }
    void fokusNachDerWahl()
    {
        QFETCH(QString, knopf);
        auto f = oeffnen();
        auto d = dialog(*f, true);
        QVERIFY(d);
        // Cancels the choice and checks the focus afterwards; egal leaves out the focus messages
        // that the next test checks.
        Fokus_nach_abgebrochener_Wahl(d.get(), knopf, Fokusmeldungen::egal);
    }

    // Pressing an icon's "..." a screen reader hears of the icon chooser and
    // then of the button again, never of the "Std" beside it.
    void keinFremderFokusBeimWaehlen_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::newRow("Icon") << QStringLiteral("cmdIcon0");
        QTest::newRow("Icon Select") << QStringLiteral("cmdIcon1");
    }
    void keinFremderFokusBeimWaehlen()
    {
        QFETCH(QString, knopf);
        auto f = oeffnen();
        auto d = dialog(*f, true);
        QVERIFY(d);
        // nur_Knopf checks the focus messages too.
        Fokus_nach_abgebrochener_Wahl(d.get(), knopf, Fokusmeldungen::nur_Knopf);
    }

    // Tab never stops on the two icon pictures, which show no focus and do
    // nothing from the keyboard; their buttons stand for them.
    void bilderNichtImTabKreis()
    {
        auto f = oeffnen();
        auto d = dialog(*f, false);
        QVERIFY(d);
        QList<QWidget *> kreis;
        // Starts at the name field and follows the focus chain once round.
        QWidget *w = d->Text1;
        do {
            // Only widgets Tab can reach count: tab focus policy, visible in the dialog and
            // enabled.
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(d.get()) && w->isEnabled())
                kreis << w;
            w = w->nextInFocusChain();
        } while (w && w != d->Text1);
        // The icon buttons are in the circle.
        QVERIFY(kreis.contains(d->cmdIcon[0]));
        QVERIFY(!kreis.contains(d->picSymbol[0]));
        QVERIFY(!kreis.contains(d->picSymbol[1]));
    }

    // A long icon sub-folder is shortened in the dialog, which keeps its
    // size; a screen reader and the tooltip get the whole path.
    void langerSymbolordner()
    {
        // A name long enough to need shortening in the label.
        const QString lang = QStringLiteral("Ein sehr langer Name eines Unterordners der Symbole");
        QVERIFY(QDir().mkpath(symbole + lang));
        auto f = oeffnen();
        auto d = dialog(*f, true);
        QVERIFY(d);
        // The dialog's width before choosing the folder.
        const int breite = d->minimumSizeHint().width();
        frmOrdner &o = frmOrdner::Instanz();
        // Chooses the node with the long name and confirms; if none is found it still confirms,
        // and the check of Unterordner() then fails.
        QTimer::singleShot(0, this, [&o, this, lang] {
            QTreeWidgetItem *k = nullptr;
            for (QTreeWidgetItemIterator it(o.TreeView); *it; ++it)
                if ((*it)->text(0) == lang)
                    k = *it;
            if (k)
                o.TreeView->setCurrentItem(k);
            o.Command1->click();
        });
        d->cmdPfad_Click();
        // The full label text the dialog would show without shortening.
        const QString ganz = QStringLiteral("Symbolordner: Symbole\\") + lang + QLatin1Char('\\');
        QCOMPARE(d->Unterordner(), lang + QLatin1Char('\\'));
        // The accessible name keeps the whole path.
        QCOMPARE(d->lblSymbolordner->accessibleName(), ganz);
        // Shortening keeps the dialog's width as it was.
        QCOMPARE(d->minimumSizeHint().width(), breite);
    }

    // ------------------------------------------------------------ keys

    void tastenfilter_data()
    {
        // feld is the object name of the line edit to type into.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("erwartet");
        // The folder name loses '/', '*', '?', '|', ':', '<', '>' and '\\' as they are typed, but
        // keeps '"'.
        QTest::newRow("Ordnername") << QStringLiteral("Text1") << QStringLiteral("a/b*c?d|e:f<g>h\\i")
                                    << QStringLiteral("abcdefghi");
        QTest::newRow("Ordnername mit Anführung") << QStringLiteral("Text1") << QStringLiteral("a\"b")
                                                  << QStringLiteral("a\"b");
        // The icon name loses '"' and '|' while its ".ico" ending stays.
        QTest::newRow("Symbolname") << QStringLiteral("txtIconname") << QStringLiteral("a\"b|c.ico")
                                    << QStringLiteral("abc.ico");
    }
    void tastenfilter()
    {
        QFETCH(QString, feld);
        QFETCH(QString, getippt);
        QFETCH(QString, erwartet);
        auto f = oeffnen();
        auto d = dialog(*f, true);
        QVERIFY(d);
        // Found by object name, so the row names the field.
        auto *edit = d->findChild<QLineEdit *>(feld);
        QVERIFY(edit);
        // Clears the proposal so only the typed characters remain.
        edit->clear();
        // keyClicks sends each character as a key event, so the filter sees every key.
        QTest::keyClicks(edit, getippt);
        QCOMPARE(edit->text(), erwartet);
    }

    void abbrechenSchreibtNichts()
    {
        const QString reisen = ordner(qkd, QStringLiteral("Reisen"));
        auto f = oeffnen();
        QVERIFY(waehlen(*f, reisen));
        const QStringList baumVorher = baum(*f);
        const QStringList platteVorher = platte(daten(qkd));
        auto d = dialog(*f, false);
        QVERIFY(d);
        // A changed name and icon, so the dialog has something it could write.
        d->Text1->setText(QStringLiteral("Ferien"));
        d->cmdStandartSymbol_Click(0);
        // Cancel closes the dialog without touching the tree or the disk.
        d->Command2->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(baum(*f), baumVorher);
        QCOMPARE(platte(daten(qkd)), platteVorher);
    }

    void beschriftungen()
    {
        auto f = oeffnen();
        auto d = dialog(*f, false);
        QVERIFY(d);
        // Object names with their expected texts; '&' marks the key of a button's shortcut.
        const QList<QPair<QString, QString>> texte{
            {QStringLiteral("Label1"), QStringLiteral("Ordnername:")},
            {QStringLiteral("Label2"), QStringLiteral("Icon:")},
            {QStringLiteral("Label3"), QStringLiteral("Icon Select:")},
            {QStringLiteral("Label4"), QStringLiteral("Url:")},
            {QStringLiteral("lblDateiname"), QStringLiteral("Dateiname:")},
            {QStringLiteral("cmdIcon0"), QStringLiteral("...")},
            {QStringLiteral("cmdStandartSymbol1"), QStringLiteral("Std")},
            {QStringLiteral("cmdPfad"), QStringLiteral("...")},
            {QStringLiteral("Command3"), QStringLiteral("Std")},
            {QStringLiteral("cmdDownload"), QStringLiteral("&Download")},
            {QStringLiteral("Command1"), QStringLiteral("&OK")},
            {QStringLiteral("Command2"), QStringLiteral("&Abbrechen")},
        };
        for (const auto &[name, text] : texte) {
            // QVERIFY2 names the missing widget in the failure.
            QWidget *w = d->findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(name));
            // Labels are read as labels, every other widget in the list as a push button.
            const QString ist = qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                                          : qobject_cast<QPushButton *>(w)->text();
            QCOMPARE(ist, text);
        }
        QCOMPARE(d->Text1->toolTip(), QStringLiteral("Hier wird der Ordnername eingetragen"));
        // Both icon pictures have the same tooltip.
        for (QLabel *p : d->picSymbol)
            QCOMPARE(p->toolTip(), QStringLiteral("Drücken sie auf den Button um das Symbol zu ändern"));
        // Nothing is clipped: every label gets the width its text needs.
        d->adjustSize();
        // Only labels with text are checked.
        for (QLabel *l : d->findChildren<QLabel *>())
            if (!l->text().isEmpty())
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName()));
        // Every widget with an object name, except Qt's internal ones, needs an accessible name,
        // unless it is a label or a frame.
        for (QWidget *w : d->findChildren<QWidget *>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                QVERIFY2(!w->accessibleName().isEmpty() || qobject_cast<QLabel *>(w) || qobject_cast<QFrame *>(w),
                         qPrintable(w->objectName()));
    }
};

// QTEST_MAIN starts a QApplication and runs each private slot, feeding each test the rows of its
// _data function.
QTEST_MAIN(TestFrmOrdnerVerwaltung)
#include "tst_frmordnerverwaltung.moc"
