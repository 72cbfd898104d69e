// The commands of the menu bar, the two pop-up menus and the toolbars.
#include "mainwindow/frmmain.h"

#include "core/Browserfenster.h"
#include "core/Dateioperationen.h"
#include "core/Ordneroperationen.h"
#include "core/Sammlung.h"
#include "core/Sammlungsschutz.h"
#include "core/Cacheliste.h"
#include "core/Favoriten.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/Fensterintern.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Ordnerdialog.h"
#include "mainwindow/Listenhelfer.h"
#include "mainwindow/Listenwahl.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmladen.h"
#include "platform/Ansage.h"
#include "platform/Dateidialoge.h"
#include "platform/Fensterliste.h"
#include "platform/Meldungen.h"
#include "platform/basis/Plattform.h"
#include "platform/basis/Starter.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include <utility>

using namespace Fensterintern;

namespace {

// Adds a named action to a menu and, when a command is given, runs it on each trigger. The menu is
// the connection's context object, so the command is dropped together with the menu. The object
// name is read as UTF-8 because several names carry umlauts (for example "mlvÄndern"). Callers
// that pass no command connect the action themselves.
QAction *eintrag(QMenu *menu, const QString &caption, const char *name,
                 std::function<void()> befehl = {})
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromUtf8(name));
    // An empty std::function would throw when invoked, so it is connected only when set.
    if (befehl)
        QObject::connect(a, &QAction::triggered, menu, std::move(befehl));
    return a;
}

// A sub-menu named like the entries, so code that looks actions or menus up by object name finds
// it.
QMenu *untermenue(QMenu *menu, const QString &caption, const char *name)
{
    QMenu *m = menu->addMenu(caption);
    m->setObjectName(QString::fromUtf8(name));
    return m;
}

// A top-level menu of the menu bar, named the same way.
QMenu *hauptmenue(QMenuBar *leiste, const QString &caption, const char *name)
{
    QMenu *m = leiste->addMenu(caption);
    m->setObjectName(QString::fromUtf8(name));
    return m;
}

// A toolbar picture: a style icon, with a magnifier (searching) or a pencil
// (changing) drawn over it where the style has no picture of its own.
enum class Zusatz { keiner, Lupe, Stift };

// Without an extra mark this returns the style icon as it is. Otherwise it paints the style icon
// into a 20 and a 40 pixel square and draws the mark over each. The QIcon then holds both pixmaps
// and picks the one nearer the size asked for, such as 40 on a screen scaled by two.
QIcon Knopfbild(QStyle *stil, QStyle::StandardPixmap basis, Zusatz zusatz)
{
    const QIcon grund = stil->standardIcon(basis);
    if (zusatz == Zusatz::keiner)
        return grund;
    QIcon bild;
    for (int groesse : {20, 40}) {
        QPixmap p(groesse, groesse);
        // A new QPixmap's contents are undefined, so it is cleared first; without this the corners
        // around the icon would show garbage.
        p.fill(Qt::transparent);
        QPainter maler(&p);
        maler.setRenderHint(QPainter::Antialiasing);
        grund.paint(&maler, QRect(0, 0, groesse, groesse));
        // The marks are drawn on a 20-unit grid scaled by e. At 40 pixels e is 2, so the lens at
        // (8, 8) with size 7 lands at (16, 16) with size 14.
        const qreal e = groesse / 20.0;
        // The magnifier is a lens in the lower right with its handle running toward the corner,
        // from (14, 14) to (18.5, 18.5).
        if (zusatz == Zusatz::Lupe) {
            maler.setPen(QPen(QColor(30, 30, 30), 2 * e));
            maler.setBrush(QColor(200, 225, 255, 200));
            maler.drawEllipse(QRectF(8 * e, 8 * e, 7 * e, 7 * e));
            maler.setPen(QPen(QColor(30, 30, 30), 2.5 * e, Qt::SolidLine, Qt::RoundCap));
            maler.drawLine(QPointF(14 * e, 14 * e), QPointF(18.5 * e, 18.5 * e));
        } else {
            // The pencil is a flat-capped shaft from (17, 7) down to (9, 15), with a thin dark tip
            // that continues to (7.5, 17.5).
            maler.setPen(QPen(QColor(160, 110, 20), 3 * e, Qt::SolidLine, Qt::FlatCap));
            maler.drawLine(QPointF(17 * e, 7 * e), QPointF(9 * e, 15 * e));
            maler.setPen(QPen(QColor(30, 30, 30), 1.5 * e, Qt::SolidLine, Qt::RoundCap));
            maler.drawLine(QPointF(9 * e, 15 * e), QPointF(7.5 * e, 17.5 * e));
        }
        // The painter must finish before the pixmap is copied into the icon.
        maler.end();
        bild.addPixmap(p);
    }
    return bild;
}

// Opens a folder in the desktop's file manager.
void Ordner_zeigen(const QString &ordner, const QString &titel, QWidget *eltern)
{
    // An empty path and a path that is not an existing directory get different messages, so the
    // user learns whether no folder was set or the set one has gone.
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) {
        Meldung(ordner.isEmpty()
                    ? QStringLiteral("Für diesen Ordner ist kein Pfad festgelegt.")
                    : QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden.")
                          .arg(QDir::toNativeSeparators(ordner)),
                48, titel, eltern);
        return;
    }
    // The folder is handed to the platform starter as a file URL; only a false return produces a
    // message.
    if (!Plattform::starter().url_oeffnen(QUrl::fromLocalFile(ordner).toString()))
        Meldung(QStringLiteral("Der Ordner \"%1\" konnte nicht geöffnet werden.")
                    .arg(QDir::toNativeSeparators(ordner)),
                48, titel, eltern);
}

// Shell folder ids and titles of the three folders that can be emptied.
struct Leerbereich
{
    // Passed to Spezialordner_Pfad to find the folder that is emptied.
    int ordnerId;
    const char *titel;
};
// Indexed directly by Bereich (1 to 3). Entry 0 fills the slot below 1 and is never read, because
// both Ordnerinhalt_loeschen and Ordnerinhalt_Job reject any Bereich outside 1 to 3.
constexpr Leerbereich Leerbereiche[4] = {
    {0, ""}, {6, "Favoriten"}, {32, "Internet Cache"}, {33, "Cookies"}};

// The button a toolbar shows when its buttons do not all fit (in a narrow
// window) opens the rest: Qt gives it no name a screen reader could read.
void Ueberlauf_benennen(QToolBar *leiste)
{
    // When the toolbar has no child of that name, nothing is named.
    if (auto *knopf = leiste->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        knopf->setAccessibleName(QStringLiteral("Weitere Schaltflächen"));
}

}  // namespace

