#pragma once
#include "core/Favoriten.h"
#include "core/Linkeintrag.h"
#include "mainwindow/cLVHeaderSortIcons.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <utility>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QTimer;
class QMimeData;
class QPixmap;
class LinklistenModell;
class Hauptflaeche;
class Baumdelegat;
class Tastenzustand;
struct Linkvorgabe;

// The main window: the folder tree on the left, the links of the selected
// folder on the right, a splitter between them, the toolbar area and the
// status bar. It owns the state of the open collection, and its public
// operations are the link store every dialog and job works through.
class frmmain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmmain(QWidget *parent = nullptr);
    ~frmmain() override;

    // The global instance (the last one created), or null.
    static frmmain *Instanz();

    // ---- open collection -------------------------------------------------
    // The open collection file; "" when none is open.
    QString Pfad() const;
    void Pfad_setzen(const QString &pfad);
    // Key of the selected folder ("" when none).
    QString aktueller_Ordner() const;

    Linkliste_t Linkliste;               // links of the selected folder
    QList<Browsereintrag> Browserliste;  // browsers the links open in
    quint8 ALTDrag = 1;                  // 1: links and folders drag only with Alt
    std::array<int, 2> Hotkey_Tasten{{123, 5}};  // key (112..123), modifier (1..5)
    bool Tastenabfrage = true;           // hotkey polling on

    // ---- start, layout, settings ------------------------------------------
    // The load handler: settings, command line, start screen, folder, links.
    void Form_Load(const QStringList &argumente = {});
    // Lays the panes out with the splitter at X (twips); X is clamped. The
    // clamped X is where the splitter stays from now on.
    void SizeControls(double &X);
    // Lays the panes out again with the splitter where it was put last,
    // clamped to the present width without moving it for good.
    void Flaechen_anordnen();
    // The splitter's bounds in a window W twips wide: at least 1500 from the
    // left, then at least 1500 from the right (that rule wins when narrow).
    static double Splitter_begrenzen(double X, double W);
    void Einstellungen_laden_speichern(bool Speichern);
    void Hotkey_setzen(const QString &Wert, int Index);

    // ---- link store -------------------------------------------------------
    void Hinzufügen(const QString &Titel, const QString &Link, const QString &Browser,
                    const QString &Information, qint16 Symbol, const QString &Datum = {},
                    const QString &Zeit = {});
    bool lvLaden(const QString &Pfad2 = {});
    bool lvSpeichern(bool Neu, const QString &Pfad2 = {});
    void lvLöschen_ein_Eintrag(int Index);
    bool lvlöschen(bool keineFrage);
    // Moves the marked links into another folder; an empty target asks
    // for one with the folder picker.
    bool lvVerschieben(const QString &Ziel_Ordner);
    // Moves these records of Linkliste into the folder Ziel_Ordner: the
    // target gets them first, and they leave this folder only once they are
    // safely there; when this folder cannot be rewritten, the target is put
    // back as it was (or the user is told which links are now in both).
    bool Datensaetze_verschieben(const QList<int> &datensaetze, const QString &Ziel_Ordner);
    void lvInfo();
    void Aktualisieren();
    void OrdnerInfo();
    // After the folder QuellKey has moved on disk to ZielKey (its full new
    // path, name included): its node goes under the new parent, sorted,
    // selected and shown, with its sub-folders read again; the list shows
    // its links. The tree is rebuilt once, whatever the folder holds.
    void tvEintrag_verschieben(const QString &QuellKey, const QString &ZielKey);
    // Opens a URL in the browser of that label ("Vorgabe": the chosen one).
    void Url_öffnen(const QString &Url, const QString &Webbrowser);
    // Selects the folder with that key (its ancestors are expanded first);
    // its links load. False when the tree holds no such folder.
    bool Ordner_auswaehlen(const QString &key);
    // Makes the row of one record the only selected row and shows it.
    void Datensatz_auswaehlen(int datensatz);
    // Record indexes of the really selected rows, in list order.
    QList<int> markierte_Datensaetze() const;
    int ausgewaehlter_Datensatz() const;  // -1 when none

    // ---- deferred commands, dialogs and the hotkey ------------------------
    // Pending command of the command timer: 1 new link, 2 edit link, 3 new
    // folder, 4 rename folder.
    quint8 Befehl_ausfuehren = 0;
    // Stores the command and arms the one-shot command timer, so that the
    // event that asked for a dialog has ended before it opens.
    void Befehl_vormerken(quint8 befehl);
    void tmrMenübefehl_Timer();
    void Link_hinzufuegen_Dialog();
    void Link_hinzufuegen_Dialog(const Linkvorgabe &vorgabe);
    void Link_aendern_Dialog();
    void Ordner_neu_Dialog();
    void Ordner_aendern_Dialog();
    void tmrTastenabfrage_Timer();
    // The hotkey's question about a browser window whose page the browser
    // has not written yet: asked again from tmrSeitenwarten until it has,
    // or until the link dialog must open with the title alone.
    struct Seitenfrage;
    std::shared_ptr<Seitenfrage> m_seitenfrage;
    QTimer *tmrSeitenwarten = nullptr;
    void Seite_erfragen();
    // Modifier held now: 1 Shift, 2 Strg, 3 Alt, 4 AltGr, -1 none.
    static int Zusatztaste_ermitteln(Tastenzustand &t);
    QTimer *tmrMenübefehl = nullptr;
    QTimer *tmrTastenabfrage = nullptr;
    QTimer *tmrFensterwache = nullptr;  // drains the browser windows' title watch

    // ---- link list events ---------------------------------------------------
    void lvListView_DblClick();
    // A drag of the selected links out of the list (left button alone; with
    // "ALT Drag" only while Alt is held; not while the tree has the focus).
    // True when a drag was started.
    bool lvListView_MouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift,
                              const QPoint &pos);
    // MIME type of links dragged inside the program: the folder key and
    // the record indexes.
    static QString Linkzieh_Mimetyp();
    // Runs a drag the list has prepared (QDrag by default; tests look at the
    // data instead of running the drag loop).
    std::function<void(QMimeData *daten)> Ziehen_ausfuehren;

    // ---- folder tree events and dragging -----------------------------------
    // MIME type of a folder dragged inside the program: its key.
    static QString Ordnerzieh_Mimetyp();
    // MIME type of the per-drag token: a drag is the program's own only when
    // its token is the one of the drag this window runs right now.
    static QString Ziehmarke_Mimetyp();
    // A drag of the selected folder out of the tree (left button alone;
    // with "ALT Drag" only while Alt is held; never the root). True when a
    // drag was started.
    bool tvTreeView_MouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift,
                              const QPoint &pos);
    // Key of the folder the view highlights as drop target ("" when none).
    QString Zielhervorhebung() const;
    // True while a drag started by this window runs.
    bool zieht() const { return !m_ziehen.marke.isEmpty(); }
    // Opens a collapsed folder after a drag has rested 2 s over it.
    QTimer *tmröffne_Ordner = nullptr;
    void tmröffne_Ordner_Timer();
    // Opens the folder search (10 ms, one-shot) once the key or menu event
    // that asked for it has ended; afterwards the tree has the focus.
    QTimer *tmrOrdnersuchen = nullptr;
    void tmrOrdnersuchen_Timer();
    // Opens the search dialog from a zero-delay timer, with a collection open.
    void Suchen_Dialog();
    void lvListView_ColumnClick(int spalte);
    void lvListView_KeyDown(int taste, Qt::KeyboardModifiers zusatz);
    // A link dragged out of a browser and dropped on the list (mitIconname)
    // or on the window: opens the add dialog with address and title.
    bool Link_fallen_lassen(const QMimeData *daten, bool mitIconname);
    void mlvMarkieren_Click();
    void murlkopie_Click();
    void mlvurl_öffnen_Click();
    QMenu *mlv = nullptr;  // pop-up menu of the list
    QMenu *mtv = nullptr;  // pop-up menu of the tree

    // ---- collection commands ---------------------------------------------
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mspeichernunter_Click();
    void mAktualisieren_Click();

    // ---- controls, named as the rest of the program knows them -------------
    QTreeWidget *tvTreeView = nullptr;
    QTreeView *lvListView = nullptr;
    LinklistenModell *lvModell = nullptr;
    QComboBox *Combo1 = nullptr;
    QStatusBar *sbStatusBar = nullptr;
    std::array<QLabel *, 5> Panels{};  // status-bar panels 1 to 5
    QToolBar *tbToolBar = nullptr;     // band 1 of the toolbar area
    QToolBar *Browserleiste = nullptr; // band 2: browser chooser
    std::array<QLabel *, 2> lblTitle{};
    QWidget *imgSplitter = nullptr;
    QWidget *picSplitter = nullptr;
    QAction *mnuViewToolbar = nullptr;
    QAction *mnuViewStatusBar = nullptr;
    QMenu *mSlS = nullptr;
    QMenu *mStlS = nullptr;
    std::array<QAction *, 6> InfoLeiste{};          // 1..5 used
    std::array<QAction *, 14> tbButtons{};          // toolbar buttons 1..13 (2, 5, 11 separators)
    std::array<QAction *, 14> mToolBarEinträge{};   // their menu entries (null for separators)
    std::array<QAction *, 3> Toolbar1Buttons{};     // browser toolbar: 1 "New", 2 "Delete"

    // The splitter's position (its Left) in twips.
    double Splitterposition() const { return m_splitterLeft; }
    bool Sortierpfeil_ausstehend() const { return m_sortierpfeilAusstehend; }
    const std::array<int, 4> &Normalplatzierung() const { return m_normal; }
    int Fokus_Bereich() const { return m_fokusBereich; }

    // The entry that shows the status-bar text of panel 1.
    QString Statustext(int panel) const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void Oberflaeche_aufbauen();
    void Flaechen_legen(double &X);
    void Menues_aufbauen();
    void Form_Resize();
    void Normalplatzierung_merken();
    void Fenster_auf_Bildschirm();
    void Jobs_registrieren();
    void Titel_setzen();
    // After a new or opened collection: the window takes the keyboard back.
    void Tastatur_zurueckholen();
    void InfoLeiste_Click(int Index);
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mToolBarEinträge_Click(int Index);
    void mSlS_alle(bool sichtbar);
    void Trennstriche_anpassen();
    void tvTreeView_Expand(QTreeWidgetItem *Node);
    // What the program carries in a drag of its own, fixed when it starts.
    struct Ziehvorgang
    {
        QString marke;          // the token in the MIME data
        int art = 0;            // 1 a folder, 2 links
        QString ordner;         // the folder dragged, or the links' folder
        QList<int> datensaetze; // links: record indexes in Linkliste
        Linkliste_t eintraege;  // links: the records as they were
    };
    // Runs a drag (the hook or QDrag) with the token set and the hotkey
    // poller resting meanwhile.
    void Ziehen_starten(QMimeData *daten, Ziehvorgang vorgang, const QPixmap &bild);
    // What a drop at pos of the tree would do: 0 nothing, 1 move a folder,
    // 2 move links, 3 file a link from outside; erlaubt says whether here.
    struct Ablageziel
    {
        QTreeWidgetItem *knoten = nullptr;
        int art = 0;
        bool erlaubt = false;
        int teil = 0;  // hit-test part (Trefferteil)
    };
    Ablageziel Ablage_pruefen(const QMimeData *daten, const QPoint &pos,
                              Qt::DropActions moeglich) const;
    bool Baum_Ziehereignis(QEvent *ev);
    void Zielhervorhebung_setzen(QTreeWidgetItem *knoten);
    void Ablage_ausfuehren(const Ziehvorgang &vorgang, const QString &zielKey);
    void tvTreeView_Auswahl(QTreeWidgetItem *Node);
    // A click on the folder that was already selected reads its links again.
    void tvTreeView_NodeClick(QTreeWidgetItem *Node);
    void tbToolBar_ButtonClick(int Index);
    void Kopieren();
    void Loeschen();
    void mtv_löschen_Click();
    void Sortierpfeil_zeichnen();
    void Popups_aufbauen();
    void mlv_zeigen(const QPoint &global);
    void mtv_zeigen(const QPoint &global);
    // The main toolbar and the browser toolbar beside the browser chooser.
    void Symbolleisten_aufbauen();
    void Toolbar1_ButtonClick(int Index);
    void lvMenues_aktivieren(bool Aktiv);
    void mlvalöschen_Click();
    void mlvInvertSelect_Click();
    void mlvZwischenablage2_Click(int Index);
    void mtkopie_Click();
    void mtvVerschieben_Click();
    void mtvExplorer_Click();
    void mtvo_open_Click();
    void mtvo_close_Click();
    void mFavOrdneröffnen_Click();
    void mnuHelpmHilfe_Click();
    // Empties the favourites (1), cache (2) or cookies (3) folder after a
    // question, as a job of the progress window.
    void Ordnerinhalt_loeschen(int Bereich);
    void Ordnerinhalt_Job(int Bereich);
    // Import and export: the results window in a mode (from a zero-delay
    // timer), the favourites folder or bookmark file asked for first.
    void Ergebnis_vormerken(int Modus, const QString &Pfad = {});
    void miexplorer_Click();
    void mNetscape_Click();
    void mExportInternetExplorer_Click();
    void Export_Job();
    QString m_exportziel;
    Exportbericht m_exportbericht;
    // What the emptying job could not do, shown once the progress window
    // has closed.
    QString m_leerungsbericht;
    bool Liste_Drop(QEvent *ev);
    // The list's and the tree's share of the window's event filter; true
    // when the event was used up.
    bool Liste_Ereignis(QObject *obj, QEvent *ev);
    bool Baum_Ereignis(QObject *obj, QEvent *ev);
    bool Sammlung_offen_pruefen();
    // Where the collection dialogs open: the folder used last, else the
    // application data folder.
    QString Dialogstartordner();
    void Splitter_Maus(QEvent *ev);
    void Status(int panel, const QString &text);
    QString Linkdatei_des_Ordners() const;
    void Linkliste_zeigen(bool anpassen);
    // Makes the row the list's current (and only selected) row without
    // telling a screen reader the focus went there, unless the list holds it.
    void Listenzeile_setzen(const QModelIndex &zeile);

    Hauptflaeche *m_flaeche = nullptr;
    Baumdelegat *m_baumdelegat = nullptr;
    cLVHeaderSortIcons m_sortIcons;
    double m_splitterLeft = 3000;    // where the splitter is now
    double m_splitterWunsch = 3000;  // where it was put (narrow windows clamp it)
    bool m_splitterZiehen = false;
    bool m_sortierpfeilAusstehend = false;
    bool m_laedt = false;
    int m_fokusBereich = 1;
    std::array<int, 4> m_normal{{0, 0, 0, 0}};  // Left, Top, Width, Height (twips)
    // The file the records in Linkliste were read from. The store writes only
    // to this file, so a list that belongs to another folder can never
    // overwrite the selected folder's links.
    QString m_linklisteDatei;
    bool m_ladefehler = false;
    // What a drop put in for the next new link (command 1).
    std::unique_ptr<Linkvorgabe> m_linkvorgabe;
    // Selection when the mouse went down on the list, so that a click that
    // begins a drag of several links does not lose them.
    QList<int> m_listenauswahl;
    bool m_listenauswahlAktiv = false;
    QPoint m_ziehStart;
    bool m_ziehBereit = false;
    // When the last drag of links began and latest ended, on the clock of
    // the input events (milliseconds); {0, 0} before the first.
    std::pair<quint64, quint64> m_ziehzeit{0, 0};
    // True for an input event made while that drag was prepared or ran.
    bool waehrend_des_Ziehens(quint64 zeitpunkt) const;
    Ziehvorgang m_ziehen;
    QString m_ziehknoten;     // key of the folder the open-timer is for
    QPoint m_baumZiehStart;
    bool m_baumZiehBereit = false;
    // The mouse went down on the folder that was selected already.
    bool m_klickAufAuswahl = false;
    // The load selects the first link: the status bar keeps the folder's
    // information meanwhile.
    bool m_ersteZeileWaehlen = false;
};
