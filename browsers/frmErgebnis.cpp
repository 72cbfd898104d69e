/*
 * Implements the results window: one modal dialog whose list, columns, menu and buttons depend on
 * the mode in Anwendung. Form_Load shapes the window for the mode, and Fuellen then hands the
 * mode's job number to frmladen. The job calls back, through Aktiv(), into one of the filling
 * methods. Each filling method builds Ergebniszeile rows, gives them to the model and calls
 * Liste_fertig. OK, the menu and the keys work on the selected rows, which markierte_Zeilen
 * returns in row order.
 */
#include "browsers/frmErgebnis.h"

#include "core/Drossel.h"
#include "core/LinksDat.h"
#include "core/Linksloeschung.h"
#include "core/Ordneroperationen.h"
#include "core/Sammlung.h"
#include "core/Totlinkfortschritt.h"
#include "core/Totlinkpruefung.h"
#include "mainwindow/Listenhelfer.h"
#include "mainwindow/frmladen.h"
#include "mainwindow/frmmain.h"
#include "platform/Ansage.h"
#include "platform/Bildschirmeinpassung.h"
#include "platform/Meldungen.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A QPointer, so it turns null once the window is destroyed; a job that runs after that finds no
// window and does nothing.
QPointer<frmErgebnis> s_aktiv;

// Line separator for clipboard text and message texts.
const QString CRLF = QStringLiteral("\r\n");

// The button area: 1440 twips are an inch.
constexpr int Knopfbreite = 88;
// The size constants are pixels. Zoll is the gap from OK's left edge to Cancel's left edge at the
// standard button width.
constexpr int Knopfhoehe = 26;
constexpr int Zoll = 96;

// Places OK and Cancel in the button area: side by side, an inch apart, or
// OK alone an inch in. A font larger than the one these sizes were made for
// (a large system font) makes the buttons, their distance and the area as
// large as their texts need.
void Knoepfe_anordnen(QWidget *flaeche, QPushButton *ok, QPushButton *abbrechen, bool mitAbbrechen)
{
    // A hidden Cancel button still counts here, so OK keeps the same size whether Cancel is shown
    // or not.
    const int breite = qMax(Knopfbreite, qMax(ok->sizeHint().width(), abbrechen->sizeHint().width()));
    const int hoehe = qMax(Knopfhoehe, qMax(ok->sizeHint().height(), abbrechen->sizeHint().height()));
    // The gap grows by what the buttons gained. Example: with OK's text needing 100 px, breite is
    // 100 and zoll is 96 + 12 = 108. The area is then 208 px wide, with OK at 0 and Cancel at 108.
    const int zoll = Zoll + (breite - Knopfbreite);
    flaeche->setFixedSize(zoll + breite, hoehe);
    // Without Cancel, OK takes Cancel's place on the right. Cancel is still placed there, but
    // Form_Load hides it.
    ok->setGeometry(mitAbbrechen ? 0 : zoll, 0, breite, hoehe);
    abbrechen->setGeometry(zoll, 0, breite, hoehe);
}

// A folder path too long for its column is shortened in its middle: the
// folder's own name at its end stays in sight, so hits in deep folders can
// be told apart.
class Pfadspalte : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only the elide mode changes; everything else comes from the base delegate.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideMiddle;
    }
};

// Empty when there is no main window or it has no path; callers treat empty as "nothing to
// search".
QString Datenordner_des_Hauptfensters()
{
    frmmain *f = frmmain::Instanz();
    return f && !f->Pfad().isEmpty() ? Datenordner(f->Pfad()) : QString();
}

// A link's image: its own when it has one, else the default link image.
int Linkbild(const Linkeintrag &e, QHash<QString, int> &schon)
{
    // Index 2 of the default icons is the default link image.
    const Sammlungszustand &s = Sammlung();
    if (e.Symbol == 0 || e.Symbolname.isEmpty())
        return s.Standard_Icons[2];
    // The cache key is upper-cased, so names that differ only in case share one loaded icon.
    const QString schluessel = e.Symbolname.toUpper();
    auto it = schon.constFind(schluessel);
    if (it != schon.constEnd())
        return *it;
    // Icon_laden gets local copies of the record's index and name, and the value left in index
    // afterwards is cached and returned. Each distinct name is loaded once per call of the caller.
    qint16 index = e.Symbol;
    QString name = e.Symbolname;
    Icon_laden(index, name, s.Standard_Icons[2], s.Standard_Icon_Namen[2]);
    schon.insert(schluessel, index);
    return index;
}

}  // namespace