// ---------------------------------------------------------------- toolbars

void frmmain::Symbolleisten_aufbauen()
{
    // Toolbar area: band 1 the main toolbar, band 2 the browser chooser.
    tbToolBar = new QToolBar(QStringLiteral("Symbolleiste"), this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setAccessibleName(QStringLiteral("Symbolleiste"));
    tbToolBar->setIconSize(QSize(20, 20));
    // The toolbar can be dragged to another place or band.
    tbToolBar->setMovable(true);
    // The overflow button gets a name that a screen reader can read.
    Ueberlauf_benennen(tbToolBar);
    addToolBar(Qt::TopToolBarArea, tbToolBar);
    // index is the slot in tbButtons and the number passed to tbToolBar_ButtonClick; schluessel
    // becomes the object name; text is both caption and tooltip.
    struct Knopf
    {
        int index;
        const char *schluessel;
        const char *text;
        QStyle::StandardPixmap bild;
        Zusatz zusatz;
    };
    // Slots 2, 5 and 11 have no entry here, so the loop below makes them separators.
    // Trennstriche_anpassen later switches those separators by these slot numbers.
    const Knopf knoepfe[] = {
        {1, "New", "Neu", QStyle::SP_FileIcon, Zusatz::keiner},
        {3, "Öffnen", "Öffnen", QStyle::SP_DialogOpenButton, Zusatz::keiner},
        {4, "Speichern", "Speichern unter", QStyle::SP_DialogSaveButton, Zusatz::keiner},
        {6, "Kopieren", "Kopieren", QStyle::SP_FileDialogContentsView, Zusatz::keiner},
        {7, "Löschen", "Löschen", QStyle::SP_TrashIcon, Zusatz::keiner},
        {8, "Ändern", "Ändern", QStyle::SP_FileIcon, Zusatz::Stift},
        {9, "NeuOrdner", "Neuer Ordner", QStyle::SP_FileDialogNewFolder, Zusatz::keiner},
        {10, "NeuLink", "Link hinzufügen", QStyle::SP_FileLinkIcon, Zusatz::keiner},
        {12, "Ordnersuchen", "Ordner suchen", QStyle::SP_DirIcon, Zusatz::Lupe},
        {13, "Linksuchen", "Links suchen", QStyle::SP_FileLinkIcon, Zusatz::Lupe},
    };
    // Slot 0 is left unused, so slot numbers match the button indices. Any slot without a table
    // entry becomes a separator.
    for (int i = 1; i < int(tbButtons.size()); ++i) {
        const Knopf *k = nullptr;
        // A linear search is enough for ten entries; each index appears once, so at most one entry
        // matches.
        for (const Knopf &kk : knoepfe)
            if (kk.index == i)
                k = &kk;
        if (!k) {
            // Separators are kept in tbButtons too, so that their visibility can be set like a
            // button's.
            tbButtons[i] = tbToolBar->addSeparator();
            continue;
        }
        QAction *a = tbToolBar->addAction(Knopfbild(style(), k->bild, k->zusatz),
                                          QString::fromUtf8(k->text));
        a->setObjectName(QString::fromUtf8(k->schluessel));
        a->setToolTip(QString::fromUtf8(k->text));
        a->setData(i);
        // i is captured by value, so each action reports its own slot.
        connect(a, &QAction::triggered, this, [this, i] { tbToolBar_ButtonClick(i); });
        tbButtons[i] = a;
    }

    Browserleiste = new QToolBar(QStringLiteral("Webbrowser"), this);
    // The object name differs from the caption; code that finds the toolbar by name must use
    // "Toolbar1".
    Browserleiste->setObjectName(QStringLiteral("Toolbar1"));
    Browserleiste->setAccessibleName(QStringLiteral("Webbrowser"));
    Browserleiste->setIconSize(QSize(20, 20));
    Ueberlauf_benennen(Browserleiste);
    addToolBar(Qt::TopToolBarArea, Browserleiste);
    // Caption and chooser are one item of the toolbar: in a window too
    // narrow for the toolbars they move into its "»" menu together, and the
    // caption never stands alone without its chooser.
    auto *browserwahl = new QWidget(Browserleiste);
    browserwahl->setObjectName(QStringLiteral("Browserwahl"));
    auto *wahlzeile = new QHBoxLayout(browserwahl);
    // Without margins or spacing the caption and the chooser sit next to each other like one
    // control.
    wahlzeile->setContentsMargins(0, 0, 0, 0);
    wahlzeile->setSpacing(0);
    auto *lbl = new QLabel(QStringLiteral(" Webbrowser: "), browserwahl);
    wahlzeile->addWidget(lbl);
    Combo1 = new QComboBox(browserwahl);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("Webbrowser"));
    // The browser is chosen from the list only: a typed letter would pick
    // another browser for every link that opens with the chosen one.
    Combo1->setEditable(false);
    Nur_aus_Liste_waehlen(Combo1);
    // The chooser grows to fit the longest browser name, and is at least 24 characters wide.
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Combo1->setMinimumContentsLength(24);
    // The label is linked to the chooser as its buddy.
    lbl->setBuddy(Combo1);
    // Screen readers pass over a new entry of a closed chooser and may read
    // it without its entry at all; a new description of the focused control
    // they read out, so the chosen browser is that too.
    connect(Combo1, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        // An empty text, as while the chooser is being cleared and refilled, clears the
        // description instead of leaving "Gewählt: " with nothing after it.
        Combo1->setAccessibleDescription(text.isEmpty() ? QString() : QStringLiteral("Gewählt: ") + text);
        // Qt 6.4 does not report a new description of a combo box itself.
        QAccessibleEvent e(Combo1, QAccessible::DescriptionChanged);
        Ansage::melden(&e);
    });
    wahlzeile->addWidget(Combo1);
    Browserleiste->addWidget(browserwahl);
    // Position i - 1 in this table is button i; slot 0 of Toolbar1Buttons stays unused, as in
    // tbButtons.
    const struct
    {
        const char *schluessel;
        const char *text;
        QStyle::StandardPixmap bild;
    } browserknoepfe[] = {
        {"New", "Webbrowser hinzufügen", QStyle::SP_FileDialogNewFolder},
        {"Delete", "Webbrowser entfernen", QStyle::SP_DialogDiscardButton},
    };
    for (int i = 1; i <= 2; ++i) {
        const auto &k = browserknoepfe[i - 1];
        QAction *a = Browserleiste->addAction(style()->standardIcon(k.bild), QString::fromUtf8(k.text));
        a->setObjectName(QString::fromUtf8(k.schluessel));
        a->setToolTip(QString::fromUtf8(k.text));
        // The slot number (1 add, 2 remove) goes to Toolbar1_ButtonClick.
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
        Toolbar1Buttons[i] = a;
    }
}

