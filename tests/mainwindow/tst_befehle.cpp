// The main window's menus, pop-ups and toolbars: what they offer, and what
// their commands do to the collection, the clipboard and the special folders.
#include "core/Sammlung.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmmain.h"
#include "platform/basis/Spezialordner.h"
#include "support/Fakedialoge.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include <optional>

using namespace Sammlungsbau;

namespace {

// The text is compared verbatim, including the CRLF, so any change in the window's message must be
// repeated here.
const QString KeinPfadText =
    QStringLiteral("Sie müssen zuerst über Speichern unter\r\n oder Neu einene Zieldatei angeben");
// These two labels are the built-in browser entries' labels in the settings lists that the browser
// tests write.
const QString StdBrowser = QStringLiteral("mit Std. Browser öffnen");
const QString NeuesFenster = QStringLiteral("mit Std. Br. in neuen F. öffnen");

// A menu entry's name: a sub-menu goes by its menu's name.
QString Name(const QAction *a)
{
    // A sub-menu goes by its menu's object name, which lets the tables name sub-menus such as
    // mnuFilemImportieren like plain entries.
    if (QMenu *m = a->menu())
        return m->objectName();
    return a->objectName();
}

// Separators are dropped, so the tables list only real entries in their on-screen order.
QList<QAction *> Eintraege(const QWidget *w)
{
    QList<QAction *> ergebnis;
    for (QAction *a : w->actions())
        if (!a->isSeparator())
            ergebnis << a;
    return ergebnis;
}

// findChildren searches recursively, so entries inside sub-menus and pop-ups are found too. The
// first match wins, and the result is nullptr when no entry has that name.
QAction *Aktion(const QWidget *behaelter, const QString &name)
{
    for (QAction *a : behaelter->findChildren<QAction *>())
        if (Name(a) == name)
            return a;
    return nullptr;
}

}  // namespace

