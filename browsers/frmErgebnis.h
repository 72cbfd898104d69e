#pragma once
#include "browsers/Ergebnismodell.h"
#include "core/Linksuche.h"
#include "mainwindow/cLVHeaderSortIcons.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QMenu;
class QPushButton;
class QTimer;
class QTreeView;

// The one window that lists links found outside the main window: search
// results (modes 1, 2) and dead links (6, 7). The import modes (3, 4, 5) and
// the cache and cookie modes (16, 17) are shaped here already; their lists
// are filled by the readers that come with those commands.
class frmErgebnis : public QDialog
{
    Q_OBJECT
public:
    explicit frmErgebnis(QWidget *parent = nullptr);
    ~frmErgebnis() override;

    // Opens the window in a mode that fills itself: 6 and 7 (dead links of
    // the current folder or of all folders), modal with the main window
    // disabled until it closes.
    // Modes 3 and 4 read the path given (favourites folder, bookmark file).
    static void Zeigen(int Modus, QWidget *eltern = nullptr, const QString &Pfad = {});
    // The search results of the search dialog: mode 1 (current folder) or 2
    // (all folders), modal over `eltern`.
    static void Suche_zeigen(const Suchkriterien &k, int Modus, QWidget *eltern);
    // The window whose list the jobs fill (the one open last), or null.
    static frmErgebnis *Aktiv();

    int Anwendung = 0;      // the mode
    QString fPfad;          // favourites folder (3) or bookmark file (4)
    Suchkriterien Suche;    // what modes 1 and 2 look for

    // Shapes the window for Anwendung: caption, columns, menu, buttons; the
    // list starts empty.
    void Form_Load();
    // Fills the list for Anwendung through the progress window's job.
    void Fuellen();

    // The work behind the jobs.
    void Bereich_suchen_durchsuchen();
    void alle_Bereiche_durchsuchen();
    void ungueltige_Links_ermitteln(int Fall);
    void markierteEinträge_löschen();
    // Mode 3: every shortcut below fPfad (job 6).
    void InetFav();
    // Mode 4: every link of the bookmark file fPfad (job 8).
    void Start_NetscapeB_lesen();
    // Mode 5: the open browser windows (directly, no job).
    void Webbrowser_Fenster_auflisten();
    // Modes 16 and 17: the entries of the cache or cookies folder (jobs 16, 17).
    void Cache_auflisten(bool nurCookies);
    // Modes 3 to 5, OK: the marked rows into the collection (job 7).
    void Eintrag_Hinzufügen();
    // Modes 16 and 17, OK: the marked entries deleted (job 18).
    void markierte_CookiesCache_löschen();
    // Modes 3 to 5: a new target folder for the current row.
    void mZielordner_ändern_Click();

    // Row commands.
    void Zeile_oeffnen();
    void alle_markierten_oeffnen();
    void alles_Markieren();
    void Markieren_umkehren();
    void alle_kopieren();
    void markierte_kopieren();
    void Titel_kopieren();
    void Url_kopieren();
    void Ordner_öffnen();
    void Spalte_geklickt(int spalte);
    void cmdOK_Click();

    QTreeView *lv1 = nullptr;
    Ergebnismodell *modell = nullptr;
    QWidget *picButton = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *CmdAbrechen = nullptr;
    QMenu *mmenue = nullptr;
    QAction *malle_m_öffnen = nullptr;
    QAction *malles_Markieren = nullptr;
    QAction *mInvert_Markieren = nullptr;
    QAction *mt1 = nullptr;
    QMenu *mEinträge_kopieren = nullptr;
    QAction *mallekopieren = nullptr;
    QAction *m_markierteEinträgeKopieren = nullptr;
    QAction *mtkopieren = nullptr;
    QAction *mukopie = nullptr;
    QAction *mt2 = nullptr;
    QAction *mOrdner_öffnen = nullptr;
    QAction *mZielordner_ändern = nullptr;
    QTimer *tmrHeader = nullptr;

    // The selected rows in row order.
    QList<int> markierte_Zeilen() const;

    void done(int r) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Rahmen_anordnen();
    void Menue_zeigen(const QPoint &wo);
    void Spalte_kopieren(int spalte);
    void Liste_fertig(const QString &caption);
    // The address a row opens: column 1 for cache entries, else column 2.
    QString Adresse(int zeile) const;
    static void Jobs_registrieren();

    cLVHeaderSortIcons m_sortIcons;
    int m_sortSpalte = -1;
    Qt::SortOrder m_sortFolge = Qt::AscendingOrder;
    // The main window, disabled while a dead-link window is open.
    QPointer<QWidget> m_gesperrt;
};