// Button 1 opens the dialog for adding a browser; button 2 removes the chosen browser. Any other
// index does nothing. Each chooser entry stores its index into Browserliste as item data, and that
// data, not the chooser's own position, picks the record to remove.
void frmmain::Toolbar1_ButtonClick(int Index)
{
    if (Index == 1) {
        if (auto *f = Dialoge::fabrik())
            f->Browser_hinzufuegen();
        return;
    }
    if (Index != 2)
        return;
    const int wahl = Combo1->currentIndex();
    // Nothing is removed when no entry is chosen or the chosen entry has no text.
    if (wahl < 0 || Combo1->currentText().isEmpty())
        return;
    const int nr = Combo1->itemData(wahl).toInt();
    // Item data outside Browserliste is ignored, so removeAt never gets a bad index.
    if (nr < 0 || nr >= Browserliste.size())
        return;
    // The built-ins are known by their codes, not by their labels: a label
    // changed in the settings must not make them removable.
    const QString code = Browserliste.at(nr).Pfad;
    if (code == QLatin1String("Std") || code == QLatin1String("nStd"))
        return;
    // Removing one record shifts every later index down by one. For this reason the chooser is
    // rebuilt instead of losing a single entry. Example: with four browsers, removing number 1
    // turns the old 2 and 3 into 1 and 2, which stale item data would no longer match.
    Browserliste.removeAt(nr);
    Combo1->clear();
    int std = -1;
    // Each entry gets its new index as item data. The first record whose code is "Std" is
    // remembered, so it can be chosen.
    for (int i = 0; i < Browserliste.size(); ++i) {
        Combo1->addItem(Browserliste.at(i).Bezeichnung, i);
        if (std < 0 && Browserliste.at(i).Pfad == QLatin1String("Std"))
            std = i;
    }
    // Example: after a removal that leaves "Std" at index 0, that entry is chosen. With no "Std"
    // the first entry is chosen, and with an empty list nothing is (-1).
    Combo1->setCurrentIndex(std >= 0 ? std : (Combo1->count() > 0 ? 0 : -1));
}

// ---------------------------------------------------------------- menu bar