// Each test gets a fresh fake platform, special folders, dialog recorder and collection from init.
// zaehler numbers the collection folders s1, s2, … so no test sees another's files.
class TestBefehle : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Kept optional so that init can build a new instance in place for each test with emplace.
    std::optional<Fakeplattform> fake;
    // Points into the object that init hands to Plattform. Plattform owns it, and the pointer is
    // valid only until cleanup replaces it.
    FakeSpezialordner *spezial = nullptr;
    Aufrufe aufrufe;
    QString qkd;
    QString daten_;
    QString reisen;
    QString italien;
    QString rom;
    int zaehler = 0;

    // Opens the main window on the test collection and by default selects Reisen, whose list then
    // shows Beta, Alpha and Gamma as rows 0 to 2. A failed selection only warns; the test's own
    // comparisons then fail.
    std::unique_ptr<frmmain> oeffnen(bool reisenWaehlen = true)
    {
        auto f = Hauptfenster_oeffnen({qkd});
        if (reisenWaehlen && !f->Ordner_auswaehlen(reisen))
            qWarning("folder Reisen not found");
        return f;
    }
    // Clears first and then selects whole rows, so the order of zeilen does not matter: {2, 0}
    // selects the same rows as {0, 2}.
    static void markieren(frmmain &f, const QList<int> &zeilen)
    {
        f.lvListView->clearSelection();
        for (int z : zeilen)
            f.lvListView->selectionModel()->select(
                f.lvModell->index(z, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Rows are scanned in ascending order, so the result is sorted whatever order they were
    // selected in.
    static QList<int> markierte_Zeilen(frmmain &f)
    {
        QList<int> z;
        for (int r = 0; r < f.lvModell->rowCount(); ++r)
            if (f.lvListView->selectionModel()->isRowSelected(r, QModelIndex()))
                z << r;
        return z;
    }
    // Warns and returns nullptr when no entry has that name.
    static QAction *Eintrag(frmmain &f, const QString &name)
    {
        QAction *a = Aktion(&f, name);
        if (!a)
            qWarning("no entry %s", qPrintable(name));
        return a;
    }

private slots:
    // The fake platform and special folders come first, then the dialog factory, then the
    // collection on disk. The root gets one link, Wurzel. Reisen gets Beta, Alpha and Gamma in
    // that file order, and Kochen stays empty. The clipboard is set to "vorher" so that a command
    // that copies nothing can be seen leaving it unchanged.
    void init()
    {
        fake.emplace(umgebung);
        auto s = std::make_unique<FakeSpezialordner>();
        spezial = s.get();
        Plattform::setze_spezialordner(std::move(s));
        aufrufe = Aufrufe{};
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        daten_ = daten(qkd);
        reisen = ordner(qkd, QStringLiteral("Reisen"));
        italien = ordner(qkd, QStringLiteral("Reisen/Italien"));
        rom = ordner(qkd, QStringLiteral("Reisen/Italien/Rom"));
        ordner(qkd, QStringLiteral("Kochen"));
        links(daten_, Zeile(QStringLiteral("http://wurzel.example/"), QStringLiteral("Wurzel")));
        links(reisen, Zeile(QStringLiteral("http://b.example/"), QStringLiteral("Beta"))
                          + Zeile(QStringLiteral("http://a.example/"), QStringLiteral("Alpha"))
                          + Zeile(QStringLiteral("http://c.example/"), QStringLiteral("Gamma")));
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    }
    // Resets both globals so that no window or fake from this test is reached by the next one
    // before its init.
    void cleanup()
    {
        Dialoge::setze_fabrik(nullptr);
        Plattform::setze_spezialordner(nullptr);
    }

    // ------------------------------------------------------------ what is offered

    void menueleiste()
    {
        // Both the visible captions and the object names of the top-level menus must match, in
        // menu bar order.
        auto f = oeffnen();
        QStringList captions, namen;
        for (QAction *a : f->menuBar()->actions()) {
            captions << a->text();
            namen << Name(a);
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Optionen"),
                                        QStringLiteral("&Ansicht"), QStringLiteral("&?")}));
        QCOMPARE(namen, (QStringList{QStringLiteral("mnuFile"), QStringLiteral("mOptionen"),
                                     QStringLiteral("mnuView"), QStringLiteral("mnuHelp")}));
    }

    // Each table row names a menu by object name and lists its entries in display order as
    // "name|caption|shortcut|enabled", e.g. "mnuFileNew|&Neu|Ctrl+N|1".
    void menues_data()
    {
        QTest::addColumn<QString>("menue");
        // "name|caption|shortcut|1 on or 0 off", one per entry in order.
        QTest::addColumn<QStringList>("eintraege");
        QTest::addColumn<bool>("listeLeer");  // pop-up of the list opened on an empty folder

        QTest::newRow("Datei") << QStringLiteral("mnuFile")
                               << QStringList{QStringLiteral("mnuFileNew|&Neu|Ctrl+N|1"),
                                              QStringLiteral("mnuFileOpen|ö&ffnen...|Ctrl+O|1"),
                                              QStringLiteral("mnuFilemImportieren|&Importieren||1"),
                                              QStringLiteral("mExport|&Export||1"),
                                              QStringLiteral("mspeichernunter|&speichern unter ..|Ctrl+S|1"),
                                              QStringLiteral("mDrucken|Drucken||1"),
                                              QStringLiteral("mEnde|&Beenden||1")}
                               << false;
        QTest::newRow("Importieren")
            << QStringLiteral("mnuFilemImportieren")
            << QStringList{QStringLiteral("miexplorer|&Internet Explorer  Favoriten||1"),
                           QStringLiteral("mNetscape|&htm/html Dateien z.B. Netscape Bookmarks||1"),
                           QStringLiteral("mgeöffnete_Fenster|&geöffnete Webbrowser Fenster||1")}
            << false;
        QTest::newRow("Export") << QStringLiteral("mExport")
                                << QStringList{QStringLiteral("mExportInternetExplorer|&Internet Explorer||1")}
                                << false;
        QTest::newRow("Optionen")
            << QStringLiteral("mOptionen")
            << QStringList{QStringLiteral("mungueltigeLinksH|&ungültige Links suchen||1"),
                           QStringLiteral("mFavoriten|&Favoriten||1"),
                           QStringLiteral("mInternetCache|&Internet Cache||1"),
                           QStringLiteral("mCookies|&Cookies||1"),
                           QStringLiteral("mAlleIEFensterschliessen|alle Internet Explorer  Fenster schließen||1"),
                           QStringLiteral("mAlleNoMFensterschliessen|alle Netscape/Mozilla Fenster  schließen||1"),
                           QStringLiteral("mEinstellungen|&erweiterte Einstellungen||1")}
            << false;
        QTest::newRow("ungültige Links")
            << QStringLiteral("mungueltigeLinksH")
            << QStringList{QStringLiteral("mungueltigeLinks0|&nur im aktuellen Ordner||1"),
                           QStringLiteral("mungueltigeLinks1|&in allen Ordnern||1")}
            << false;
        QTest::newRow("Favoriten") << QStringLiteral("mFavoriten")
                                   << QStringList{QStringLiteral("mFavOrdneröffnen|&Ordner in Explorer öffnen||1"),
                                                  QStringLiteral("mFavOrdner_löschen1|Ordner Inhalt &löschen||1")}
                                   << false;
        QTest::newRow("Internet Cache")
            << QStringLiteral("mInternetCache")
            << QStringList{QStringLiteral("mICOrdner_öffnen|&Cache in Liste anzeigen||1"),
                           QStringLiteral("mICOrdner_löschen|Internet Cache & löschen||1")}
            << false;
        QTest::newRow("Cookies") << QStringLiteral("mCookies")
                                 << QStringList{QStringLiteral("mCookiesOrdner_öffnen|&Cookies in Liste anzeigen||1"),
                                                QStringLiteral("mCookiesOrdner_löschen|Cookies & löschen||1")}
                                 << false;
        QTest::newRow("Ansicht") << QStringLiteral("mnuView")
                                 << QStringList{QStringLiteral("mnuViewToolbar|&Symbolleiste||1"),
                                                QStringLiteral("mSlS|S&ymbolleisten Symbole||1"),
                                                QStringLiteral("mnuViewStatusBar|S&tatusleiste||1"),
                                                QStringLiteral("mStlS|Status&leisten Symbole||1"),
                                                QStringLiteral("mAktualisieren|&Aktualisieren||1")}
                                 << false;
        QTest::newRow("Symbolleisten Symbole")
            << QStringLiteral("mSlS")
            << QStringList{QStringLiteral("mSlS_ae|&alle einblenden||1"),
                           QStringLiteral("mSlS_aa|&alle ausblenden||1"),
                           QStringLiteral("mToolBarEinträge1|&Neu||1"),
                           QStringLiteral("mToolBarEinträge3|&Öffnen||1"),
                           QStringLiteral("mToolBarEinträge4|&Speichern||1"),
                           QStringLiteral("mToolBarEinträge6|&Kopie||1"),
                           QStringLiteral("mToolBarEinträge7|&Löschen||1"),
                           QStringLiteral("mToolBarEinträge8|&Ändern||1"),
                           QStringLiteral("mToolBarEinträge9|neuen &Ordner||1"),
                           QStringLiteral("mToolBarEinträge10|L&ink hinzufügen||1"),
                           QStringLiteral("mToolBarEinträge12|O&rdnersuchen||1"),
                           QStringLiteral("mToolBarEinträge13|Links&uchen||1")}
            << false;
        QTest::newRow("Statusleisten Symbole")
            << QStringLiteral("mStlS")
            << QStringList{QStringLiteral("InfoLeiste1|&Einträge||1"), QStringLiteral("InfoLeiste2|&WebBrowser||1"),
                           QStringLiteral("InfoLeiste3|&Datum||1"), QStringLiteral("InfoLeiste4|&Zeit||1"),
                           QStringLiteral("InfoLeiste5|&Information||1")}
            << false;
        QTest::newRow("?") << QStringLiteral("mnuHelp")
                           << QStringList{QStringLiteral("mnuHelpmHilfe|&Hilfe|F1|1"),
                                          QStringLiteral("mnuHelpAbout|&About||1")}
                           << false;
        const QStringList mlv{QStringLiteral("mlvurl_öffnen|All&e markierten Links öffnen||1"),
                              QStringLiteral("mlvHinzufügen|&Hinzufügen||1"),
                              QStringLiteral("mlvÄndern|&Ändern||1"),
                              QStringLiteral("mlvlöschen|&Löschen||1"),
                              QStringLiteral("mlvalöschen|&Alle Einträge löschen||1"),
                              QStringLiteral("mlvVerschieben|&Verschieben||1"),
                              QStringLiteral("mlvInvertSelect|&Invert Select||1"),
                              QStringLiteral("mlvMarkieren|Alles &Markieren||1"),
                              QStringLiteral("mlvZwischenablage|&Titel und Url kopieren||1"),
                              QStringLiteral("mtkopie|&Titel kopieren||1"),
                              QStringLiteral("murlkopie|&Url kopieren||1"),
                              QStringLiteral("mlvSuchen|&Suchen||1")};
        QTest::newRow("Liste") << QStringLiteral("mlv") << mlv << false;
        // In an empty folder only adding a link is left.
        QStringList leer;
        for (const QString &e : mlv)
            leer << (e.startsWith(QStringLiteral("mlvHinzufügen")) ? e : e.chopped(1) + QLatin1Char('0'));
        QTest::newRow("Liste leer") << QStringLiteral("mlv") << leer << true;
        QTest::newRow("Zwischenablage") << QStringLiteral("mlvZwischenablage")
                                        << QStringList{QStringLiteral("mlvZwischenablage21|alle||1"),
                                                       QStringLiteral("mlvZwischenablage22|nur markierte||1")}
                                        << false;
        QTest::newRow("Baum") << QStringLiteral("mtv")
                              << QStringList{QStringLiteral("mtv_neu|&Neu||1"),
                                             QStringLiteral("mtv_Umbenennen|&Editiern||1"),
                                             QStringLiteral("mtv_löschen|&Löschen||1"),
                                             QStringLiteral("mtvVerschieben|&Verschieben||1"),
                                             QStringLiteral("mtvOrdnersuchen|&Ordner suchen||1"),
                                             QStringLiteral("mtvExplorer|Ordner in &Explorer öffnen||1"),
                                             QStringLiteral("mtvo_open|alle Ordner &öffnen||1"),
                                             QStringLiteral("mtvo_close|alle Ordner &schließen||1")}
                              << false;
    }
    void menues()
    {
        QFETCH(QString, menue);
        QFETCH(QStringList, eintraege);
        QFETCH(bool, listeLeer);
        // Without its Links.dat, Reisen opens with an empty list.
        if (listeLeer)
            QFile::remove(reisen + QStringLiteral("Links.dat"));
        auto f = oeffnen();
        // The pop-ups set their entries as they open.
        emit f->lvListView->customContextMenuRequested(QPoint(2, 2));
        f->mlv->hide();
        emit f->tvTreeView->customContextMenuRequested(QPoint(2, 2));
        f->mtv->hide();
        auto *m = f->findChild<QMenu *>(menue);
        QVERIFY(m);
        QStringList ist;
        for (QAction *a : Eintraege(m))
            ist << QStringLiteral("%1|%2|%3|%4")
                       .arg(Name(a), a->text(), a->shortcut().toString(QKeySequence::PortableText),
                            a->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(ist, eintraege);
    }

    // Indices count from 1, like tbButtons. Positions 2, 5 and 11 are separators, and every button
    // starts enabled.
    void symbolleiste_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("schluessel");  // "" for a separator
        QTest::addColumn<bool>("aktiv");
        QTest::newRow("1") << 1 << QStringLiteral("New") << true;
        QTest::newRow("2") << 2 << QString() << true;
        QTest::newRow("3") << 3 << QStringLiteral("Öffnen") << true;
        QTest::newRow("4") << 4 << QStringLiteral("Speichern") << true;
        QTest::newRow("5") << 5 << QString() << true;
        QTest::newRow("6") << 6 << QStringLiteral("Kopieren") << true;
        QTest::newRow("7") << 7 << QStringLiteral("Löschen") << true;
        QTest::newRow("8") << 8 << QStringLiteral("Ändern") << true;
        QTest::newRow("9") << 9 << QStringLiteral("NeuOrdner") << true;
        QTest::newRow("10") << 10 << QStringLiteral("NeuLink") << true;
        QTest::newRow("11") << 11 << QString() << true;
        QTest::newRow("12") << 12 << QStringLiteral("Ordnersuchen") << true;
        QTest::newRow("13") << 13 << QStringLiteral("Linksuchen") << true;
    }
    void symbolleiste()
    {
        QFETCH(int, index);
        QFETCH(QString, schluessel);
        QFETCH(bool, aktiv);
        auto f = oeffnen();
        const QList<QAction *> knoepfe = f->tbToolBar->actions();
        // The toolbar holds exactly 13 actions, separators included; knoepfe counts from 0 and
        // tbButtons from 1, hence index - 1.
        QCOMPARE(knoepfe.size(), 13);
        QAction *a = knoepfe.at(index - 1);
        QCOMPARE(a, f->tbButtons[index]);
        QCOMPARE(a->isSeparator(), schluessel.isEmpty());
        if (schluessel.isEmpty())
            return;
        QCOMPARE(a->objectName(), schluessel);
        QVERIFY(!a->toolTip().isEmpty());
        QVERIFY(!a->icon().isNull());
        QCOMPARE(a->isEnabled(), aktiv);
    }

    // The browser toolbar's New button is expected to open the add-browser dialog synchronously,
    // as the plain comparison without retry shows.
    void browserleiste()
    {
        auto f = oeffnen();
        QCOMPARE(f->Toolbar1Buttons[1]->objectName(), QStringLiteral("New"));
        QCOMPARE(f->Toolbar1Buttons[2]->objectName(), QStringLiteral("Delete"));
        QVERIFY(f->Browserleiste->actions().contains(f->Toolbar1Buttons[1]));
        QVERIFY(f->Browserleiste->actions().contains(f->Toolbar1Buttons[2]));
        QVERIFY(f->Toolbar1Buttons[1]->isEnabled());
        QVERIFY(f->Toolbar1Buttons[2]->isEnabled());
        f->Toolbar1Buttons[1]->trigger();
        QCOMPARE(aufrufe.namen, QStringList{QStringLiteral("Browser_hinzufuegen")});
    }

    // The settings dialog opens with or without a collection (without one it
    // changes only the program settings); printing needs a collection and
    // says so when there is none.
    void Dialogbefehle_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<bool>("mitSammlung");
        QTest::addColumn<QString>("dialog");  // "" = the message, no dialog
        QTest::newRow("Einstellungen") << QStringLiteral("mEinstellungen") << true << QStringLiteral("Einstellungen");
        QTest::newRow("Einstellungen ohne Sammlung") << QStringLiteral("mEinstellungen") << false << QStringLiteral("Einstellungen");
        QTest::newRow("Drucken") << QStringLiteral("mDrucken") << true << QStringLiteral("Drucken");
        QTest::newRow("Drucken ohne Sammlung") << QStringLiteral("mDrucken") << false << QString();
    }
    // Without a collection the window is opened with no paths. The message branch runs queued
    // events before checking that no dialog opened, so a deferred dialog would still be caught.
    void Dialogbefehle()
    {
        QFETCH(QString, eintrag);
        QFETCH(bool, mitSammlung);
        QFETCH(QString, dialog);
        auto f = mitSammlung ? oeffnen() : Hauptfenster_oeffnen({});
        fake->meldungen->aufrufe.clear();
        QAction *a = Eintrag(*f, eintrag);
        QVERIFY(a);
        a->trigger();
        if (dialog.isEmpty()) {
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
            QCOMPARE(fake->meldungen->aufrufe[0].text, KeinPfadText);
            QCoreApplication::processEvents();
            QVERIFY(aufrufe.namen.isEmpty());
        } else {
            // Retried, because the dialog may open only after the trigger returns to the event
            // loop.
            QM_TRY_COMPARE(aufrufe.namen, QStringList{dialog});
            QVERIFY(fake->meldungen->aufrufe.isEmpty());
        }
    }

    // Toolbar buttons chosen in the view menu come back in the next session,
    // all thirteen of them.
    void symbolleiste_gespeichert()
    {
        {
            auto f = oeffnen();
            f->mToolBarEinträge[12]->trigger();
            f->mToolBarEinträge[3]->trigger();
            QVERIFY(!f->tbButtons[12]->isVisible());
            f->Einstellungen_laden_speichern(true);
        }
        // One character per toolbar position 1 to 13, separators included; hiding 3 and 12 gives
        // "1101111111101", with 0 at the third and twelfth characters.
        QCOMPARE(fake->speicher->lesen(QStringLiteral("Settings"), QStringLiteral("TBSymbole"), QString()),
                 QStringLiteral("1101111111101"));
        auto f = oeffnen();
        QVERIFY(!f->tbButtons[12]->isVisible());
        QVERIFY(!f->mToolBarEinträge[12]->isChecked());
        QVERIFY(!f->tbButtons[3]->isVisible());
        QVERIFY(f->tbButtons[13]->isVisible());
        QVERIFY(f->mToolBarEinträge[13]->isChecked());
    }

    // The rows show the expected rule: a separator stays visible while any button in the group
    // before it is. Separator 2 follows 1, separator 5 follows 3 and 4, and separator 11 follows 6
    // to 10; the search buttons 12 and 13 after it do not count.
    void trennstriche_data()
    {
        QTest::addColumn<QList<int>>("aus");  // entries switched off
        QTest::addColumn<QList<bool>>("sichtbar");  // separators 2, 5, 11
        QTest::newRow("alle an") << QList<int>{} << QList<bool>{true, true, true};
        QTest::newRow("Neu aus") << QList<int>{1} << QList<bool>{false, true, true};
        QTest::newRow("nur Speichern aus") << QList<int>{4} << QList<bool>{true, true, true};
        QTest::newRow("Öffnen und Speichern aus") << QList<int>{3, 4} << QList<bool>{true, false, true};
        QTest::newRow("6 bis 9 aus") << QList<int>{6, 7, 8, 9} << QList<bool>{true, true, true};
        QTest::newRow("6 bis 10 aus") << QList<int>{6, 7, 8, 9, 10} << QList<bool>{true, true, false};
        QTest::newRow("Suchen zählt nicht") << QList<int>{12, 13, 6, 7, 8, 9, 10}
                                            << QList<bool>{true, true, false};
    }
    void trennstriche()
    {
        QFETCH(QList<int>, aus);
        QFETCH(QList<bool>, sichtbar);
        auto f = oeffnen();
        for (int i : aus)
            f->mToolBarEinträge[i]->trigger();
        for (int i : aus)
            QVERIFY(!f->tbButtons[i]->isVisible());
        QCOMPARE((QList<bool>{f->tbButtons[2]->isVisible(), f->tbButtons[5]->isVisible(),
                              f->tbButtons[11]->isVisible()}),
                 sichtbar);
    }

    // ------------------------------------------------------------ toolbar commands

    void ohne_Sammlung_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("Kopieren") << 6;
        QTest::newRow("Löschen") << 7;
        QTest::newRow("Ändern") << 8;
        QTest::newRow("NeuOrdner") << 9;
        QTest::newRow("NeuLink") << 10;
    }
    // Each refusal must show exactly one message with style 48 and this title. It must also open
    // no dialog, leave the clipboard at "vorher" and throw nothing into the trash.
    void ohne_Sammlung()
    {
        QFETCH(int, index);
        auto f = Hauptfenster_oeffnen({});  // the new-collection dialog is cancelled
        QVERIFY(f->Pfad().isEmpty());
        fake->meldungen->aufrufe.clear();
        f->tbButtons[index]->trigger();
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].text, KeinPfadText);
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 48);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Keinen Speicherpfad ausgewählt"));
        QVERIFY(aufrufe.namen.isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
        QVERIFY(fake->korb->weggeworfen.isEmpty());
    }

    // The file buttons work without a collection by opening a file dialog: New and Save ask for a
    // place to save ("speichern"), Open for a file to open ("oeffnen"). None may show the no-path
    // message.
    void ohne_Sammlung_Dateibefehle_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("art");
        QTest::newRow("New") << 1 << QStringLiteral("speichern");
        QTest::newRow("Öffnen") << 3 << QStringLiteral("oeffnen");
        QTest::newRow("Speichern") << 4 << QStringLiteral("speichern");
    }
    void ohne_Sammlung_Dateibefehle()
    {
        QFETCH(int, index);
        QFETCH(QString, art);
        auto f = Hauptfenster_oeffnen({});
        fake->meldungen->aufrufe.clear();
        fake->dialoge->aufrufe.clear();
        f->tbButtons[index]->trigger();
        QCOMPARE(fake->dialoge->aufrufe.size(), 1);
        QCOMPARE(fake->dialoge->aufrufe[0].art, art);
        for (const Meldungsaufruf &m : fake->meldungen->aufrufe)
            QVERIFY(m.text != KeinPfadText);
    }

    // The Change button picks its dialog by which view last had focus, the tree giving
    // Ordner_aendern and the list Link_aendern; the two New buttons do not depend on focus.
    void symbolleiste_Befehle_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("liste");  // the list had the focus last
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Ändern im Baum") << 8 << false << QStringLiteral("Ordner_aendern");
        QTest::newRow("Ändern in der Liste") << 8 << true << QStringLiteral("Link_aendern");
        QTest::newRow("NeuOrdner") << 9 << true << QStringLiteral("Ordner_neu");
        QTest::newRow("NeuLink") << 10 << false << QStringLiteral("Link_hinzufuegen");
    }
    void symbolleiste_Befehle()
    {
        QFETCH(int, index);
        QFETCH(bool, liste);
        QFETCH(QString, dialog);
        auto f = oeffnen();
        markieren(*f, {1});
        // A FocusIn event is sent directly, because the window is never shown and real focus
        // changes cannot happen. Fokus_Bereich is expected to report 1 for the tree and 2 for the
        // list.
        QFocusEvent fokus(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(liste ? static_cast<QWidget *>(f->lvListView) : f->tvTreeView, &fokus);
        QCOMPARE(f->Fokus_Bereich(), liste ? 2 : 1);
        f->tbButtons[index]->trigger();
        // The toolbar opens its dialogs at once.
        QCOMPARE(aufrufe.namen, QStringList{dialog});
    }

    // Row 1 holds Alpha, since the file order is Beta, Alpha, Gamma, so copying from the list
    // gives its address. Copying from the tree gives the current folder's name.
    void kopieren_data()
    {
        QTest::addColumn<bool>("liste");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Baum: Name des Ordners") << false << QStringLiteral("Reisen");
        QTest::newRow("Liste: Adresse des Links") << true << QStringLiteral("http://a.example/");
    }
    void kopieren()
    {
        QFETCH(bool, liste);
        QFETCH(QString, erwartet);
        auto f = oeffnen();
        markieren(*f, {1});
        QFocusEvent fokus(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(liste ? static_cast<QWidget *>(f->lvListView) : f->tvTreeView, &fokus);
        f->tbButtons[6]->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), erwartet);
    }

    // ------------------------------------------------------------ deferred commands

    void vorgemerkt_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("neuer Link") << QStringLiteral("mlvHinzufügen") << QStringLiteral("Link_hinzufuegen");
        QTest::newRow("Link ändern") << QStringLiteral("mlvÄndern") << QStringLiteral("Link_aendern");
        QTest::newRow("neuer Ordner") << QStringLiteral("mtv_neu") << QStringLiteral("Ordner_neu");
        QTest::newRow("Ordner ändern") << QStringLiteral("mtv_Umbenennen") << QStringLiteral("Ordner_aendern");
    }
    void vorgemerkt()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, dialog);
        auto f = oeffnen();
        markieren(*f, {0});
        QAction *a = Eintrag(*f, eintrag);
        QVERIFY(a);
        a->trigger();
        // Not from inside the menu's event, but right after it.
        QVERIFY(aufrufe.namen.isEmpty());
        QM_TRY_COMPARE(aufrufe.namen, QStringList{dialog});
    }

    // ------------------------------------------------------------ list pop-up

    void zwischenablage_data()
    {
        // Each row gives the entry to trigger, the rows selected before it and the clipboard text
        // expected afterwards.
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QList<int>>("zeilen");
        QTest::addColumn<QString>("erwartet");
        // The copied table starts with a header line and a blank line. "alle" copies every row
        // even though only row 2 is selected, while "nur markierte" copies rows 0 and 2.
        const QString kopf = QStringLiteral("Titel\tUrl\r\n\r\n");
        QTest::newRow("alle") << QStringLiteral("mlvZwischenablage21") << QList<int>{2}
                              << kopf + QStringLiteral("Beta\thttp://b.example/\r\nAlpha\thttp://a.example/\r\n"
                                                       "Gamma\thttp://c.example/\r\n");
        QTest::newRow("nur markierte") << QStringLiteral("mlvZwischenablage22") << QList<int>{0, 2}
                                       << kopf + QStringLiteral("Beta\thttp://b.example/\r\nGamma\thttp://c.example/\r\n");
        // Titles and addresses are joined with CRLF and have no trailing line break, and they
        // follow list order rather than selection order: {2, 0} gives Beta, then Gamma.
        QTest::newRow("Titel") << QStringLiteral("mtkopie") << QList<int>{2, 0}
                               << QStringLiteral("Beta\r\nGamma");
        QTest::newRow("ein Titel") << QStringLiteral("mtkopie") << QList<int>{1} << QStringLiteral("Alpha");
        QTest::newRow("Urls") << QStringLiteral("murlkopie") << QList<int>{0, 1, 2}
                              << QStringLiteral("http://b.example/\r\nhttp://a.example/\r\nhttp://c.example/");
        // With nothing selected the title and address copies are expected to leave the clipboard
        // at "vorher".
        QTest::newRow("Titel, nichts markiert") << QStringLiteral("mtkopie") << QList<int>{}
                                                << QStringLiteral("vorher");
        QTest::newRow("Urls, nichts markiert") << QStringLiteral("murlkopie") << QList<int>{}
                                               << QStringLiteral("vorher");
    }
    void zwischenablage()
    {
        QFETCH(QString, eintrag);
        QFETCH(QList<int>, zeilen);
        QFETCH(QString, erwartet);
        auto f = oeffnen();
        markieren(*f, zeilen);
        QAction *a = Eintrag(*f, eintrag);
        QVERIFY(a);
        a->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), erwartet);
    }

    // The answer feeds the confirmation message; korbLehntAb makes the fake trash refuse.
    void alle_loeschen_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("korbLehntAb");
        QTest::addColumn<bool>("geloescht");
        QTest::newRow("Ja") << int(Antwort::Ja) << false << true;
        QTest::newRow("Nein") << int(Antwort::Nein) << false << false;
        QTest::newRow("Papierkorb lehnt ab") << int(Antwort::Ja) << true << false;
    }
    void alle_loeschen()
    {
        QFETCH(int, antwort);
        QFETCH(bool, korbLehntAb);
        QFETCH(bool, geloescht);
        const QString datei = reisen + QStringLiteral("Links.dat");
        auto f = oeffnen();
        // Set before the trigger, so the refusal is in place when the command throws the file
        // away.
        fake->korb->scheitern = korbLehntAb;
        fake->meldungen->aufrufe.clear();
        // The queued answer is used for the confirmation message.
        fake->meldungen->antworten = {antwort};
        Eintrag(*f, QStringLiteral("mlvalöschen"))->trigger();
        // A file that stays is said, and the list shows what is still there.
        QCOMPARE(fake->meldungen->aufrufe.size(), korbLehntAb ? 2 : 1);
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 36);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Wirklich Löschen"));
        QCOMPARE(fake->meldungen->aufrufe[0].text,
                 QStringLiteral("Möchten Sie wirklich alle Einträge\r\naus diesem Ordner löschen?"));
        QCOMPARE(QFileInfo::exists(datei), !geloescht);
        // On a refusal the file is still recorded as offered to the trash, yet it stays on disk, a
        // second message follows and the list keeps its 3 rows.
        QCOMPARE(fake->korb->weggeworfen.contains(datei), geloescht || korbLehntAb);
        QCOMPARE(f->lvModell->rowCount(), geloescht ? 0 : 3);
        QCOMPARE(f->Linkliste.size(), geloescht ? 0 : 3);
        // The other folders keep their links.
        QVERIFY(QFileInfo::exists(daten_ + QStringLiteral("Links.dat")));
    }

    // With 3 rows, inverting {1} gives {0, 2} and inverting nothing gives all rows. Selecting all
    // and then inverting leaves none.
    void auswahl_umkehren_data()
    {
        QTest::addColumn<QList<int>>("vorher");
        QTest::addColumn<bool>("allesMarkieren");
        QTest::addColumn<QList<int>>("nachher");
        QTest::newRow("eine") << QList<int>{1} << false << QList<int>{0, 2};
        QTest::newRow("keine") << QList<int>{} << false << QList<int>{0, 1, 2};
        QTest::newRow("Alles Markieren, dann umkehren") << QList<int>{1} << true << QList<int>{};
    }
    void auswahl_umkehren()
    {
        QFETCH(QList<int>, vorher);
        QFETCH(bool, allesMarkieren);
        QFETCH(QList<int>, nachher);
        auto f = oeffnen();
        markieren(*f, vorher);
        if (allesMarkieren)
            Eintrag(*f, QStringLiteral("mlvMarkieren"))->trigger();
        Eintrag(*f, QStringLiteral("mlvInvertSelect"))->trigger();
        QCOMPARE(markierte_Zeilen(*f), nachher);
        // The window's own list of selected records must agree with the view's selection.
        QCOMPARE(f->markierte_Datensaetze().size(), nachher.size());
    }

    // ------------------------------------------------------------ browser toolbar

    void browser_entfernen_data()
    {
        QTest::addColumn<QString>("stdName");  // label of the built-in "Std"
        QTest::addColumn<int>("wahl");         // Combo1 index, -1 nothing chosen
        QTest::addColumn<QStringList>("bleiben");
        const QStringList alle{StdBrowser, NeuesFenster, QStringLiteral("Opera"), QStringLiteral("Lynx")};
        QTest::newRow("eigener Browser") << StdBrowser << 2
                                         << QStringList{StdBrowser, NeuesFenster, QStringLiteral("Lynx")};
        QTest::newRow("letzter") << StdBrowser << 3
                                 << QStringList{StdBrowser, NeuesFenster, QStringLiteral("Opera")};
        QTest::newRow("Std bleibt") << StdBrowser << 0 << alle;
        QTest::newRow("nStd bleibt") << StdBrowser << 1 << alle;
        QTest::newRow("nichts gewählt") << StdBrowser << -1 << alle;
        QStringList umbenannt = alle;
        umbenannt[0] = QStringLiteral("Standard");
        QTest::newRow("umbenannter Std bleibt") << QStringLiteral("Standard") << 0 << umbenannt;
    }
    // Both settings lists separate entries with '|' and end with one: labels in WebbrowserListe1
    // and the matching commands in WebbrowserListe2, in the same order. The built-ins are
    // recognised by the commands "Std" and "nStd" even when their label is renamed.
    void browser_entfernen()
    {
        QFETCH(QString, stdName);
        QFETCH(int, wahl);
        QFETCH(QStringList, bleiben);
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe1"),
                                  stdName + QStringLiteral("|") + NeuesFenster + QStringLiteral("|Opera|Lynx|"));
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe2"),
                                  QStringLiteral("Std|nStd|/opt/opera|/usr/bin/lynx|"));
        auto f = oeffnen();
        QCOMPARE(f->Browserliste.size(), 4);
        QCOMPARE(f->Browserliste[0].Bezeichnung, stdName);
        f->Combo1->setCurrentIndex(wahl);
        f->Toolbar1Buttons[2]->trigger();
        QStringList liste, combo;
        for (const Browsereintrag &b : f->Browserliste)
            liste << b.Bezeichnung;
        for (int i = 0; i < f->Combo1->count(); ++i) {
            combo << f->Combo1->itemText(i);
            // After a removal, each combo item's data is expected to equal its new position, so
            // the stored indices stay in step with Browserliste.
            QCOMPARE(f->Combo1->itemData(i).toInt(), i);
        }
        QCOMPARE(liste, bleiben);
        QCOMPARE(combo, bleiben);
    }

    // Typing in the browser chooser picks nothing: every link that opens with
    // the chosen browser would silently open with another one. The arrow
    // keys still choose.
    void browserwahlUeberhoertGetippteZeichen_data()
    {
        QTest::addColumn<bool>("aufgeklappt");
        QTest::newRow("zugeklappt") << false;
        QTest::newRow("aufgeklappt") << true;
    }
    // The window is shown and waited for, because key clicks need a visible, focused widget.
    // Typing "mo" would pick Mosaic if typing chose entries; it is expected to do nothing. Down
    // then moves from index 0 to 1, NeuesFenster, in both the closed combo and its open list.
    void browserwahlUeberhoertGetippteZeichen()
    {
        QFETCH(bool, aufgeklappt);
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe1"),
                                  StdBrowser + QStringLiteral("|") + NeuesFenster + QStringLiteral("|Opera|Mosaic|"));
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe2"),
                                  QStringLiteral("Std|nStd|/opt/opera|/opt/mosaic|"));
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        QComboBox *c = f->Combo1;
        c->setCurrentIndex(0);
        QCOMPARE(c->currentText(), StdBrowser);
        c->setFocus();
        QWidget *ziel = c;
        if (aufgeklappt) {
            // A blank opens the list, as keyboard users expect.
            QTest::keyClick(c, Qt::Key_Space);
            QM_TRY_VERIFY(c->view()->isVisible());
            ziel = c->view();
        }
        QTest::keyClicks(ziel, QStringLiteral("mo"));
        QTest::keyClick(ziel, Qt::Key_Down);
        if (aufgeklappt) {
            QTest::keyClick(ziel, Qt::Key_Return);
            // Return closes the list and commits the highlighted entry, so the check reads the
            // chosen index and not just the highlighted one.
            QM_TRY_VERIFY(!c->view()->isVisible());
        }
        QCOMPARE(c->currentText(), NeuesFenster);
    }

    // ------------------------------------------------------------ tree pop-up

    void alle_schliessen()
    {
        auto f = oeffnen();
        QTreeWidgetItem *wurzel = f->tvTreeView->topLevelItem(0);
        QVERIFY(f->Ordner_auswaehlen(rom));
        QCOMPARE(f->aktueller_Ordner(), rom);
        Eintrag(*f, QStringLiteral("mtvo_close"))->trigger();
        QCOMPARE(f->tvTreeView->currentItem(), wurzel);
        QCOMPARE(f->aktueller_Ordner(), daten_);
        QVERIFY(!wurzel->isExpanded());
        QCOMPARE(f->lvModell->rowCount(), 1);
        QCOMPARE(f->Linkliste.at(0).Titel, QStringLiteral("Wurzel"));
    }

    // No folder is selected first, and closing all before opening makes the expansion start from a
    // collapsed tree. Reisen holds only Italien, which holds only Rom, the deepest folder.
    void alle_oeffnen()
    {
        auto f = oeffnen(false);
        Eintrag(*f, QStringLiteral("mtvo_close"))->trigger();
        Eintrag(*f, QStringLiteral("mtvo_open"))->trigger();
        // Down to the deepest folder, though the tree reads one level ahead.
        QTreeWidgetItem *wurzel = f->tvTreeView->topLevelItem(0);
        QTreeWidgetItem *r = nullptr;
        for (int i = 0; i < wurzel->childCount(); ++i)
            if (wurzel->child(i)->text(0) == QLatin1String("Reisen"))
                r = wurzel->child(i);
        QVERIFY(r);
        QVERIFY(wurzel->isExpanded());
        QVERIFY(r->isExpanded());
        QCOMPARE(r->childCount(), 1);
        QVERIFY(r->child(0)->isExpanded());
        QCOMPARE(r->child(0)->childCount(), 1);
        QCOMPARE(r->child(0)->child(0)->text(0), QStringLiteral("Rom"));
    }

    // Paths are relative to the data folder and have no trailing '/'. Moving a folder into its own
    // sub-folder must warn and leave it in place; moving onto itself, or cancelling, does nothing
    // and shows no message.
    void verschieben_data()
    {
        QTest::addColumn<QString>("quelle");   // relative to the data folder
        QTest::addColumn<QString>("ziel");     // "" cancelled
        QTest::addColumn<QString>("danach");   // where the folder is then
        QTest::addColumn<bool>("meldung");
        QTest::newRow("abgebrochen") << QStringLiteral("Reisen/Italien") << QString()
                                     << QStringLiteral("Reisen/Italien") << false;
        QTest::newRow("auf sich selbst") << QStringLiteral("Reisen/Italien") << QStringLiteral("Reisen/Italien")
                                         << QStringLiteral("Reisen/Italien") << false;
        QTest::newRow("in sich hinein") << QStringLiteral("Reisen") << QStringLiteral("Reisen/Italien/Rom")
                                        << QStringLiteral("Reisen") << true;
        QTest::newRow("verschoben") << QStringLiteral("Reisen/Italien") << QStringLiteral("Kochen")
                                    << QStringLiteral("Kochen/Italien") << false;
    }
    void verschieben()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(QString, danach);
        QFETCH(bool, meldung);
        auto f = oeffnen();
        // Folder keys end in '/', so the path is built the same way.
        QVERIFY(f->Ordner_auswaehlen(daten_ + quelle + QLatin1Char('/')));
        // An empty list makes the fake folder chooser return nothing, which is how a cancelled
        // choice is given.
        aufrufe.zielordner = ziel.isEmpty() ? QStringList{} : QStringList{daten_ + ziel + QLatin1Char('/')};
        fake->meldungen->aufrufe.clear();
        Eintrag(*f, QStringLiteral("mtvVerschieben"))->trigger();
        // The chooser must open exactly once with this caption, even in the cases that end without
        // a move.
        QCOMPARE(aufrufe.captions, QStringList{QStringLiteral("Ziel Ordner wählen")});
        QVERIFY(QFileInfo(daten_ + danach).isDir());
        QCOMPARE(fake->meldungen->aufrufe.size(), meldung ? 1 : 0);
        if (meldung)
            QCOMPARE(fake->meldungen->aufrufe[0].stil, 48);
        // After a real move the old path must be gone and the moved folder must become the current
        // one.
        if (danach != quelle) {
            QVERIFY(!QFileInfo::exists(daten_ + quelle));
            QCOMPARE(f->aktueller_Ordner(), daten_ + danach + QLatin1Char('/'));
        }
    }

    // Shows a favourites folder that exists or one that is missing, and the tree's current folder.
    void ordner_zeigen_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("Favoriten") << QStringLiteral("mFavOrdneröffnen") << true;
        QTest::newRow("Favoriten fehlen") << QStringLiteral("mFavOrdneröffnen") << false;
        QTest::newRow("Ordner im Baum") << QStringLiteral("mtvExplorer") << true;
    }
    void ordner_zeigen()
    {
        QFETCH(QString, eintrag);
        QFETCH(bool, vorhanden);
        // zaehler, already raised by init, gives each test row its own folder name.
        const QString favoriten = umgebung.neuer_Ordner(QStringLiteral("fav%1").arg(zaehler));
        // Entry 6 of the fake special folders points at an existing folder or at a missing
        // "/fehlt" below it.
        spezial->ordner.insert(6, vorhanden ? favoriten : favoriten + QStringLiteral("/fehlt"));
        auto f = oeffnen();
        fake->meldungen->aufrufe.clear();
        Eintrag(*f, eintrag)->trigger();
        // The tree entry opens the current folder, Reisen, rather than the special folder.
        const QString ordner = eintrag == QLatin1String("mtvExplorer") ? reisen : favoriten;
        if (vorhanden) {
            // The folder is expected to be handed to the fake starter as a file URL, with no
            // message.
            QCOMPARE(fake->starter->geoeffnet, QStringList{QUrl::fromLocalFile(ordner).toString()});
            QVERIFY(fake->meldungen->aufrufe.isEmpty());
        } else {
            QVERIFY(fake->starter->geoeffnet.isEmpty());
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        }
    }

    // ------------------------------------------------------------ help

    void hilfe_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("ohne Hilfedatei") << false;
        QTest::newRow("mit Hilfedatei") << true;
    }
    // The help file is looked for next to the executable as Hilfe.chm. It is removed first so the
    // missing case holds whatever an earlier run left, and removed again straight after the
    // trigger in the present case.
    void hilfe()
    {
        QFETCH(bool, vorhanden);
        const QString datei = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Hilfe.chm"));
        QFile::remove(datei);
        if (vorhanden)
            Testumgebung::datei_schreiben(datei, "Hilfe");
        auto f = oeffnen();
        fake->meldungen->aufrufe.clear();
        QAction *a = Eintrag(*f, QStringLiteral("mnuHelpmHilfe"));
        a->trigger();
        if (vorhanden)
            QFile::remove(datei);
        if (vorhanden) {
            QCOMPARE(fake->starter->geoeffnet, QStringList{QUrl::fromLocalFile(datei).toString()});
            QVERIFY(fake->meldungen->aufrufe.isEmpty());
        } else {
            QVERIFY(fake->starter->geoeffnet.isEmpty());
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
            // The message for a missing help file must name the file and use style 48.
            QVERIFY(fake->meldungen->aufrufe[0].text.contains(QLatin1String("Hilfe.chm")));
            QCOMPARE(fake->meldungen->aufrufe[0].stil, 48);
        }
    }

    // ------------------------------------------------------------ special folders

    void ordner_leeren_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<int>("ordnerId");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("fall");  // 0 a folder of its own, 1 the collection's, 2 the trash refuses
        QTest::addColumn<bool>("geleert");
        QTest::newRow("Favoriten") << QStringLiteral("mFavOrdner_löschen1") << 6 << int(Antwort::Ja) << 0 << true;
        QTest::newRow("Cache") << QStringLiteral("mICOrdner_löschen") << 32 << int(Antwort::Ja) << 0 << true;
        QTest::newRow("Cookies") << QStringLiteral("mCookiesOrdner_löschen") << 33 << int(Antwort::Ja) << 0 << true;
        QTest::newRow("Nein") << QStringLiteral("mICOrdner_löschen") << 32 << int(Antwort::Nein) << 0 << false;
        QTest::newRow("Ordner der Sammlung") << QStringLiteral("mFavOrdner_löschen1") << 6 << int(Antwort::Ja) << 1
                                             << false;
        QTest::newRow("Papierkorb lehnt ab") << QStringLiteral("mCookiesOrdner_löschen") << 33 << int(Antwort::Ja)
                                             << 2 << false;
    }
    // Every row starts with one file at the top of the special folder and one in its sub-folder
    // "unter".
    void ordner_leeren()
    {
        QFETCH(QString, eintrag);
        QFETCH(int, ordnerId);
        QFETCH(int, antwort);
        QFETCH(int, fall);
        QFETCH(bool, geleert);
        // The check after the command requires that notausgang was not triggered, whatever the
        // case.
        Notausgang notausgang;
        QString ordner = umgebung.neuer_Ordner(QStringLiteral("spezial%1").arg(zaehler));
        // Case 1 points the special folder at the directory that holds the collection, so emptying
        // it would take the collection with it.
        if (fall == 1)
            ordner = QFileInfo(qkd).absolutePath();
        const QString eins = Testumgebung::datei_schreiben(ordner + QStringLiteral("/eins.txt"), "1");
        const QString zwei = Testumgebung::datei_schreiben(ordner + QStringLiteral("/unter/zwei.txt"), "2");
        spezial->ordner.insert(ordnerId, ordner);
        // Case 2 makes the fake trash refuse everything.
        fake->korb->scheitern = fall == 2;
        auto f = oeffnen();
        fake->meldungen->aufrufe.clear();
        fake->meldungen->antworten = {antwort};
        Eintrag(*f, eintrag)->trigger();
        QVERIFY(!notausgang.ausgeloest);
        QVERIFY(!fake->meldungen->aufrufe.isEmpty());
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 36);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Wirklich löschen?"));
        QCOMPARE(fake->meldungen->aufrufe[0].text,
                 QStringLiteral("Sind Sie sicher, das Sie den Inhalt\r\ndieses Ordners löschen möchten?"));
        // The folder itself must remain in every case; only its contents may go.
        QVERIFY(QFileInfo(ordner).isDir());
        QCOMPARE(QFileInfo::exists(eins), !geleert);
        QCOMPARE(QFileInfo::exists(zwei), !geleert);
        if (geleert) {
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
            QVERIFY(fake->korb->weggeworfen.contains(eins));
            if (ordnerId == 6) {
                // The favourites lose their sub-folders with the rest.
                QVERIFY(fake->korb->weggeworfen.contains(ordner + QStringLiteral("/unter")));
            } else {
                // Cache and cookies lose their entries, the files; the
                // folders they lie in stay.
                QVERIFY(fake->korb->weggeworfen.contains(zwei));
                QVERIFY(QFileInfo(ordner + QStringLiteral("/unter")).isDir());
            }
        } else if (antwort == Antwort::Nein) {
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
            QVERIFY(fake->korb->weggeworfen.isEmpty());
        } else {
            // The refusal or what could not go is told afterwards.
            QCOMPARE(fake->meldungen->aufrufe.size(), 2);
            QCOMPARE(fake->meldungen->aufrufe[1].stil, 48);
            QVERIFY(!fake->meldungen->aufrufe[1].text.isEmpty());
            if (fall == 1) {
                // When the folder holds the collection, nothing may be offered to the trash and
                // the collection must still exist, and the second message explains the refusal.
                QVERIFY(fake->korb->weggeworfen.isEmpty());
                QVERIFY(QFileInfo::exists(qkd));
            } else {
                // When the trash refuses, the second message must name a file that stayed, here
                // eins.txt.
                QVERIFY(fake->meldungen->aufrufe[1].text.contains(QLatin1String("eins.txt")));
            }
        }
    }
};

QTEST_MAIN(TestBefehle)
#include "tst_befehle.moc"