frmErgebnis::frmErgebnis(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmErgebnis"));
    resize(720, 460);
    // Screen fitting is handled when the window is shown, so the 720x460 start size can shrink on
    // small screens.
    Bildschirm::beim_Zeigen_einpassen(this);

    lv1 = new QTreeView(this);
    lv1->setObjectName(QStringLiteral("lv1"));
    lv1->setRootIsDecorated(false);
    lv1->setUniformRowHeights(true);
    lv1->setAllColumnsShowFocus(true);
    lv1->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv1->setContextMenuPolicy(Qt::CustomContextMenu);
    lv1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model is owned by the dialog; the view only displays it.
    modell = new Ergebnismodell(this);
    lv1->setModel(modell);
    m_sortIcons.setListview(lv1);
    lv1->header()->setSectionsClickable(true);
    // The sort state is shown by m_sortIcons rather than by Qt's indicator. Spalte_geklickt keeps
    // it up to date.
    lv1->header()->setSortIndicatorShown(false);
    // The filter gets the list's keys before the view handles them; see eventFilter.
    lv1->installEventFilter(this);
    connect(lv1->header(), &QHeaderView::sectionClicked, this, [this](int s) { Spalte_geklickt(s); });
    connect(lv1, &QAbstractItemView::doubleClicked, this, [this] { Zeile_oeffnen(); });
    connect(lv1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { Menue_zeigen(lv1->viewport()->mapToGlobal(p)); });

    picButton = new QWidget(this);
    picButton->setObjectName(QStringLiteral("picButton"));
    picButton->setAccessibleName(QStringLiteral("Schaltflächen"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), picButton);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAccessibleName(QStringLiteral("OK"));
    // No auto-default, so Enter in the list reaches eventFilter and opens a row instead of
    // pressing OK.
    cmdOK->setAutoDefault(false);
    CmdAbrechen = new QPushButton(QStringLiteral("&Abbrechen"), picButton);
    CmdAbrechen->setObjectName(QStringLiteral("CmdAbrechen"));
    CmdAbrechen->setAccessibleName(QStringLiteral("Abbrechen"));
    CmdAbrechen->setAutoDefault(false);
    // Laid out with Cancel here; Form_Load lays the buttons out again once the mode is known.
    Knoepfe_anordnen(picButton, cmdOK, CmdAbrechen, true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(CmdAbrechen, &QPushButton::clicked, this, [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lv1, 1);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(picButton);
    layout->addLayout(unten);

    mmenue = new QMenu(QStringLiteral("MenüSuche"), this);
    mmenue->setObjectName(QStringLiteral("mmenue"));
    // Adds an action with an object name and connects its trigger. The action is returned so the
    // member pointer can later show or hide it.
    const auto eintrag = [this](QMenu *m, const QString &caption, const char *name, auto handler) {
        QAction *a = m->addAction(caption);
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    const auto trenner = [](QMenu *m, const char *name) {
        QAction *a = m->addSeparator();
        a->setObjectName(QString::fromUtf8(name));
        return a;
    };
    // This action and the copy submenu are not in Form_Load's hide list, so they show in every
    // mode.
    malle_m_öffnen = eintrag(mmenue, QStringLiteral("alle markierten Links öffnen"), "malle_m_öffnen",
                             [this] { alle_markierten_oeffnen(); });
    malles_Markieren = eintrag(mmenue, QStringLiteral("alles Markieren"), "malles_Markieren",
                               [this] { alles_Markieren(); });
    mInvert_Markieren = eintrag(mmenue, QStringLiteral("Markieren umkehren"), "mInvert_Markieren",
                                [this] { Markieren_umkehren(); });
    mt1 = trenner(mmenue, "mt1");
    mEinträge_kopieren = mmenue->addMenu(QStringLiteral("Einträge kopieren"));
    mEinträge_kopieren->setObjectName(QStringLiteral("mEinträge_kopieren"));
    mEinträge_kopieren->menuAction()->setObjectName(QStringLiteral("mEinträge_kopieren"));
    mallekopieren = eintrag(mEinträge_kopieren, QStringLiteral("alle"), "mallekopieren",
                            [this] { alle_kopieren(); });
    m_markierteEinträgeKopieren = eintrag(mEinträge_kopieren, QStringLiteral("nur markierte"),
                                          "m_markierteEinträgeKopieren", [this] { markierte_kopieren(); });
    mtkopieren = eintrag(mmenue, QStringLiteral("Titel kopieren"), "mtkopieren", [this] { Titel_kopieren(); });
    mukopie = eintrag(mmenue, QStringLiteral("Url kopieren"), "mukopie", [this] { Url_kopieren(); });
    mt2 = trenner(mmenue, "mt2");
    mOrdner_öffnen = eintrag(mmenue, QStringLiteral("Ordner_öffnen"), "mOrdner_öffnen",
                             [this] { Ordner_öffnen(); });
    mZielordner_ändern = eintrag(mmenue, QStringLiteral("Zielordner ändern"), "mZielordner_ändern",
                                 [this] { mZielordner_ändern_Click(); });

    // The timer only stops itself when it fires; nothing in this file starts it.
    tmrHeader = new QTimer(this);
    tmrHeader->setObjectName(QStringLiteral("tmrHeader"));
    tmrHeader->setInterval(10000);
    connect(tmrHeader, &QTimer::timeout, tmrHeader, &QTimer::stop);

    // The window has no name of its own: a screen reader reads its caption,
    // which says what is listed, how far a check has come and how many rows
    // there are. The list is named the same, and each change is announced.
    connect(this, &QWidget::windowTitleChanged, lv1, &QWidget::setAccessibleName);
    Ansage::Titel_ansagen(this);

    // Registered before s_aktiv is set. The jobs look the window up at run time, so the order does
    // not matter to them.
    Jobs_registrieren();
    // The newest window becomes the one the jobs fill.
    s_aktiv = this;
}

frmErgebnis::~frmErgebnis()
{
    // Re-enables the main window if the dialog is destroyed without going through done().
    if (m_gesperrt)
        m_gesperrt->setEnabled(true);
}

frmErgebnis *frmErgebnis::Aktiv()
{
    return s_aktiv;
}

void frmErgebnis::Jobs_registrieren()
{
    // Function-static: the job numbers are bound once per process, however many windows are
    // created.
    static bool registriert = false;
    if (registriert)
        return;
    registriert = true;
    // Wraps each job so that it runs against whichever window Aktiv() returns when the job fires,
    // and is skipped when there is none.
    const auto mit = [](auto arbeit) {
        return [arbeit] {
            if (frmErgebnis *f = Aktiv())
                arbeit(f);
        };
    };
    frmladen::Job_registrieren(3, mit([](frmErgebnis *f) { f->Bereich_suchen_durchsuchen(); }));
    frmladen::Job_registrieren(4, mit([](frmErgebnis *f) { f->alle_Bereiche_durchsuchen(); }));
    // Job 10 checks the current folder (Fall 1) and job 11 checks all folders (Fall 2).
    frmladen::Job_registrieren(10, mit([](frmErgebnis *f) { f->ungueltige_Links_ermitteln(1); }));
    frmladen::Job_registrieren(11, mit([](frmErgebnis *f) { f->ungueltige_Links_ermitteln(2); }));
    frmladen::Job_registrieren(12, mit([](frmErgebnis *f) { f->markierteEinträge_löschen(); }));
    frmladen::Job_registrieren(6, mit([](frmErgebnis *f) { f->InetFav(); }));
    frmladen::Job_registrieren(7, mit([](frmErgebnis *f) { f->Eintrag_Hinzufügen(); }));
    frmladen::Job_registrieren(8, mit([](frmErgebnis *f) { f->Start_NetscapeB_lesen(); }));
    frmladen::Job_registrieren(16, mit([](frmErgebnis *f) { f->Cache_auflisten(false); }));
    frmladen::Job_registrieren(17, mit([](frmErgebnis *f) { f->Cache_auflisten(true); }));
    frmladen::Job_registrieren(18, mit([](frmErgebnis *f) { f->markierte_CookiesCache_löschen(); }));
}

// ------------------------------------------------------------------ showing

void frmErgebnis::Zeigen(int Modus, QWidget *, const QString &Pfad)
{
    // Nothing opens without a main window that has a path, because every mode reads its data or
    // folders.
    frmmain *haupt = frmmain::Instanz();
    if (!haupt || haupt->Pfad().isEmpty())
        return;
    // A window of its own, not a child of the main window: disabling the
    // main window would disable its children too.
    frmErgebnis f(nullptr);
    // Application-modal, because with no parent window-modal would block nothing.
    f.setWindowModality(Qt::ApplicationModal);
    f.Anwendung = Modus;
    f.fPfad = Pfad;
    f.Form_Load();
    // Forces a native window, so windowHandle() below is not null and the dialog can be made
    // transient for the main window.
    f.winId();
    if (QWindow *w = f.windowHandle())
        w->setTransientParent(haupt->windowHandle());
    // Only the dead-link modes lock the main window. done() or the destructor unlock it.
    if (Modus == 6 || Modus == 7) {
        f.m_gesperrt = haupt;
        haupt->setEnabled(false);
    }
    // Queued, so Fuellen runs inside exec's event loop after the window is on screen. The user
    // sees the empty list and its caption while the job works.
    QTimer::singleShot(0, &f, [&f] { f.Fuellen(); });
    f.exec();
}

void frmErgebnis::Suche_zeigen(const Suchkriterien &k, int Modus, QWidget *eltern)
{
    // Unlike Zeigen, this gives the dialog a parent and does not lock the main window.
    frmErgebnis f(eltern);
    f.Anwendung = Modus;
    f.Suche = k;
    f.Form_Load();
    QTimer::singleShot(0, &f, [&f] { f.Fuellen(); });
    f.exec();
}

void frmErgebnis::Form_Load()
{
    s_aktiv = this;
    // Re-enabled on every load, because an earlier empty dead-link result switches OK off.
    cmdOK->setEnabled(true);
    modell->leeren();
    m_sortSpalte = -1;
    m_sortFolge = Qt::AscendingOrder;
    m_sortIcons.SetHeaderIcons(-1, 0);
    // Single selection while the list fills; Liste_fertig switches to extended selection.
    lv1->setSelectionMode(QAbstractItemView::SingleSelection);

    const int m = Anwendung;
    // Every optional action is hidden first, and then the mode shows its own set. A mode not
    // listed below (for example 0) keeps only the always-visible entries.
    for (QAction *a : {malles_Markieren, mInvert_Markieren, mt1, mtkopieren, mukopie, mt2,
                       mOrdner_öffnen, mZielordner_ändern})
        a->setVisible(false);
    const auto zeigen = [](std::initializer_list<QAction *> l) {
        for (QAction *a : l)
            a->setVisible(true);
    };
    mtkopieren->setText(QStringLiteral("Titel kopieren"));
    // Only the search modes 1 and 2 have no Cancel; there OK just closes.
    bool abbrechen = true;
    if (m == 1 || m == 2) {
        zeigen({mtkopieren, mukopie, mt2, mOrdner_öffnen});
        abbrechen = false;
    } else if (m >= 3 && m <= 5) {
        zeigen({malles_Markieren, mInvert_Markieren, mt1, mtkopieren, mukopie, mt2, mZielordner_ändern});
    } else if (m == 6 || m == 7) {
        zeigen({malles_Markieren, mInvert_Markieren, mt1, mtkopieren, mukopie});
    } else if (m == 16 || m == 17) {
        zeigen({malles_Markieren, mInvert_Markieren, mt1, mtkopieren});
        mtkopieren->setText(QStringLiteral("Eintrag kopieren"));
    }
    CmdAbrechen->setVisible(abbrechen);
    Knoepfe_anordnen(picButton, cmdOK, CmdAbrechen, abbrechen);

    QStringList koepfe;
    QString caption;
    // An empty size removes row icons; only the search modes set a 16x16 icon size.
    lv1->setIconSize(QSize());
    if (m < 16) {
        koepfe << QStringLiteral("Titel") << QStringLiteral("Url");
        if (m == 1 || m == 2) {
            koepfe << QStringLiteral("Ordner");
            caption = QStringLiteral("Ergebnis Liste");
            lv1->setIconSize(QSize(16, 16));
        } else if (m >= 3 && m <= 5) {
            koepfe << QStringLiteral("Zielordner");
            caption = m == 3   ? QStringLiteral("Internet Explorer Favoriten")
                      : m == 4 ? QStringLiteral("Links")
                               : QStringLiteral("Alle öffenen Webbrowser Fenster");
        } else if (m == 6 || m == 7) {
            // The reason goes in a column of its own after the three the
            // copies take.
            koepfe << QStringLiteral("Ordner") << QStringLiteral("Grund");
            caption = QStringLiteral("ungültige Links");
        }
    } else {
        koepfe << QStringLiteral("Eintrag") << QStringLiteral("lezter Zugriff")
               << QStringLiteral("lezte Änderung");
        caption = m == 16 ? QStringLiteral("Internet-Explorer Cache") : QStringLiteral("Internet-Explorer Cookies");
    }
    modell->Koepfe_setzen(koepfe);
    // The third column holds a folder path ("Ordner", "Zielordner") in
    // every mode but the cache and cookie lists.
    auto *pfadspalte = lv1->findChild<QStyledItemDelegate *>(QStringLiteral("Pfadspalte"));
    if (!pfadspalte) {
        pfadspalte = new Pfadspalte(lv1);
        pfadspalte->setObjectName(QStringLiteral("Pfadspalte"));
    }
    // The cache and cookie modes have a date in column 2, so they get the view's default delegate
    // back.
    lv1->setItemDelegateForColumn(2, m < 16 ? pfadspalte : nullptr);
    setWindowTitle(caption);
}

void frmErgebnis::Fuellen()
{
    // Maps a mode to its registered job. Example: mode 7 gives job 11, which calls
    // ungueltige_Links_ermitteln(2).
    int job = 0;
    switch (Anwendung) {
    case 1: job = 3; break;
    case 2: job = 4; break;
    case 3: job = 6; break;
    case 4: job = 8; break;
    case 5:
        // Mode 5 lists the open browser windows directly, without the progress window.
        s_aktiv = this;
        Webbrowser_Fenster_auflisten();
        return;
    case 6: job = 10; break;
    case 7: job = 11; break;
    case 16: job = 16; break;
    case 17: job = 17; break;
    // An unknown mode leaves the list empty.
    default: return;
    }
    // Set again just before the job runs, so the job's Aktiv() lookup finds this window even if
    // another was created in between.
    s_aktiv = this;
    frmladen::Ausfuehren(job, this);
}

void frmErgebnis::done(int r)
{
    if (m_gesperrt) {
        // The pointer is cleared, so the destructor does not enable the main window a second time.
        m_gesperrt->setEnabled(true);
        m_gesperrt = nullptr;
    }
    // The rows are released on close, before exec returns.
    modell->leeren();
    QDialog::done(r);
}

// ------------------------------------------------------------------ filling

void frmErgebnis::Liste_fertig(const QString &caption)
{
    setWindowTitle(caption);
    // Several rows can be marked only once the list is complete.
    lv1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (modell->anzahl() > 0) {
        // Fitting reads every row: with many rows the first screenful says
        // enough about the widths.
        if (modell->anzahl() <= 2000) {
            lvSpalten_anpassen(lv1, 2);
        } else {
            for (int s = 0; s < modell->columnCount(); ++s)
                lv1->resizeColumnToContents(s);
            lvSpaltenbreiten_begrenzen(lv1);
        }
        // The first row becomes current and selected, so Enter and the menu have a target right
        // away.
        lv1->setCurrentIndex(modell->index(0, 0));
        lv1->selectionModel()->select(modell->index(0, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void frmErgebnis::Bereich_suchen_durchsuchen()
{
    // The window is disabled during the search so no command acts on a half-built list.
    setEnabled(false);
    QList<Ergebniszeile> zeilen;
    if (frmmain *f = frmmain::Instanz()) {
        const QString ordner = f->aktueller_Ordner();
        const QString text = Anzeigepfad(Datenordner_des_Hauptfensters(), ordner);
        const Sammlungszustand &s = Sammlung();
        // Links_suchen_in returns indices into the main list; each one becomes the row's record
        // number, used later to find the record again.
        for (int r : Links_suchen_in(f->Linkliste, Suche)) {
            Ergebniszeile z;
            z.ordner = ordner;
            z.datensatz = r;
            z.eintrag = f->Linkliste.at(r);
            z.ordnertext = text;
            // The main list has resolved its records' images already.
            z.bild = z.eintrag.Symbol == 0 ? s.Standard_Icons[2] : z.eintrag.Symbol;
            zeilen << std::move(z);
        }
    }
    modell->Zeilen_setzen(std::move(zeilen));
    setEnabled(true);
    Liste_fertig(QStringLiteral("Ergebnis Liste [gefundene Einträge: %1]").arg(modell->anzahl()));
}

void frmErgebnis::alle_Bereiche_durchsuchen()
{
    setEnabled(false);
    QList<Ergebniszeile> zeilen;
    const QString daten = Datenordner_des_Hauptfensters();
    if (!daten.isEmpty()) {
        // Searches every folder under the data folder in tree order, so the results follow the
        // tree.
        const QList<Linktreffer> treffer = Links_suchen(Ordner_in_Baumreihenfolge(daten), Suche);
        zeilen.reserve(treffer.size());
        QHash<QString, int> bilder;
        QString letzterOrdner, letzterText;
        for (const Linktreffer &t : treffer) {
            // The display path is computed only when a hit's folder differs from the previous
            // hit's folder.
            if (t.ordner != letzterOrdner) {
                letzterOrdner = t.ordner;
                letzterText = Anzeigepfad(daten, t.ordner);
            }
            Ergebniszeile z;
            z.ordner = t.ordner;
            z.datensatz = t.datensatz;
            z.eintrag = t.eintrag;
            z.ordnertext = letzterText;
            z.bild = Linkbild(t.eintrag, bilder);
            zeilen << std::move(z);
        }
    }
    modell->Zeilen_setzen(std::move(zeilen));
    setEnabled(true);
    Liste_fertig(QStringLiteral("Ergebnis Liste [gefundene Einträge: %1]").arg(modell->anzahl()));
}

void frmErgebnis::ungueltige_Links_ermitteln(int Fall)
{
    // Keeps the caption Form_Load set ("ungültige Links"), so the progress and result suffixes are
    // always added to the same base.
    const QString basis = windowTitle();
    frmmain *f = frmmain::Instanz();
    const QString daten = Datenordner_des_Hauptfensters();
    // Every record with where it is filed.
    QList<Ergebniszeile> kandidaten;
    QStringList ungelesen;  // folders whose links could not be read
    // Counts per folder and in total how many addresses are checked. Each folder's addresses are
    // added before the check starts.
    Totlinkfortschritt stand;
    if (f && !daten.isEmpty()) {
        const auto aufnehmen = [&](const QString &ordner, const Linkliste_t &liste) {
            const QString text = Anzeigepfad(daten, ordner);
            QStringList adressen;
            for (const Linkeintrag &l : liste)
                adressen << l.Url;
            stand.Ordner_hinzufuegen(adressen);
            for (int i = 0; i < liste.size(); ++i) {
                Ergebniszeile z;
                z.ordner = ordner;
                z.datensatz = i;
                z.eintrag = liste.at(i);
                z.ordnertext = text;
                kandidaten << std::move(z);
            }
        };
        if (Fall == 1) {
            // Fall 1 uses the main window's list in memory, so unsaved changes are checked too.
            aufnehmen(f->aktueller_Ordner(), f->Linkliste);
        } else {
            for (const QString &ordner : Ordner_in_Baumreihenfolge(daten)) {
                Linkliste_t liste;
                // Fall 2 reads each folder's file from disk. A folder that cannot be read is
                // listed and skipped, and the check goes on with the rest.
                if (LinksDat::lesen(LinksDat::Datei_zu_Ordner(ordner), liste))
                    aufnehmen(ordner, liste);
                else
                    ungelesen << Anzeigepfad(daten, ordner);
            }
        }
    }

    QStringList adressen;
    QSet<QString> schon;
    // Each address is checked once even when several folders hold it. Example: one URL filed in
    // three folders gives one check, but three rows if it is dead.
    for (const Ergebniszeile &z : kandidaten)
        if (!schon.contains(z.eintrag.Url)) {
            schon.insert(z.eintrag.Url);
            adressen << z.eintrag.Url;
        }

    // The caption and the progress window count entries whose check is
    // over, whatever order the answers come in; a few times a second, so a
    // screen reader is not flooded with thousands of changes.
    Drossel zeigen(250, [&] {
        if (Fall == 1)
            setWindowTitle(basis
                           + QStringLiteral(" [prüfe Eintrag %1 von %2]").arg(stand.geprueft()).arg(stand.gesamt()));
        else
            setWindowTitle(basis + QStringLiteral(" [prüfe Ordner: %1 von %2 Eintrag: %3]")
                                       .arg(stand.Ordner())
                                       .arg(stand.Ordneranzahl())
                                       .arg(stand.geprueft_im_Ordner()));
        frmladen::Instanz().Fortschritt_zeigen(
            QStringLiteral("%1 von %2 Einträgen geprüft").arg(stand.geprueft()).arg(stand.gesamt()));
    });
    // The caption is set once before the first answer arrives.
    zeigen.anstossen();
    // Cancelling in the progress window stops the check. Each batch of finished addresses updates
    // the count and asks for a throttled refresh.
    const Totlinkergebnis e = Totlinks_pruefen(
        adressen, {}, [] { return frmladen::Instanz().Abbruch; }, {},
        [&](const QStringList &fertig) {
            stand.erledigt(fertig);
            zeigen.anstossen();
        });
    // The final count is shown without waiting for the throttle interval.
    zeigen.jetzt();

    // A link whose server did not answer stays listed even when no server
    // answered: the user sees what was found and decides.
    QList<Ergebniszeile> zeilen;
    // Rows are moved out of kandidaten, which is not used after this loop.
    for (Ergebniszeile &z : kandidaten) {
        auto it = e.tot.constFind(z.eintrag.Url);
        if (it == e.tot.constEnd())
            continue;
        // The reason comes from the check result and fills the extra "Grund" column.
        z.grund = *it;
        zeilen << std::move(z);
    }
    modell->Zeilen_setzen(std::move(zeilen));

    QString caption = basis + QStringLiteral(" [Einträge: %1]").arg(modell->anzahl());
    if (e.uebersprungen > 0)
        caption += QStringLiteral(" [nicht geprüft (weder http noch https): %1]").arg(e.uebersprungen);
    if (e.abgebrochen)
        caption += QStringLiteral(" [abgebrochen]");
    // With nothing to list, OK is switched off, since in these modes it only deletes marked rows.
    if (modell->anzahl() == 0) {
        setWindowTitle(caption);
        cmdOK->setEnabled(false);
    } else {
        Liste_fertig(caption);
        // Links that may only seem dead are not marked for deleting.
        if (e.keine_Antwort)
            lv1->selectionModel()->clearSelection();
    }

    QStringList teile;
    // The warning is given only when there is a list for it to explain.
    if (e.keine_Antwort && modell->anzahl() > 0)
        teile << QStringLiteral("Keiner der Server hat geantwortet. Vielleicht besteht gerade keine "
                                "Verbindung zum Internet; dann sehen die aufgeführten Links nur deshalb "
                                "ungültig aus.")
                     + CRLF + QStringLiteral("Sie sind darum nicht markiert.");
    if (!ungelesen.isEmpty())
        teile << (ungelesen.size() == 1 ? QStringLiteral("Die Links dieses Ordners konnten nicht gelesen "
                                                         "werden und wurden nicht geprüft:")
                                        : QStringLiteral("Die Links dieser Ordner konnten nicht gelesen "
                                                         "werden und wurden nicht geprüft:"))
                     + CRLF + ungelesen.join(CRLF);
    if (!teile.isEmpty()) {
        const QString text = teile.join(CRLF + CRLF);
        const QPointer<QWidget> fenster = this;
        // Deferred until the progress window has closed. If this window is gone by then, the
        // QPointer is null and the message has no parent.
        frmladen::Nach_dem_Schliessen(
            [text, fenster] { Meldung(text, 48, QStringLiteral("ungültige Links"), fenster.data()); });
    }
}

void frmErgebnis::markierteEinträge_löschen()
{
    QList<Loeschauftrag> auftraege;
    // The rows are in ascending order. Each order carries folder, record number, title and URL, so
    // Links_loeschen can check the record before deleting it.
    for (int i : markierte_Zeilen()) {
        const Ergebniszeile &z = modell->zeile(i);
        Loeschauftrag a;
        a.ordner = z.ordner;
        a.datensatz = z.datensatz;
        a.titel = z.eintrag.Titel;
        a.url = z.eintrag.Url;
        a.ganz = true;
        a.eintrag = z.eintrag;
        auftraege << a;
    }
    if (auftraege.isEmpty())
        return;
    const Loeschbericht b = Links_loeschen(auftraege);
    // The main list is reloaded, because deleted records may be in the folder it shows.
    if (frmmain *f = frmmain::Instanz())
        f->lvLaden();
    QString text;
    if (!b.nicht_gefunden.isEmpty())
        text += QStringLiteral("Diese Links waren nicht mehr da und wurden nicht gelöscht:") + CRLF
                + b.nicht_gefunden.join(CRLF);
    if (!b.fehler.isEmpty()) {
        // A blank line between the two reports when both occur.
        if (!text.isEmpty())
            text += CRLF + CRLF;
        text += QStringLiteral("Nicht alle Links konnten gelöscht werden:") + CRLF + b.fehler.join(CRLF);
    }
    if (!text.isEmpty()) {
        const QPointer<QWidget> fenster = this;
        frmladen::Nach_dem_Schliessen(
            [text, fenster] { Meldung(text, 48, QStringLiteral("Links löschen"), fenster.data()); });
    }
}

// ---------------------------------------------------------------- commands

QList<int> frmErgebnis::markierte_Zeilen() const
{
    QList<int> r;
    for (const QModelIndex &i : lv1->selectionModel()->selectedRows())
        r << i.row();
    // selectedRows() follows the order of selection, not row order; sorting makes opening, copying
    // and deleting go top to bottom.
    std::sort(r.begin(), r.end());
    return r;
}

QString frmErgebnis::Adresse(int zeile) const
{
    // The cache modes hold the address in the entry column; all others hold it in the Url column.
    return modell->text(zeile, Anwendung >= 16 ? 0 : 1);
}

void frmErgebnis::Zeile_oeffnen()
{
    QModelIndex i = lv1->currentIndex();
    // The current row is used only if it is selected. Otherwise the first selected row is used,
    // and with no selection nothing opens.
    if (!i.isValid() || !lv1->selectionModel()->isRowSelected(i.row(), {})) {
        const QList<int> m = markierte_Zeilen();
        if (m.isEmpty())
            return;
        i = modell->index(m.first(), 0);
    }
    if (frmmain *f = frmmain::Instanz())
        f->Url_öffnen(Adresse(i.row()), QStringLiteral("Vorgabe"));
}

void frmErgebnis::alle_markierten_oeffnen()
{
    frmmain *f = frmmain::Instanz();
    if (!f)
        return;
    // Opens every marked row, in row order, with the same target as a double click.
    for (int i : markierte_Zeilen())
        f->Url_öffnen(Adresse(i), QStringLiteral("Vorgabe"));
}

void frmErgebnis::alles_Markieren()
{
    lv1->selectAll();
}

void frmErgebnis::Markieren_umkehren()
{
    const int n = modell->anzahl();
    if (n == 0)
        return;
    // The range spans every row and column; toggling it by rows inverts each row's state.
    const QItemSelection alles(modell->index(0, 0), modell->index(n - 1, modell->columnCount() - 1));
    lv1->selectionModel()->select(alles, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void frmErgebnis::alle_kopieren()
{
    // These two calls differ only in their last argument: false copies every row, true only the
    // marked ones.
    QApplication::clipboard()->setText(lvAlsText(lv1, true, 1, 0, 1, 3, true, CRLF, QStringLiteral("\t"), false));
}

void frmErgebnis::markierte_kopieren()
{
    QApplication::clipboard()->setText(lvAlsText(lv1, true, 1, 0, 1, 3, true, CRLF, QStringLiteral("\t"), true));
}

void frmErgebnis::Spalte_kopieren(int spalte)
{
    const QList<int> m = markierte_Zeilen();
    if (m.isEmpty())
        return;
    QStringList texte;
    for (int i : m)
        texte << modell->text(i, spalte);
    // The clipboard is cleared first; with no marked rows the method returns earlier and leaves
    // the clipboard alone.
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(texte.join(CRLF));
}

void frmErgebnis::Titel_kopieren()
{
    Spalte_kopieren(0);
}

void frmErgebnis::Url_kopieren()
{
    Spalte_kopieren(1);
}

void frmErgebnis::Ordner_öffnen()
{
    frmmain *f = frmmain::Instanz();
    // Unlike Zeile_oeffnen, the current row is used even when it is not selected.
    QModelIndex i = lv1->currentIndex();
    if (!i.isValid()) {
        const QList<int> m = markierte_Zeilen();
        if (m.isEmpty())
            return;
        i = modell->index(m.first(), 0);
    }
    if (!f)
        return;
    const Ergebniszeile z = modell->zeile(i.row());
    // Stops if the row has no folder or the main window cannot switch to it.
    if (z.ordner.isEmpty() || !f->Ordner_auswaehlen(z.ordner))
        return;
    const Linkliste_t &liste = f->Linkliste;
    const auto gleich = [&](int r) {
        return liste.at(r).Titel == z.eintrag.Titel && liste.at(r).Url == z.eintrag.Url;
    };
    int treffer = -1;
    // The stored record number is trusted only if the record there still has the same title and
    // URL. Otherwise the first record with both is searched for, for example after records before
    // it were deleted.
    if (z.datensatz >= 0 && z.datensatz < liste.size() && gleich(z.datensatz))
        treffer = z.datensatz;
    for (int r = 0; treffer < 0 && r < liste.size(); ++r)
        if (gleich(r))
            treffer = r;
    // A record gone meanwhile: the folder shows, with nothing selected.
    f->Datensatz_auswaehlen(treffer);
    if (treffer < 0)
        return;
    // Called only after a record has been selected.
    f->lvInfo();
}

void frmErgebnis::Spalte_geklickt(int spalte)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Clicking the same column again reverses the order; a new column starts ascending.
    if (spalte == m_sortSpalte) {
        m_sortFolge = m_sortFolge == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        m_sortSpalte = spalte;
        m_sortFolge = Qt::AscendingOrder;
    }
    // In the cache and cookie modes, columns 1 and 2 hold dates and are sorted as kind 2; every
    // other column is sorted as kind 1.
    const int art = (Anwendung >= 16 && spalte > 0) ? 2 : 1;
    modell->sortieren(spalte, m_sortFolge, art);
    m_sortIcons.SetHeaderIcons(spalte, m_sortFolge == Qt::AscendingOrder ? 0 : 1);
    QApplication::restoreOverrideCursor();
}

void frmErgebnis::cmdOK_Click()
{
    // With an empty list, or in the search modes, OK only closes.
    if (modell->anzahl() == 0 || Anwendung == 1 || Anwendung == 2) {
        accept();
        return;
    }
    if (Anwendung >= 3 && Anwendung <= 5) {
        // The import, then the icons and the tree read again, and the
        // folder that was shown shown again (now with what came in).
        frmmain *haupt = frmmain::Instanz();
        // The current folder is remembered before the jobs run, so it can be shown again after the
        // tree is reread.
        const QString ordner = haupt ? haupt->aktueller_Ordner() : QString();
        frmladen::Ausfuehren(7, this);
        frmladen::Ausfuehren(2, this);
        frmladen::Ausfuehren(1, this);
        if (haupt && !ordner.isEmpty())
            haupt->Ordner_auswaehlen(ordner);
        accept();
        return;
    }
    if (Anwendung == 16 || Anwendung == 17) {
        if (markierte_Zeilen().isEmpty())
            return;
        // OK is off while the question is open, so a second click cannot start a second delete.
        cmdOK->setEnabled(false);
        const int a = Meldung(QStringLiteral("Sollen wirklich alle markierten") + CRLF
                                  + QStringLiteral("Einträge gelöscht werden?"),
                              4 + 32, QStringLiteral("Wirklich löschen?"), this);
        cmdOK->setEnabled(true);
        // Any answer but yes keeps the window open with its selection.
        if (a != Antwort::Ja)
            return;
        frmladen::Ausfuehren(18, this);
        accept();
        return;
    }
    // With nothing marked, OK does nothing in the delete modes, and the window stays open.
    if (Anwendung == 6 || Anwendung == 7) {
        if (markierte_Zeilen().isEmpty())
            return;
        cmdOK->setEnabled(false);
        const int a = Meldung(QStringLiteral("Sollen wirklich alle markierten") + CRLF
                                  + QStringLiteral("Links gelöscht werden?"),
                              4 + 32, QStringLiteral("Wirklich löschen?"), this);
        cmdOK->setEnabled(true);
        if (a != Antwort::Ja)
            return;
        frmladen::Ausfuehren(12, this);
        accept();
    }
}

// ------------------------------------------------------------ keys, menu

void frmErgebnis::Menue_zeigen(const QPoint &wo)
{
    // No menu on an empty list, since every entry works on rows.
    if (modell->anzahl() == 0)
        return;
    mmenue->popup(wo);
}

bool frmErgebnis::eventFilter(QObject *o, QEvent *e)
{
    if (o == lv1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Checked only for A and C; the other keys act with or without modifiers.
        const bool strg = k->modifiers() & Qt::ControlModifier;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Returning true keeps the key from the view and from the dialog's default-button
            // handling.
            Zeile_oeffnen();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Delete:
            // Delete is consumed without an action.
            return true;
        case Qt::Key_Menu:
            // The menu key opens the menu at the centre of the current row rather than at the
            // mouse.
            Menue_zeigen(lv1->viewport()->mapToGlobal(lv1->visualRect(lv1->currentIndex()).center()));
            return true;
        case Qt::Key_A:
            // Every list of the window, as the main list does.
            if (strg) {
                alles_Markieren();
                return true;
            }
            break;
        case Qt::Key_C:
            if (strg) {
                // Ctrl+C copies the marked rows' column 1 in every mode, as the "Url kopieren"
                // entry does.
                Url_kopieren();
                return true;
            }
            break;
        default:
            break;
        }
    }
    // All other keys and events go on to the base handling.
    return QDialog::eventFilter(o, e);
}