void frmmain::Menues_aufbauen()
{
    QMenuBar *leiste = menuBar();

    QMenu *mnuFile = hauptmenue(leiste, QStringLiteral("&Datei"), "mnuFile");
    QAction *a = eintrag(mnuFile, QStringLiteral("&Neu"), "mnuFileNew", [this] { mnuFileNew_Click(); });
    // Ctrl+N, Ctrl+O and Ctrl+S below are shortcuts for the same commands as the toolbar's New,
    // Open and Save buttons.
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    a = eintrag(mnuFile, QStringLiteral("ö&ffnen..."), "mnuFileOpen", [this] { mnuFileOpen_Click(); });
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QMenu *import = untermenue(mnuFile, QStringLiteral("&Importieren"), "mnuFilemImportieren");
    // Every window these commands open opens once the menu's event is over.
    eintrag(import, QStringLiteral("&Internet Explorer  Favoriten"), "miexplorer",
            [this] { QTimer::singleShot(0, this, [this] { miexplorer_Click(); }); });
    eintrag(import, QStringLiteral("&htm/html Dateien z.B. Netscape Bookmarks"), "mNetscape",
            [this] { QTimer::singleShot(0, this, [this] { mNetscape_Click(); }); });
    // Ergebnis_vormerken already delays the window itself, so this entry needs no timer of its
    // own.
    eintrag(import, QStringLiteral("&geöffnete Webbrowser Fenster"), "mgeöffnete_Fenster",
            [this] { Ergebnis_vormerken(5); });
    QMenu *exportmenue = untermenue(mnuFile, QStringLiteral("&Export"), "mExport");
    eintrag(exportmenue, QStringLiteral("&Internet Explorer"), "mExportInternetExplorer",
            [this] { QTimer::singleShot(0, this, [this] { mExportInternetExplorer_Click(); }); });
    a = eintrag(mnuFile, QStringLiteral("&speichern unter .."), "mspeichernunter",
                [this] { mspeichernunter_Click(); });
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFile->addSeparator();
    // Printing needs an open collection. The check comes first, so that without one only the
    // message appears.
    eintrag(mnuFile, QStringLiteral("Drucken"), "mDrucken", [this] {
        if (!Sammlung_offen_pruefen())
            return;
        if (auto *f = Dialoge::fabrik())
            f->Drucken();
    });
    mnuFile->addSeparator();
    eintrag(mnuFile, QStringLiteral("&Beenden"), "mEnde", [this] { close(); });

    QMenu *mOptionen = hauptmenue(leiste, QStringLiteral("&Optionen"), "mOptionen");
    QMenu *ungueltig = untermenue(mOptionen, QStringLiteral("&ungültige Links suchen"), "mungueltigeLinksH");
    // The results window opens once the menu's event is over.
    const auto ungueltige_Links = [this](int Modus) {
        // Only Modus is captured, with the window as the timer's context, so the call is dropped
        // if the window is destroyed first. Unlike Ergebnis_vormerken, this path does not check
        // for an open collection.
        QTimer::singleShot(0, this, [Modus] {
            if (Dialogfabrik *f = Dialoge::fabrik())
                f->Ergebnis(Modus);
        });
    };
    // Mode 6 searches the current folder, mode 7 all folders, as the captions say.
    eintrag(ungueltig, QStringLiteral("&nur im aktuellen Ordner"), "mungueltigeLinks0",
            [ungueltige_Links] { ungueltige_Links(6); });
    eintrag(ungueltig, QStringLiteral("&in allen Ordnern"), "mungueltigeLinks1",
            [ungueltige_Links] { ungueltige_Links(7); });
    mOptionen->addSeparator();
    QMenu *favoriten = untermenue(mOptionen, QStringLiteral("&Favoriten"), "mFavoriten");
    eintrag(favoriten, QStringLiteral("&Ordner in Explorer öffnen"), "mFavOrdneröffnen",
            [this] { mFavOrdneröffnen_Click(); });
    // 1, 2 and 3 index Leerbereiche: favourites, cache, cookies.
    eintrag(favoriten, QStringLiteral("Ordner Inhalt &löschen"), "mFavOrdner_löschen1",
            [this] { Ordnerinhalt_loeschen(1); });
    QMenu *cache = untermenue(mOptionen, QStringLiteral("&Internet Cache"), "mInternetCache");
    eintrag(cache, QStringLiteral("&Cache in Liste anzeigen"), "mICOrdner_öffnen",
            [this] { Ergebnis_vormerken(16); });
    eintrag(cache, QStringLiteral("Internet Cache & löschen"), "mICOrdner_löschen",
            [this] { Ordnerinhalt_loeschen(2); });
    QMenu *cookies = untermenue(mOptionen, QStringLiteral("&Cookies"), "mCookies");
    eintrag(cookies, QStringLiteral("&Cookies in Liste anzeigen"), "mCookiesOrdner_öffnen",
            [this] { Ergebnis_vormerken(17); });
    eintrag(cookies, QStringLiteral("Cookies & löschen"), "mCookiesOrdner_löschen",
            [this] { Ordnerinhalt_loeschen(3); });
    mOptionen->addSeparator();
    // The Chromium browsers stand in the other browser's place.
    const auto Browser_schliessen = [this](Browserfamilie familie) {
        // Only the family is captured. The closing is given a function that lists the open
        // top-level windows and a function that closes one of them by its id.
        QTimer::singleShot(0, this, [familie] {
            Familie_schliessen(
                familie,
                [] {
                    // The window list is read when that function is called, not when the menu is
                    // built, so it shows the windows open at that moment.
                    QList<Browserfenster> fenster;
                    for (const Oberfenster &o : Plattform::fensterliste().Fenster())
                        fenster << Browserfenster{o.kennung, o.instanz, o.klasse, o.titel, {}};
                    return fenster;
                },
                [](unsigned long kennung) { Plattform::fensterliste().schliessen(kennung); });
        });
    };
    eintrag(mOptionen, QStringLiteral("alle Internet Explorer  Fenster schließen"),
            "mAlleIEFensterschliessen", [Browser_schliessen] { Browser_schliessen(Browserfamilie::Chromium); });
    eintrag(mOptionen, QStringLiteral("alle Netscape/Mozilla Fenster  schließen"),
            "mAlleNoMFensterschliessen", [Browser_schliessen] { Browser_schliessen(Browserfamilie::Mozilla); });
    mOptionen->addSeparator();
    eintrag(mOptionen, QStringLiteral("&erweiterte Einstellungen"), "mEinstellungen", [this] {
        // Opened once the menu's event is over, like every modal window here.
        QTimer::singleShot(0, this, [] {
            if (auto *f = Dialoge::fabrik())
                f->Einstellungen();
        });
    });

    QMenu *mnuView = hauptmenue(leiste, QStringLiteral("&Ansicht"), "mnuView");
    mnuViewToolbar = eintrag(mnuView, QStringLiteral("&Symbolleiste"), "mnuViewToolbar",
                             [this] { mnuViewToolbar_Click(); });
    // The check mark starts on, matching the toolbar, which is shown from the start.
    mnuViewToolbar->setCheckable(true);
    mnuViewToolbar->setChecked(true);
    // Kept as a member, so that hiding the toolbar can disable this sub-menu.
    mSlS = untermenue(mnuView, QStringLiteral("S&ymbolleisten Symbole"), "mSlS");
    eintrag(mSlS, QStringLiteral("&alle einblenden"), "mSlS_ae", [this] { mSlS_alle(true); });
    eintrag(mSlS, QStringLiteral("&alle ausblenden"), "mSlS_aa", [this] { mSlS_alle(false); });
    mSlS->addSeparator();
    // Indexed like tbButtons. The empty strings at 0, 2, 5 and 11 are the unused slot and the
    // separators, which get no menu entry.
    const QStringList knopfeintraege{
        QString(), QStringLiteral("&Neu"), QString(), QStringLiteral("&Öffnen"),
        QStringLiteral("&Speichern"), QString(), QStringLiteral("&Kopie"),
        QStringLiteral("&Löschen"), QStringLiteral("&Ändern"), QStringLiteral("neuen &Ordner"),
        QStringLiteral("L&ink hinzufügen"), QString(), QStringLiteral("O&rdnersuchen"),
        QStringLiteral("Links&uchen")};
    for (int i = 1; i < knopfeintraege.size(); ++i) {
        // Also skipped when the slot holds no toolbar action, so every entry made here has a
        // button to show or hide.
        if (knopfeintraege[i].isEmpty() || !tbButtons[i])
            continue;
        QAction *m = mSlS->addAction(knopfeintraege[i]);
        m->setObjectName(QStringLiteral("mToolBarEinträge%1").arg(i));
        m->setCheckable(true);
        m->setChecked(true);
        // i is captured by value; the entry's slot is the button's slot.
        connect(m, &QAction::triggered, this, [this, i] { mToolBarEinträge_Click(i); });
        mToolBarEinträge[i] = m;
    }
    mnuViewStatusBar = eintrag(mnuView, QStringLiteral("S&tatusleiste"), "mnuViewStatusBar",
                               [this] { mnuViewStatusBar_Click(); });
    mnuViewStatusBar->setCheckable(true);
    mnuViewStatusBar->setChecked(true);
    mStlS = untermenue(mnuView, QStringLiteral("Status&leisten Symbole"), "mStlS");
    const QStringList info{QStringLiteral("&Einträge"), QStringLiteral("&WebBrowser"),
                           QStringLiteral("&Datum"), QStringLiteral("&Zeit"),
                           QStringLiteral("&Information")};
    // Five entries for the five status bar panels. InfoLeiste is filled from 1, while Panels is
    // zero-based, so InfoLeiste_Click reads Panels[Index - 1].
    for (int i = 1; i <= 5; ++i) {
        QAction *m = mStlS->addAction(info[i - 1]);
        m->setObjectName(QStringLiteral("InfoLeiste%1").arg(i));
        m->setCheckable(true);
        m->setChecked(true);
        connect(m, &QAction::triggered, this, [this, i] { InfoLeiste_Click(i); });
        InfoLeiste[i] = m;
    }
    mnuView->addSeparator();
    eintrag(mnuView, QStringLiteral("&Aktualisieren"), "mAktualisieren", [this] { mAktualisieren_Click(); });

    QMenu *mnuHelp = hauptmenue(leiste, QStringLiteral("&?"), "mnuHelp");
    a = eintrag(mnuHelp, QStringLiteral("&Hilfe"), "mnuHelpmHilfe", [this] { mnuHelpmHilfe_Click(); });
    // F1 opens the help like this entry does.
    a->setShortcut(QKeySequence(Qt::Key_F1));
    eintrag(mnuHelp, QStringLiteral("&About"), "mnuHelpAbout", [] {
        if (Dialogfabrik *f = Dialoge::fabrik())
            f->Info();
    });
}


// ---------------------------------------------------------------- view menu

void frmmain::InfoLeiste_Click(int Index)
{
    // The action has already flipped its check mark.
    Panels[Index - 1]->setVisible(InfoLeiste[Index]->isChecked());
}

// Hiding the toolbar also disables the sub-menu for its buttons, because their check marks would
// change nothing that can be seen.
void frmmain::mnuViewToolbar_Click()
{
    const bool sichtbar = mnuViewToolbar->isChecked();
    tbToolBar->setVisible(sichtbar);
    mSlS->setEnabled(sichtbar);
    // Laid out at the position the user chose: in a narrow window the
    // squeezed splitter must not become that choice.
    Flaechen_anordnen();
}

// The same as for the toolbar: the status bar's panel menu is disabled while the bar is hidden.
void frmmain::mnuViewStatusBar_Click()
{
    const bool sichtbar = mnuViewStatusBar->isChecked();
    sbStatusBar->setVisible(sichtbar);
    mStlS->setEnabled(sichtbar);
    Flaechen_anordnen();
}

// After a button is shown or hidden, the separators are adjusted, so that none is left next to an
// empty group.
void frmmain::mToolBarEinträge_Click(int Index)
{
    if (!tbButtons[Index])
        return;
    tbButtons[Index]->setVisible(mToolBarEinträge[Index]->isChecked());
    Trennstriche_anpassen();
}

// Each separator follows a group of buttons and is shown while at least one button of that group
// is checked. Separator 2 follows New, 5 follows Open and Save, and 11 follows buttons 6 to 10.
// Example: unchecking both Open and Save hides separator 5. It reads check marks, not button
// visibility, so the marks must be kept in step with the buttons.
void frmmain::Trennstriche_anpassen()
{
    // A slot without a menu entry counts as unchecked.
    auto an = [this](int i) { return mToolBarEinträge[i] && mToolBarEinträge[i]->isChecked(); };
    tbButtons[2]->setVisible(an(1));
    tbButtons[5]->setVisible(an(3) || an(4));
    tbButtons[11]->setVisible(an(6) || an(7) || an(8) || an(9) || an(10));
}

// Sets buttons and separators, which are all in tbButtons, together with the check marks.
// setChecked does not emit triggered, so mToolBarEinträge_Click is not called for each entry here.
void frmmain::mSlS_alle(bool sichtbar)
{
    for (int i = 1; i < int(tbButtons.size()); ++i) {
        if (tbButtons[i])
            tbButtons[i]->setVisible(sichtbar);
        if (mToolBarEinträge[i])
            mToolBarEinträge[i]->setChecked(sichtbar);
    }
}


// ---------------------------------------------------------------- commands

bool frmmain::Sammlung_offen_pruefen()
{
    // A collection counts as open once Pfad() has a target file; all commands that write to it
    // call this first.
    if (!Pfad().isEmpty())
        return true;
    Meldung(QStringLiteral("Sie müssen zuerst über Speichern unter\r\n oder Neu einene Zieldatei angeben"),
            48, KeinPfadTitel, this);
    return false;
}

// New, Open and Save As run without an open collection, because they are the ways to get one.
// Every other button first requires one.
void frmmain::tbToolBar_ButtonClick(int Index)
{
    switch (Index) {
    case 1:
        mnuFileNew_Click();
        return;
    case 3:
        mnuFileOpen_Click();
        return;
    case 4:
        mspeichernunter_Click();
        return;
    default:
        break;
    }
    if (!Sammlung_offen_pruefen())
        return;
    switch (Index) {
    case 6:
        Kopieren();
        break;
    case 7:
        Loeschen();
        break;
    case 8:
        // Change acts on the folder when the tree has focus (m_fokusBereich 1), otherwise on the
        // link.
        if (m_fokusBereich == 1)
            Ordner_aendern_Dialog();
        else
            Link_aendern_Dialog();
        break;
    case 9:
        Ordner_neu_Dialog();
        break;
    case 10:
        Link_hinzufuegen_Dialog();
        break;
    case 12:
        // Folder search is started through the timer tmrOrdnersuchen, not called directly.
        tmrOrdnersuchen->start();
        break;
    case 13:
        Suchen_Dialog();
        break;
    default:
        break;
    }
}

// With the tree focused, the current folder's caption is copied; otherwise the URL of the selected
// link. When nothing is selected or the index is outside Linkliste, the clipboard is left as it
// was.
void frmmain::Kopieren()
{
    if (m_fokusBereich == 1) {
        if (QTreeWidgetItem *k = tvTreeView->currentItem())
            QGuiApplication::clipboard()->setText(k->text(0));
    } else {
        const int i = ausgewaehlter_Datensatz();
        if (i >= 0 && i < Linkliste.size())
            QGuiApplication::clipboard()->setText(Linkliste.at(i).Url);
    }
}

void frmmain::Loeschen()
{
    if (m_fokusBereich == 1)
        mtv_löschen_Click();
    else
        lvlöschen(false);
}

// Deletes the current folder with all its links and sub-folders after asking. It then removes the
// node and reloads the list for the folder selected next.
void frmmain::mtv_löschen_Click()
{
    QTreeWidgetItem *k = tvTreeView->currentItem();
    if (!k)
        return;
    if (!k->parent()) {
        // The root is the collection's data folder itself.
        Meldung(QStringLiteral("Der Ordner \"Bookmarks\" kann nicht gelöscht werden."), 48,
                QStringLiteral("Ordner löschen"), this);
        return;
    }
    // Only the answer Yes goes on.
    if (Meldung(QStringLiteral("Möchten Sie wirklich den ausgewählten Ordner\r\nmit allen Links und Unterverzeichnissen löschen?"),
                51, QStringLiteral("Ordner löschen"), this)
        != Antwort::Ja)
        return;
    // Keys end in "/". Example: "…/Bookmarks/Neu/" becomes "…/Bookmarks/Neu", so the folder itself
    // is handed to Datei_loeschen.
    QString ordner = k->data(0, Knotenrolle::Schluessel).toString();
    if (ordner.endsWith(QLatin1Char('/')))
        ordner.chop(1);
    // On failure the tree is left untouched, since the folder is still on disk.
    if (!Datei_loeschen(ordner)) {
        Meldung(QStringLiteral("Der Ordner \"%1\" konnte nicht in den Papierkorb verschoben werden.")
                    .arg(QDir::toNativeSeparators(ordner)),
                48, QStringLiteral("Ordner löschen"), this);
        return;
    }
    // The parent is made current before the node is deleted, so the tree never keeps a deleted
    // node as its current one. Deleting the item removes it from its parent.
    QTreeWidgetItem *eltern = k->parent();
    tvTreeView->setCurrentItem(eltern);
    delete k;
    // The list and the folder info then show the parent's contents.
    lvLaden();
    OrdnerInfo();
}

void frmmain::mtvVerschieben_Click()
{
    QTreeWidgetItem *k = tvTreeView->currentItem();
    Dialogfabrik *f = Dialoge::fabrik();
    // Nothing happens without a current node, the dialog factory, or an open collection.
    if (!k || !f || Pfad().isEmpty())
        return;
    const QString quelle = k->data(0, Knotenrolle::Schluessel).toString();
    const QString ziel = f->Zielordner_waehlen(QStringLiteral("Ziel Ordner wählen"));
    // Cancelled, or the folder itself chosen: nothing to do.
    if (ziel.isEmpty() || Pfad_mit_Backslash(ziel) == Pfad_mit_Backslash(quelle))
        return;
    const Ordnerverschiebung r = Ordner_verschieben(Datenordner(Pfad()), quelle, ziel);
    switch (r.ergebnis) {
    case Ordnerverschiebung::Verschoben:
        // The tree node is updated from the old key to the one the store reports, instead of the
        // whole tree being reloaded.
        tvEintrag_verschieben(quelle, r.neuerSchluessel);
        break;
    case Ordnerverschiebung::NichtsZuTun:
        break;
    case Ordnerverschiebung::Abgelehnt:
    case Ordnerverschiebung::Fehlgeschlagen:
        // A refusal or failure without its own text gets a general message.
        Meldung(r.meldung.isEmpty() ? QStringLiteral("Der Ordner konnte nicht verschoben werden.")
                                    : r.meldung,
                48, QStringLiteral("Ordner verschieben"), this);
        break;
    }
}

void frmmain::mtvExplorer_Click()
{
    const QString ordner = aktueller_Ordner();
    // Without a current folder nothing happens and no message is shown.
    if (ordner.isEmpty())
        return;
    Ordner_zeigen(ordner, QStringLiteral("Ordner öffnen"), this);
}

void frmmain::mFavOrdneröffnen_Click()
{
    // Ordner_zeigen reports an empty path and a missing folder itself.
    Ordner_zeigen(Spezialordner_Pfad(6), QStringLiteral("Favoriten"), this);
}

void frmmain::mtvo_open_Click()
{
    // Override cursors stack, so each set needs the restore at the end. Repainting is off while
    // many nodes expand.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tvTreeView->setUpdatesEnabled(false);
    // A node's grandchildren are read as it expands, so the walk goes down
    // level by level and finds every folder.
    QList<QTreeWidgetItem *> offen;
    for (int i = 0; i < tvTreeView->topLevelItemCount(); ++i)
        offen << tvTreeView->topLevelItem(i);
    while (!offen.isEmpty()) {
        QTreeWidgetItem *k = offen.takeFirst();
        // A node without children is not expanded, which keeps leaves collapsed.
        if (k->childCount() == 0)
            continue;
        k->setExpanded(true);
        // The children are queued after their parent has expanded. Their own children exist by the
        // time they are taken from the queue.
        for (int i = 0; i < k->childCount(); ++i)
            offen << k->child(i);
    }
    tvTreeView->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void frmmain::mtvo_close_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tvTreeView->setUpdatesEnabled(false);
    // Collapses every node, the root included.
    tvTreeView->collapseAll();
    // A folder inside a collapsed one cannot stay selected out of sight:
    // the root takes the selection, and the list its links.
    QTreeWidgetItem *wurzel = tvTreeView->topLevelItem(0);
    // When the root is already current, nothing is set, so the list is not reloaded for nothing.
    if (wurzel && tvTreeView->currentItem() != wurzel)
        tvTreeView->setCurrentItem(wurzel);
    tvTreeView->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Asks, then runs job 12 + Bereich (13 to 15) in the progress window. The job leaves its report in
// m_leerungsbericht, which is read once the window has returned.
void frmmain::Ordnerinhalt_loeschen(int Bereich)
{
    if (Bereich < 1 || Bereich > 3)
        return;
    if (Meldung(QStringLiteral("Sind Sie sicher, das Sie den Inhalt\r\ndieses Ordners löschen möchten?"),
                36, QStringLiteral("Wirklich löschen?"), this)
        != Antwort::Ja)
        return;
    // Cleared first, so a report left from an earlier run is never shown again.
    m_leerungsbericht.clear();
    frmladen::Ausfuehren(12 + Bereich, this);
    // Told once the progress window has gone, not from inside its job.
    const QString bericht = std::exchange(m_leerungsbericht, QString());
    if (!bericht.isEmpty())
        Meldung(bericht, 48, QString::fromUtf8(Leerbereiche[Bereich].titel), this);
}

// Runs inside the progress window and writes only m_leerungsbericht. It never shows a message
// itself.
void frmmain::Ordnerinhalt_Job(int Bereich)
{
    if (Bereich < 1 || Bereich > 3)
        return;
    const QString ordner = Spezialordner_Pfad(Leerbereiche[Bereich].ordnerId);
    // The favourites folder loses everything in it; the cache and cookies
    // lose their entries, the regular files (and links, unlinked), while
    // sub-folders and anything else stay.
    Ordnerleerung r;
    if (Bereich == 1) {
        r = Ordnerinhalt_leeren(ordner, Pfad());
    } else {
        // The cache result is mapped onto Ordnerleerung: a non-empty refusal text both marks the
        // refusal and serves as its message.
        const Cacheloeschung c = Cache_leeren(ordner, Pfad());
        r.abgelehnt = !c.abgelehnt.isEmpty();
        r.meldung = c.abgelehnt;
        r.nicht_geloescht = c.nicht_geloescht;
    }
    if (r.abgelehnt) {
        // A refusal without text of its own names the folder instead.
        m_leerungsbericht = r.meldung.isEmpty()
                                ? QStringLiteral("Der Ordner \"%1\" wird nicht geleert.")
                                      .arg(QDir::toNativeSeparators(ordner))
                                : r.meldung;
        return;
    }
    // With nothing left undeleted the report stays empty, so the caller shows nothing.
    if (r.nicht_geloescht.isEmpty())
        return;
    m_leerungsbericht = Nicht_geloeschte_Eintraege(r.nicht_geloescht);
}

void frmmain::mnuHelpmHilfe_Click()
{
    // The help file is looked up next to the program, not in the working folder.
    const QString datei = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Hilfe.chm"));
    if (!QFileInfo(datei).isFile()) {
        Meldung(QStringLiteral("Die Hilfedatei \"%1\" ist nicht vorhanden.")
                    .arg(QDir::toNativeSeparators(datei)),
                48, QStringLiteral("Hilfe"), this);
        return;
    }
    // Only a false return from the starter produces a message.
    if (!Plattform::starter().url_oeffnen(QUrl::fromLocalFile(datei).toString()))
        Meldung(QStringLiteral("Die Hilfedatei \"%1\" konnte nicht geöffnet werden.")
                    .arg(QDir::toNativeSeparators(datei)),
                48, QStringLiteral("Hilfe"), this);
}


// ---------------------------------------------------------------- pop-ups

void frmmain::Popups_aufbauen()
{
    // The list's pop-up. Its object names are what lvMenues_aktivieren checks.
    mlv = new QMenu(this);
    mlv->setObjectName(QStringLiteral("mlv"));
    eintrag(mlv, QStringLiteral("All&e markierten Links öffnen"), "mlvurl_öffnen",
            [this] { mlvurl_öffnen_Click(); });
    mlv->addSeparator();
    // Adding and changing are handed to Befehl_vormerken as commands 1 and 2, not opened here.
    eintrag(mlv, QStringLiteral("&Hinzufügen"), "mlvHinzufügen", [this] { Befehl_vormerken(1); });
    eintrag(mlv, QStringLiteral("&Ändern"), "mlvÄndern", [this] { Befehl_vormerken(2); });
    eintrag(mlv, QStringLiteral("&Löschen"), "mlvlöschen", [this] {
        // The list info is refreshed after the delete.
        lvlöschen(false);
        lvInfo();
    });
    eintrag(mlv, QStringLiteral("&Alle Einträge löschen"), "mlvalöschen", [this] { mlvalöschen_Click(); });
    // The empty target makes the store ask for one.
    eintrag(mlv, QStringLiteral("&Verschieben"), "mlvVerschieben", [this] { lvVerschieben(QString()); });
    mlv->addSeparator();
    eintrag(mlv, QStringLiteral("&Invert Select"), "mlvInvertSelect", [this] { mlvInvertSelect_Click(); });
    eintrag(mlv, QStringLiteral("Alles &Markieren"), "mlvMarkieren", [this] { mlvMarkieren_Click(); });
    mlv->addSeparator();
    QMenu *ablage = untermenue(mlv, QStringLiteral("&Titel und Url kopieren"), "mlvZwischenablage");
    // 1 copies every row; 2 copies only the marked ones.
    eintrag(ablage, QStringLiteral("alle"), "mlvZwischenablage21", [this] { mlvZwischenablage2_Click(1); });
    eintrag(ablage, QStringLiteral("nur markierte"), "mlvZwischenablage22",
            [this] { mlvZwischenablage2_Click(2); });
    eintrag(mlv, QStringLiteral("&Titel kopieren"), "mtkopie", [this] { mtkopie_Click(); });
    eintrag(mlv, QStringLiteral("&Url kopieren"), "murlkopie", [this] { murlkopie_Click(); });
    mlv->addSeparator();
    eintrag(mlv, QStringLiteral("&Suchen"), "mlvSuchen", [this] { Suchen_Dialog(); });

    mtv = new QMenu(this);
    mtv->setObjectName(QStringLiteral("mtv"));
    // New and rename are handed to Befehl_vormerken as commands 3 and 4.
    eintrag(mtv, QStringLiteral("&Neu"), "mtv_neu", [this] { Befehl_vormerken(3); });
    eintrag(mtv, QStringLiteral("&Editiern"), "mtv_Umbenennen", [this] { Befehl_vormerken(4); });
    eintrag(mtv, QStringLiteral("&Löschen"), "mtv_löschen", [this] { mtv_löschen_Click(); });
    eintrag(mtv, QStringLiteral("&Verschieben"), "mtvVerschieben", [this] { mtvVerschieben_Click(); });
    mtv->addSeparator();
    eintrag(mtv, QStringLiteral("&Ordner suchen"), "mtvOrdnersuchen", [this] { tmrOrdnersuchen->start(); });
    eintrag(mtv, QStringLiteral("Ordner in &Explorer öffnen"), "mtvExplorer", [this] { mtvExplorer_Click(); });
    mtv->addSeparator();
    eintrag(mtv, QStringLiteral("alle Ordner &öffnen"), "mtvo_open", [this] { mtvo_open_Click(); });
    eintrag(mtv, QStringLiteral("alle Ordner &schließen"), "mtvo_close", [this] { mtvo_close_Click(); });
}

// Enables or disables every entry of the list pop-up except separators and "Hinzufügen". Adding
// stays available, since an empty folder can still get a link.
void frmmain::lvMenues_aktivieren(bool Aktiv)
{
    for (QAction *a : mlv->actions()) {
        if (a->isSeparator() || a->objectName() == QStringLiteral("mlvHinzufügen"))
            continue;
        a->setEnabled(Aktiv);
    }
}

// Without an open collection only the message appears. Otherwise the entries are enabled only when
// the list has rows, and the menu opens without blocking.
void frmmain::mlv_zeigen(const QPoint &global)
{
    if (Pfad().isEmpty()) {
        Meldung(QStringLiteral("Sie müssen zuerst über Speichern unter\r\n oder Neu einene Zieldatei angeben"),
                48, KeinPfadTitel, this);
        return;
    }
    lvMenues_aktivieren(lvModell->rowCount() > 0);
    mlv->popup(global);
}

// Like mlv_zeigen, but entries depend on a current folder rather than on rows.
void frmmain::mtv_zeigen(const QPoint &global)
{
    if (Pfad().isEmpty()) {
        Meldung(QStringLiteral("Sie müssen zuerst über Speichern unter\r\noder Neu einene Zieldatei angeben"),
                48, KeinPfadTitel, this);
        return;
    }
    // The commands on one folder need one; opening and closing all do not.
    const bool aktiv = !aktueller_Ordner().isEmpty();
    for (QAction *a : mtv->actions()) {
        const QString n = a->objectName();
        if (a->isSeparator() || n == QLatin1String("mtvo_open") || n == QLatin1String("mtvo_close"))
            continue;
        a->setEnabled(aktiv);
    }
    mtv->popup(global);
}

// Asks, then empties both Linkliste and the model, so the two stay in step. The change is then
// saved.
void frmmain::mlvalöschen_Click()
{
    if (Meldung(QStringLiteral("Möchten Sie wirklich alle Einträge\r\naus diesem Ordner löschen?"), 36,
                QStringLiteral("Wirklich Löschen"), this)
        != Antwort::Ja)
        return;
    Linkliste.clear();
    lvModell->leeren();
    // An empty list takes the folder's file away; when that fails the list
    // shows again what is still on disk.
    if (!lvSpeichern(true))
        lvLaden();
    // Reads Linkliste after the possible reload, so the count is 0 only when the empty list was
    // saved.
    Status(1, QStringLiteral("Einträge: %1 ").arg(Linkliste.size()));
    // Focus goes to the tree, since the list has nothing left to focus.
    tvTreeView->setFocus();
}

void frmmain::mlvInvertSelect_Click()
{
    // With no rows, index(-1, …) would be invalid, so nothing is done.
    const int n = lvModell->rowCount();
    if (n == 0)
        return;
    // The range spans every row and every column. Toggling flips each cell, which inverts whole
    // rows.
    const QItemSelection alle(lvModell->index(0, 0), lvModell->index(n - 1, lvModell->columnCount() - 1));
    lvListView->selectionModel()->select(alle, QItemSelectionModel::Toggle);
}

void frmmain::mlvMarkieren_Click()
{
    lvListView->selectAll();
}

void frmmain::mlvZwischenablage2_Click(int Index)
{
    // Rows are joined with CRLF and columns with a tab; Index 2 turns on the last argument, which
    // limits the text to marked rows.
    const QString text = lvAlsText(lvListView, true, 1, lvModell->rowCount(), 1, 2, true,
                                   QStringLiteral("\r\n"), QStringLiteral("\t"), Index == 2);
    QGuiApplication::clipboard()->setText(text);
}

// Titles of the marked links are joined with CRLF; with none marked the clipboard is left as it
// was.
void frmmain::mtkopie_Click()
{
    QStringList titel;
    for (int i : markierte_Datensaetze())
        titel << Linkliste.at(i).Titel;
    if (titel.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(titel.join(QStringLiteral("\r\n")));
}

// The same as mtkopie_Click, with the URLs.
void frmmain::murlkopie_Click()
{
    QStringList urls;
    for (int i : markierte_Datensaetze())
        urls << Linkliste.at(i).Url;
    if (urls.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(urls.join(QStringLiteral("\r\n")));
}

// Each marked link opens with the browser stored in its own record.
void frmmain::mlvurl_öffnen_Click()
{
    for (int i : markierte_Datensaetze())
        Url_öffnen(Linkliste.at(i).Url, Linkliste.at(i).Webbrowser);
}

// ---------------------------------------------------------------- import, export

void frmmain::Ergebnis_vormerken(int Modus, const QString &Pfad)
{
    // Without an open collection only the message appears, and no window is opened.
    if (!Sammlung_offen_pruefen())
        return;
    // Modus and Pfad are captured by value, because the referenced string need not outlive this
    // call. The window opens once the current event is over.
    QTimer::singleShot(0, this, [Modus, Pfad] {
        if (Dialogfabrik *f = Dialoge::fabrik())
            f->Ergebnis(Modus, Pfad);
    });
}

void frmmain::miexplorer_Click()
{
    if (!Sammlung_offen_pruefen())
        return;
    // The chooser starts in the favourites folder; cancelling gives an empty string and nothing
    // happens.
    const QString ordner = Ordner_waehlen(Spezialordner_Pfad(6),
                                          QStringLiteral("Bitte wählen Sie den gewünschten Favoritenordner"),
                                          this);
    if (!ordner.isEmpty())
        Ergebnis_vormerken(3, ordner);
}

void frmmain::mNetscape_Click()
{
    if (!Sammlung_offen_pruefen())
        return;
    // The dialog starts in the home folder; cancelling gives an empty string and nothing happens.
    const QString datei = Plattform::dateidialoge().datei_oeffnen(
        this, QStringLiteral("Öffnen"),
        // Browsers name their exports ".html": the first filter shows them.
        QStringLiteral("htm Datei(*.htm)|*.htm;*.html|html Datei(*.html)|*.html"), QDir::homePath());
    if (!datei.isEmpty())
        Ergebnis_vormerken(4, datei);
}

// Asks for a target folder, then runs job 9 in the progress window. Export_Job reads m_exportziel
// and fills m_exportbericht, both set here before the run.
void frmmain::mExportInternetExplorer_Click()
{
    if (!Sammlung_offen_pruefen())
        return;
    const QString ordner = Ordner_waehlen(Spezialordner_Pfad(6),
                                          QStringLiteral("Bitte wählen Sie den Zielordner"), this);
    if (ordner.isEmpty())
        return;
    // The target is stored with a trailing separator, and the final message shows it that way.
    m_exportziel = Pfad_mit_Backslash(ordner);
    // Reset, so a report from an earlier export never mixes in.
    m_exportbericht = Exportbericht{};
    frmladen::Ausfuehren(9, this);
    // One message at the end, with what was written and what was not.
    const Exportbericht &b = m_exportbericht;
    // A refusal replaces the summary entirely.
    if (!b.abgelehnt.isEmpty()) {
        Meldung(b.abgelehnt, 48, QStringLiteral("Fehler aufgetreten"), this);
        return;
    }
    QString text = QStringLiteral("%1 Links wurden nach \"%2\" exportiert.")
                       .arg(b.geschrieben)
                       .arg(QDir::toNativeSeparators(m_exportziel));
    if (b.fehlgeschlagen > 0) {
        text = QStringLiteral("Es sind Fehler beim Kopiervorgang aufgetreten!\r\n") + text;
        // At most 20 error lines are listed. Example: with 25 errors, 20 lines are shown followed
        // by "...".
        text += QStringLiteral("\r\n%1 Links konnten nicht geschrieben werden:\r\n").arg(b.fehlgeschlagen)
                + QStringList(b.fehler.mid(0, 20)).join(QStringLiteral("\r\n"));
        if (b.fehler.size() > 20)
            text += QStringLiteral("\r\n...");
    }
    Meldung(text, b.fehlgeschlagen > 0 ? 48 : 64,
            b.fehlgeschlagen > 0 ? QStringLiteral("Fehler aufgetreten") : QStringLiteral("Export"), this);
}

void frmmain::Export_Job()
{
    // The cancel callback is polled by the export, so the progress window's Abbruch flag stops it.
    // The returned report replaces m_exportbericht.
    m_exportbericht = Favoriten_exportieren(
        Datenordner(Pfad()), m_exportziel, Pfad(), [] { return frmladen::Instanz().Abbruch; });
}
