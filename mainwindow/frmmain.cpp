#include "mainwindow/frmmain.h"

#include "core/Betriebssystem.h"
#include "core/Dateioperationen.h"
#include "core/Druckeinstellungen.h"
#include "core/IniDatei.h"
#include "core/LinksDat.h"
#include "core/Nachschlagen.h"
#include "core/Ordnerlistung.h"
#include "core/Sammlung.h"
#include "mainwindow/Baumbreite.h"
#include "mainwindow/Baumdelegat.h"
#include "mainwindow/Baumhelfer.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Listenhelfer.h"
#include "mainwindow/Statusbreiten.h"
#include "mainwindow/Statusfeld.h"
#include "mainwindow/Fensterintern.h"
#include "mainwindow/frmladen.h"
#include "platform/Ansage.h"
#include "platform/Bildschirmeinpassung.h"
#include "platform/Fensterliste.h"
#include "platform/Meldungen.h"
#include "platform/Twips.h"
#include "platform/basis/Starter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QSaveFile>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>
#include <vector>

namespace {

QPointer<frmmain> &GlobaleInstanz()
{
    static QPointer<frmmain> instanz;
    return instanz;
}

}  // namespace

using namespace Fensterintern;

namespace {
// Version of the stored toolbar arrangement.
constexpr int Symbolleistenstand = 1;
}  // namespace

// The area below the toolbar: the two panes, their titles with a colour
// gradient behind them, and the splitter.
class Hauptflaeche : public QWidget
{
public:
    explicit Hauptflaeche(frmmain *f) : QWidget(f), m_f(f) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        for (QLabel *titel : m_f->lblTitle)
            if (titel && titel->isVisible())
                Farbverlauf_zeichnen(p, titel->geometry());
    }
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        m_f->Flaechen_anordnen();
    }

private:
    // Green rises from about 1 to 150 across the title, red 60, blue 190.
    static void Farbverlauf_zeichnen(QPainter &p, const QRect &r)
    {
        const int breite = qMax(1, r.width());
        for (int k = 0; k < breite; ++k) {
            const int g = ((k + 1) * 149) / breite + 1;
            p.setPen(QColor(60, g, 190));
            p.drawLine(r.left() + k, r.top(), r.left() + k, r.bottom());
        }
    }
    frmmain *m_f;
};

frmmain::frmmain(QWidget *parent) : QMainWindow(parent)
{
    GlobaleInstanz() = this;
    setObjectName(QStringLiteral("frmmain"));
    setWindowTitle(QStringLiteral("Quellmark"));
    // An import shows its progress in the caption.
    Ansage::Titel_ansagen(this);
    setWindowIcon(Standardbilder::Link());
    setAcceptDrops(true);
    Oberflaeche_aufbauen();
    Menues_aufbauen();
    Popups_aufbauen();
    Jobs_registrieren();

    tmrMenübefehl = new QTimer(this);
    tmrMenübefehl->setObjectName(QStringLiteral("tmrMenübefehl"));
    tmrMenübefehl->setInterval(1);
    tmrMenübefehl->setSingleShot(true);
    connect(tmrMenübefehl, &QTimer::timeout, this, [this] { tmrMenübefehl_Timer(); });
    tmröffne_Ordner = new QTimer(this);
    tmröffne_Ordner->setObjectName(QStringLiteral("tmröffne_Ordner"));
    tmröffne_Ordner->setInterval(2000);
    tmröffne_Ordner->setSingleShot(true);
    connect(tmröffne_Ordner, &QTimer::timeout, this, [this] { tmröffne_Ordner_Timer(); });
    tmrOrdnersuchen = new QTimer(this);
    tmrOrdnersuchen->setObjectName(QStringLiteral("tmrOrdnersuchen"));
    tmrOrdnersuchen->setInterval(10);
    tmrOrdnersuchen->setSingleShot(true);
    connect(tmrOrdnersuchen, &QTimer::timeout, this, [this] { tmrOrdnersuchen_Timer(); });
    tmrTastenabfrage = new QTimer(this);
    tmrTastenabfrage->setObjectName(QStringLiteral("tmrTastenabfrage"));
    tmrTastenabfrage->setInterval(100);
    connect(tmrTastenabfrage, &QTimer::timeout, this, [this] { tmrTastenabfrage_Timer(); });
    // Since when each browser window shows its title decides which session
    // files can know its page: watched from the start, also while the
    // hotkey is off, so the open-windows list can answer too.
    tmrFensterwache = new QTimer(this);
    tmrFensterwache->setObjectName(QStringLiteral("tmrFensterwache"));
    tmrFensterwache->setInterval(100);
    connect(tmrFensterwache, &QTimer::timeout, this, [] { Plattform::fensterliste().beobachten(); });
    tmrSeitenwarten = new QTimer(this);
    tmrSeitenwarten->setObjectName(QStringLiteral("tmrSeitenwarten"));
    tmrSeitenwarten->setInterval(250);
    tmrSeitenwarten->setSingleShot(true);
    connect(tmrSeitenwarten, &QTimer::timeout, this, [this] { Seite_erfragen(); });
    // The first size is in twips and grows with the screen's resolution:
    // on a small screen with large fonts it would not fit.
    resize(Twips::zu_Pixel_X(12000), Twips::zu_Pixel_Y(8000));
    Bildschirm::beim_Zeigen_einpassen(this);
}

frmmain::~frmmain()
{
    // The model reads Linkliste, which goes before the widgets do: the list
    // must let go of it first.
    if (lvListView)
        lvListView->setModel(nullptr);
    if (GlobaleInstanz() == this)
        GlobaleInstanz() = nullptr;
}

frmmain *frmmain::Instanz()
{
    return GlobaleInstanz();
}

QString frmmain::Pfad() const
{
    return Sammlung().Pfad;
}

void frmmain::Pfad_setzen(const QString &pfad)
{
    Sammlung().Pfad = pfad;
}

QString frmmain::aktueller_Ordner() const
{
    QTreeWidgetItem *k = tvTreeView ? tvTreeView->currentItem() : nullptr;
    return k ? k->data(0, Knotenrolle::Schluessel).toString() : QString();
}

// ---------------------------------------------------------------- building

void frmmain::Oberflaeche_aufbauen()
{
    m_flaeche = new Hauptflaeche(this);
    m_flaeche->setObjectName(QStringLiteral("Hauptflaeche"));
    setCentralWidget(m_flaeche);

    const QStringList titel{QStringLiteral("Ordner"), QStringLiteral("Links")};
    for (int i = 0; i < 2; ++i) {
        auto *l = new QLabel(titel[i], m_flaeche);
        l->setObjectName(QStringLiteral("lblTitle%1").arg(i));
        l->setAccessibleName(titel[i]);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
        l->setIndent(6);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        lblTitle[i] = l;
    }

    tvTreeView = new QTreeWidget(m_flaeche);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setAccessibleName(QStringLiteral("Ordner"));
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setColumnCount(1);
    // Hidden or not, the header is still in the tree's accessible table: a
    // screen reader reads its label, which would otherwise be Qt's "1".
    tvTreeView->setHeaderLabels({QStringLiteral("Ordner")});
    tvTreeView->setUniformRowHeights(true);
    tvTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    tvTreeView->setIconSize(QSize(16, 16));
    tvTreeView->setMouseTracking(true);
    Baum_waagrecht_rollbar(tvTreeView);
    tvTreeView->installEventFilter(this);
    // Folders and links are dropped on the rows; the tree's own item moves
    // stay off.
    tvTreeView->viewport()->setAcceptDrops(true);
    tvTreeView->viewport()->installEventFilter(this);
    m_baumdelegat = new Baumdelegat(tvTreeView);
    tvTreeView->setItemDelegate(m_baumdelegat);
    connect(tvTreeView, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *k) { tvTreeView_Expand(k); });
    tvLeere_Ordner_zuklappen(tvTreeView);
    connect(tvTreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *k, QTreeWidgetItem *) { tvTreeView_Auswahl(k); });
    connect(tvTreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *k) { tvTreeView_NodeClick(k); });
    tvTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvTreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        mtv_zeigen(tvTreeView->viewport()->mapToGlobal(p));
    });

    lvListView = new QTreeView(m_flaeche);
    lvListView->setObjectName(QStringLiteral("lvListView"));
    lvListView->setAccessibleName(QStringLiteral("Links"));
    lvListView->setRootIsDecorated(false);
    lvListView->setItemsExpandable(false);
    lvListView->setUniformRowHeights(true);
    lvListView->setAllColumnsShowFocus(true);
    lvListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvListView->setIconSize(QSize(16, 16));
    lvListView->installEventFilter(this);
    lvModell = new LinklistenModell(&Linkliste, lvListView);
    lvListView->setModel(lvModell);
    lvListView->header()->setStretchLastSection(true);
    // The header with the sort arrows is in place before anything connects
    // to its signals.
    m_sortIcons.setListview(lvListView);
    lvListView->header()->setSectionsClickable(true);
    connect(lvListView->header(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { lvListView_ColumnClick(spalte); });
    // The details follow the selection; a click moves the current row before
    // it selects, so the current row alone would show the previous link.
    connect(lvListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { lvInfo(); });
    // A double click opens the link (Enter too, in the key handler); a
    // single click only chooses it, whatever the desktop's click setting.
    connect(lvListView, &QAbstractItemView::doubleClicked, this, [this] { lvListView_DblClick(); });
    lvListView->setAcceptDrops(true);
    lvListView->viewport()->setAcceptDrops(true);
    lvListView->viewport()->installEventFilter(this);
    lvListView->setDragDropMode(QAbstractItemView::DropOnly);
    lvListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvListView, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        mlv_zeigen(lvListView->viewport()->mapToGlobal(p));
    });

    imgSplitter = new QWidget(m_flaeche);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setAccessibleName(QStringLiteral("Trennleiste"));
    imgSplitter->setCursor(Qt::SplitHCursor);
    imgSplitter->installEventFilter(this);
    picSplitter = new QWidget(m_flaeche);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette sp = picSplitter->palette();
    sp.setColor(QPalette::Window, QColor(96, 96, 96));
    picSplitter->setPalette(sp);
    picSplitter->hide();

    Symbolleisten_aufbauen();
    // Tab reaches the toolbar buttons as well: some of their commands
    // ("Webbrowser hinzufügen") are on no menu, and a window must be usable
    // without a mouse.
    for (QToolBar *leiste : {tbToolBar, Browserleiste})
        for (QToolButton *knopf : leiste->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            knopf->setFocusPolicy(Qt::TabFocus);

    sbStatusBar = statusBar();
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setAccessibleName(QStringLiteral("Statusleiste"));
    sbStatusBar->setSizeGripEnabled(true);
    const char *panelNamen[] = {"Einträge", "Webbrowser", "Datum", "Zeit", "Information"};
    QList<Statusfeld *> felder;
    for (int i = 0; i < 5; ++i) {
        // Long texts end in "…" instead of being cut through a letter.
        auto *p = new Statusfeld(sbStatusBar);
        p->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        // The description says what the panel is for; the name follows its
        // text (Status), so a screen reader reads what the user sees.
        p->setAccessibleName(QString::fromUtf8(panelNamen[i]));
        p->setAccessibleDescription(QString::fromUtf8(panelNamen[i]));
        p->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        p->setContentsMargins(4, 0, 4, 0);
        if (i == 4) {
            p->setMinimumWidth(60);
            sbStatusBar->addWidget(p, 1);
        } else {
            // The status bar is the only place that shows a link's date,
            // time and browser: their values stay before the information.
            p->Wert_behalten(true);
            sbStatusBar->addWidget(p);
        }
        Panels[i] = p;
        felder.append(p);
    }
    Statusbreiten_teilen(sbStatusBar, felder);
    Status(1, QStringLiteral("Einträge: 0"));
}

void frmmain::Jobs_registrieren()
{
    frmladen::Job_registrieren(9, [] {
        if (frmmain *f = frmmain::Instanz())
            f->Export_Job();
    });
    frmladen::Job_registrieren(1, [] {
        if (frmmain *f = frmmain::Instanz())
            f->Aktualisieren();
    });
    frmladen::Job_registrieren(2, [] { Symbole_laden(true); });
    frmladen::Job_registrieren(5, [] {
        Symbole_laden(false);
        if (frmmain *f = frmmain::Instanz())
            f->Aktualisieren();
    });
    // Emptying the favourites, cache or cookies folder.
    for (int bereich = 1; bereich <= 3; ++bereich)
        frmladen::Job_registrieren(12 + bereich, [bereich] {
            if (frmmain *f = frmmain::Instanz())
                f->Ordnerinhalt_Job(bereich);
        });
}

// ---------------------------------------------------------------- start

void frmmain::Form_Load(const QStringList &argumente)
{
    const std::uint8_t system = Betriebssystem_ermitteln();
    // 1. Column-header arrows.
    m_sortIcons.setListview(lvListView);
    // An unsorted list shows no arrow: one on "Titel" would claim an order
    // the list does not have.
    if (system != 6)
        m_sortIcons.SetHeaderIcons(lvModell->Sorted() ? lvModell->SortKey() : -1,
                                   lvModell->SortOrder());

    // 2. Program settings.
    Einstellungen_laden_speichern(false);

    // 3. A collection file named on the command line.
    QString befehl = argumente.join(QLatin1Char(' '));
    befehl.remove(QLatin1Char('"'));
    befehl = befehl.trimmed();
    if (!befehl.isEmpty() && befehl.endsWith(QLatin1String(".qkd"))
        && QFileInfo(befehl).isFile()) {
        // A relative path would point elsewhere once the working folder
        // changes: the stored path is always absolute.
        const QString absolut = QFileInfo(befehl).absoluteFilePath();
        Pfad_setzen(absolut);
        Schreiben(QStringLiteral("Pfad"), absolut);
        Schreiben(QStringLiteral("letzter_CD_Pfad"), Verzeichnis_aus_Pfad(absolut));
    }

    // 4. A stored path that no longer exists is dropped.
    if (!Pfad().isEmpty() && !QFileInfo(Pfad()).isFile())
        Pfad_setzen(QString());

    // 7./8. Built-in browsers, and the first of them chosen when none is.
    if (Combo1->count() == 0 || Browser_suchen(Browserliste, QStringLiteral("Std"), false) == -1) {
        const int n = Combo1->count();
        Browserliste.resize(n + 1);
        Browserliste[n] = {StdBrowser, QStringLiteral("Std")};
        Combo1->addItem(StdBrowser, n);
    }
    if (Browser_suchen(Browserliste, QStringLiteral("nStd"), false) == -1) {
        const int n = Combo1->count();
        Browserliste.resize(n + 1);
        Browserliste[n] = {NeuesFenster, QStringLiteral("nStd")};
        Combo1->addItem(NeuesFenster, n);
    }
    if (Combo1->currentText().isEmpty() || Combo1->currentIndex() < 0)
        Combo1->setCurrentIndex(Combo1->findText(StdBrowser));

    // 10. The list starts empty.
    Linkliste.clear();
    m_linklisteDatei.clear();
    lvModell->leeren();

    // 5. Without a collection the new-collection command runs at once.
    if (Pfad().isEmpty()) {
        mnuFileNew_Click();
        setEnabled(true);
    } else {
        Titel_setzen();
        setEnabled(false);
        // 11. The start screen loads icons and folders.
        if (Dialogfabrik *f = Dialoge::fabrik()) {
            f->Startbildschirm();
        } else {
            Symbole_laden(false);
            Aktualisieren();
        }
        setEnabled(true);
        const QString ordner = Lesen(QStringLiteral("aktuellerOrdner"), QStringLiteral("1"));
        m_laedt = true;
        if (ordner == QLatin1String("1")) {
            if (tvTreeView->topLevelItemCount() > 0)
                tvTreeView->setCurrentItem(tvTreeView->topLevelItem(0));
        } else {
            tvKnoten_auswaehlen(ordner, tvTreeView);
            if (!tvTreeView->currentItem() && tvTreeView->topLevelItemCount() > 0)
                tvTreeView->setCurrentItem(tvTreeView->topLevelItem(0));
        }
        m_laedt = false;
        lvLaden();
        OrdnerInfo();
        if (QTreeWidgetItem *k = tvTreeView->currentItem())
            tvTreeView->scrollToItem(k);
    }

    // 13. Systems other than code 6 draw the header arrow once items show.
    if (system < 6)
        m_sortierpfeilAusstehend = true;

    tmrFensterwache->start();
    if (Tastenabfrage)
        tmrTastenabfrage->start();
}

void frmmain::Titel_setzen()
{
    setWindowTitle(QStringLiteral("Quellmark - ") + Pfad());
}

// ---------------------------------------------------------------- layout

double frmmain::Splitter_begrenzen(double X, double W)
{
    if (X < 1500)
        X = 1500;
    if (X > W - 1500)
        X = W - 1500;
    return X;
}

void frmmain::SizeControls(double &X)
{
    if (!m_flaeche || !tvTreeView)
        return;
    Flaechen_legen(X);
    m_splitterWunsch = X;
}

void frmmain::Flaechen_anordnen()
{
    double x = m_splitterWunsch;
    Flaechen_legen(x);
}

void frmmain::Flaechen_legen(double &X)
{
    if (!m_flaeche || !tvTreeView)
        return;
    const double W = Twips::von_Pixel_X(frameGeometry().width());
    const double H = Twips::von_Pixel_Y(m_flaeche->height());
    X = Splitter_begrenzen(X, W);
    m_splitterLeft = X;

    // The toolbar area and the status bar lie outside the panes' area in this
    // window, so they count as zero height here.
    const double titelHoehe = Twips::von_Pixel_Y(lblTitle[0]->sizeHint().height() + 6);
    const double listeLeft = X + 40;
    const double listeBreite = W - (X + 140);
    double titelTop;
    double baumTop;
    if (tbToolBar->isVisibleTo(this)) {
        titelTop = 20;
        baumTop = titelHoehe + 100;
    } else {
        titelTop = 0;
        baumTop = titelHoehe + 100;
    }
    const double baumHoehe = H - (titelTop + titelHoehe + 100);

    auto px = [](double tw) { return Twips::zu_Pixel_X(tw); };
    auto py = [](double tw) { return Twips::zu_Pixel_Y(tw); };
    tvTreeView->setGeometry(0, py(baumTop), px(X), qMax(0, py(baumHoehe)));
    lvListView->setGeometry(px(listeLeft), py(baumTop), qMax(0, px(listeBreite)),
                            qMax(0, py(baumHoehe)));
    lblTitle[0]->setGeometry(0, py(titelTop), px(X), py(titelHoehe));
    lblTitle[1]->setGeometry(px(listeLeft + 20), py(titelTop), qMax(0, px(listeBreite - 40)),
                             py(titelHoehe));
    const int splitterBreite = qMax(4, px(listeLeft) - px(X) + 2);
    imgSplitter->setGeometry(px(X) - 1, py(titelTop), splitterBreite,
                             py(titelHoehe + baumHoehe + 100));
    imgSplitter->raise();
    m_flaeche->update();
}

void frmmain::Form_Resize()
{
    if (!isMinimized()) {
        // The splitter goes where the user put it, as far as the width
        // allows: a window made narrow for a moment keeps no narrow tree.
        Flaechen_anordnen();
        lvSpalten_anpassen(lvListView, 2);
        Normalplatzierung_merken();
    }
    if (m_sortierpfeilAusstehend && lvModell->rowCount() > 0)
        Sortierpfeil_zeichnen();
}

void frmmain::Sortierpfeil_zeichnen()
{
    m_sortIcons.SetHeaderIcons(lvModell->Sorted() ? lvModell->SortKey() : -1,
                               lvModell->SortOrder());
    m_sortierpfeilAusstehend = false;
    lvListView->header()->viewport()->update();
    if (QTreeWidgetItem *k = tvTreeView->currentItem())
        tvTreeView->scrollToItem(k);
}

void frmmain::Normalplatzierung_merken()
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    if (!isVisible())
        return;
    m_normal = {qRound(Twips::von_Pixel_X(x())), qRound(Twips::von_Pixel_Y(y())),
                qRound(Twips::von_Pixel_X(width())), qRound(Twips::von_Pixel_Y(height()))};
}

void frmmain::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void frmmain::moveEvent(QMoveEvent *e)
{
    QMainWindow::moveEvent(e);
    // A window that was only moved must come back where it was left.
    Normalplatzierung_merken();
}

void frmmain::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmmain::Splitter_Maus(QEvent *ev)
{
    auto *me = static_cast<QMouseEvent *>(ev);
    const double W = Twips::von_Pixel_X(frameGeometry().width());
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
        if (me->button() != Qt::LeftButton)
            return;
        picSplitter->setGeometry(imgSplitter->x(), imgSplitter->y(),
                                 qMax(2, imgSplitter->width() / 2),
                                 imgSplitter->height() - Twips::zu_Pixel_Y(20));
        picSplitter->show();
        picSplitter->raise();
        m_splitterZiehen = true;
        break;
    case QEvent::MouseMove: {
        if (!m_splitterZiehen)
            return;
        double P = m_splitterLeft + Twips::von_Pixel_X(me->position().toPoint().x());
        if (P < 500)
            P = 500;
        else if (P > W - 500)
            P = W - 500;
        picSplitter->move(Twips::zu_Pixel_X(P), picSplitter->y());
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_splitterZiehen)
            return;
        double x = Twips::von_Pixel_X(picSplitter->x());
        SizeControls(x);
        picSplitter->hide();
        m_splitterZiehen = false;
        lvSpalten_anpassen(lvListView, 2);
        break;
    }
    default:
        break;
    }
}

bool frmmain::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == imgSplitter) {
        if (ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::MouseMove
            || ev->type() == QEvent::MouseButtonRelease) {
            Splitter_Maus(ev);
            return true;
        }
    } else if (lvListView && (obj == lvListView || obj == lvListView->viewport())) {
        if (Liste_Ereignis(obj, ev))
            return true;
    } else if (tvTreeView && (obj == tvTreeView || obj == tvTreeView->viewport())) {
        if (Baum_Ereignis(obj, ev))
            return true;
    }
    return QMainWindow::eventFilter(obj, ev);
}

// ---------------------------------------------------------------- settings

void frmmain::Hotkey_setzen(const QString &Wert, int Index)
{
    // Names are compared exactly: "f1" is no key name.
    if (Index == 0) {
        for (int n = 1; n <= 12; ++n)
            if (Wert == QStringLiteral("F%1").arg(n))
                Hotkey_Tasten[0] = 111 + n;
    } else if (Index == 1) {
        static const QStringList namen{QStringLiteral("Shift"), QStringLiteral("Strg"),
                                       QStringLiteral("Alt"), QStringLiteral("AltGr"),
                                       QStringLiteral("keine")};
        const int i = namen.indexOf(Wert);
        if (i >= 0)
            Hotkey_Tasten[1] = i + 1;
    }
}

void frmmain::Einstellungen_laden_speichern(bool Speichern)
{
    if (!Speichern) {
        // 1.-2. Placement. A window closed minimised starts normal.
        const auto zustand = Einstellung::alsGanzzahl(
            Lesen(QStringLiteral("WindowsState"), QString()));
        const auto l = Einstellung::alsZahl(Lesen(QStringLiteral("MainLeft"), QString()));
        const auto t = Einstellung::alsZahl(Lesen(QStringLiteral("MainTop"), QString()));
        const auto w = Einstellung::alsZahl(Lesen(QStringLiteral("MainWidth"), QString()));
        const auto h = Einstellung::alsZahl(Lesen(QStringLiteral("MainHeight"), QString()));
        if (w && h && *w > 0 && *h > 0)
            resize(Twips::zu_Pixel_X(*w), Twips::zu_Pixel_Y(*h));
        if (l && t)
            move(Twips::zu_Pixel_X(*l), Twips::zu_Pixel_Y(*t));
        Fenster_auf_Bildschirm();
        m_normal = {qRound(Twips::von_Pixel_X(x())), qRound(Twips::von_Pixel_Y(y())),
                    qRound(Twips::von_Pixel_X(width())), qRound(Twips::von_Pixel_Y(height()))};
        if (zustand && *zustand == 2)
            setWindowState(Qt::WindowMaximized);
        else
            setWindowState(Qt::WindowNoState);

        // 3.-4. Splitter and first column.
        if (auto s = Einstellung::alsZahl(Lesen(QStringLiteral("Splitter Position"), QString())))
            m_splitterLeft = m_splitterWunsch = *s;
        if (auto c = Einstellung::alsZahl(Lesen(QStringLiteral("ListView H1"), QString())))
            lvListView->setColumnWidth(0, Twips::zu_Pixel_X(*c));

        // 5.-9.
        Pfad_setzen(Lesen(QStringLiteral("Pfad"), QString()));
        const QString bez = Lesen(QStringLiteral("WebbrowserListe1"), QString());
        const QString pfade = Lesen(QStringLiteral("WebbrowserListe2"), QString());
        if (auto b = Einstellung::alsBool(Lesen(QStringLiteral("Tastenabfrage"), QStringLiteral("True"))))
            Tastenabfrage = *b;
        Hotkey_setzen(Lesen(QStringLiteral("Hotkey1"), QStringLiteral("F12")), 0);
        Hotkey_setzen(Lesen(QStringLiteral("Hotkey2"), QStringLiteral("keine")), 1);
        // Only 0 and 1 mean something; a byte cut from "256" must not switch
        // the Alt rule off.
        if (auto a = Einstellung::alsGanzzahl(Lesen(QStringLiteral("ALT Drag"), QStringLiteral("1")));
            a && (*a == 0 || *a == 1))
            ALTDrag = static_cast<quint8>(*a);

        // 10. Browser list.
        if (!bez.isEmpty()) {
            Browserliste = Einstellung::Browserliste_lesen(bez, pfade);
            Combo1->clear();
            for (int i = 0; i < Browserliste.size(); ++i)
                Combo1->addItem(Browserliste[i].Bezeichnung, i);
            // Without a stored choice nothing is chosen here; the load
            // handler then picks the desktop's default browser.
            Combo1->setCurrentIndex(-1);
            if (auto sel = Einstellung::alsGanzzahl(
                    Lesen(QStringLiteral("WebbrowserListe_select"), QString()))) {
                const int s = *sel == -1 ? 0 : *sel;
                if (s >= 0 && s < Combo1->count())
                    Combo1->setCurrentIndex(s);
            }
        }

        // The bands' order, rows and widths as the user left them; the
        // visibility below is the settings' word, so it comes after.
        const QByteArray anordnung = QByteArray::fromBase64(
            Lesen(QStringLiteral("CoolBar Anordnung"), QString()).toLatin1());
        // Without it the bands stand in their first order, where band 1
        // leads its row anyway ("CoolBar1 Reihe" changes nothing) and Qt
        // gives each band the width its buttons need.
        const bool angeordnet = !anordnung.isEmpty() && restoreState(anordnung, Symbolleistenstand);

        // The printer's font is no state of the window: it is read before a
        // missing "CheckBoxWert" ends the reading below.
        Druckerschrift_lesen();

        // 11. Panels, toolbar and status bar; nothing more without a value.
        const auto sicht = Einstellung::CheckBoxWert_lesen(
            Lesen(QStringLiteral("CheckBoxWert"), QStringLiteral("0")));
        if (!sicht)
            return;
        for (int i = 1; i <= 5; ++i) {
            InfoLeiste[i]->setChecked(sicht->Panel[i - 1]);
            Panels[i - 1]->setVisible(sicht->Panel[i - 1]);
        }
        mnuViewToolbar->setChecked(sicht->Symbolleiste);
        mnuViewStatusBar->setChecked(sicht->Statusleiste);
        tbToolBar->setVisible(sicht->Symbolleiste);
        mSlS->setEnabled(sicht->Symbolleiste);
        sbStatusBar->setVisible(sicht->Statusleiste);
        mStlS->setEnabled(sicht->Statusleiste);

        // 12. Toolbar buttons; missing digits leave their buttons alone.
        const QString tb = Lesen(QStringLiteral("TBSymbole"), QString());
        for (int i = 1; i < int(tbButtons.size()) && i <= tb.size(); ++i) {
            const QChar d = tb.at(i - 1);
            if (!d.isDigit() || !tbButtons[i])
                continue;
            if (mToolBarEinträge[i])
                mToolBarEinträge[i]->setChecked(d != QLatin1Char('0'));
            tbButtons[i]->setVisible(d == QLatin1Char('1'));
        }

        // 13. Bands: a band that starts a new row (the stored arrangement
        // already holds it).
        if (!angeordnet) {
            if (auto r = Einstellung::alsBool(Lesen(QStringLiteral("CoolBar2 Reihe"), QString()))) {
                if (*r && !toolBarBreak(Browserleiste))
                    insertToolBarBreak(Browserleiste);
            }
        }
        return;
    }

    // Writing.
    Schreiben(QStringLiteral("WindowsState"),
              QString::number(isMaximized() ? 2 : (isMinimized() ? 1 : 0)));
    Schreiben(QStringLiteral("MainLeft"), QString::number(m_normal[0]));
    Schreiben(QStringLiteral("MainTop"), QString::number(m_normal[1]));
    Schreiben(QStringLiteral("MainWidth"), QString::number(m_normal[2]));
    Schreiben(QStringLiteral("MainHeight"), QString::number(m_normal[3]));
    Schreiben(QStringLiteral("Splitter Position"), Einstellung::Zahl(m_splitterWunsch));
    Schreiben(QStringLiteral("ListView H1"),
              Einstellung::Zahl(Twips::von_Pixel_X(lvListView->columnWidth(0))));
    if (Browserliste.size() >= 2) {
        QString bez;
        QString pfade;
        Einstellung::Browserliste_schreiben(Browserliste, bez, pfade);
        Schreiben(QStringLiteral("WebbrowserListe1"), bez);
        Schreiben(QStringLiteral("WebbrowserListe2"), pfade);
        Schreiben(QStringLiteral("WebbrowserListe_select"), QString::number(Combo1->currentIndex()));
    }
    QString tb;
    for (int i = 1; i < int(tbButtons.size()); ++i) {
        if (!tbButtons[i])
            break;
        tb += tbButtons[i]->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
    }
    Schreiben(QStringLiteral("TBSymbole"), tb);
    Einstellung::Sichtbarkeit s;
    for (int i = 1; i <= 5; ++i)
        s.Panel[i - 1] = InfoLeiste[i]->isChecked();
    s.Symbolleiste = mnuViewToolbar->isChecked();
    s.Statusleiste = mnuViewStatusBar->isChecked();
    Schreiben(QStringLiteral("CheckBoxWert"), Einstellung::CheckBoxWert_schreiben(s));
    Schreiben(QStringLiteral("aktuellerOrdner"), aktueller_Ordner());
    Schreiben(QStringLiteral("CoolBar1 Breite"),
              Einstellung::Zahl(Twips::von_Pixel_X(tbToolBar->width())));
    Schreiben(QStringLiteral("CoolBar1 Reihe"), Einstellung::Bool(toolBarBreak(tbToolBar)));
    Schreiben(QStringLiteral("CoolBar2 Breite"),
              Einstellung::Zahl(Twips::von_Pixel_X(Browserleiste->width())));
    Schreiben(QStringLiteral("CoolBar2 Reihe"), Einstellung::Bool(toolBarBreak(Browserleiste)));
    Schreiben(QStringLiteral("CoolBar Anordnung"),
              QString::fromLatin1(saveState(Symbolleistenstand).toBase64()));
}

void frmmain::Fenster_auf_Bildschirm()
{
    // A placement saved on a larger screen, or one that is gone, is brought
    // onto this one.
    Bildschirm::einpassen(this);
}

void frmmain::closeEvent(QCloseEvent *e)
{
    Einstellungen_laden_speichern(true);
    const auto fenster = QApplication::topLevelWidgets();
    for (QWidget *w : fenster)
        if (w != this && w->isVisible())
            w->close();
    e->accept();
}

// ---------------------------------------------------------------- status

void frmmain::Status(int panel, const QString &text)
{
    if (panel < 1 || panel > 5)
        return;
    QLabel *p = Panels[panel - 1];
    const QString gezeigt = Anzeigetext(text);
    p->setText(gezeigt);
    // An empty panel still says what it is for.
    const QString name = gezeigt.trimmed();
    p->setAccessibleName(name.isEmpty() ? p->accessibleDescription() : name);
    // Short of room a value panel drops its caption: the tip has it.
    if (panel < 5)
        p->setToolTip(name);
}

QString frmmain::Statustext(int panel) const
{
    return panel >= 1 && panel <= 5 ? Panels[panel - 1]->text() : QString();
}

void frmmain::lvInfo()
{
    if (m_ersteZeileWaehlen)
        return;
    const int k = ausgewaehlter_Datensatz();
    if (k < 0 || k >= Linkliste.size())
        return;
    const Linkeintrag &e = Linkliste.at(k);
    Panels[1]->setVisible(InfoLeiste[2]->isChecked());
    Panels[4]->setVisible(InfoLeiste[5]->isChecked());
    // Fields are cut before they are joined: an information of megabytes
    // is not copied whole on every change of the selection.
    Status(2, QStringLiteral("Webbrowser: ") + Anzeigetext(e.Webbrowser) + QStringLiteral("  "));
    Status(3, QStringLiteral("Erstellt am: ") + Anzeigetext(e.Datum) + QStringLiteral("  "));
    Status(4, QStringLiteral("Erstellt um: ") + Anzeigetext(e.Zeit) + QStringLiteral("  "));
    Status(5, QStringLiteral("Url Info: ") + Anzeigetext(e.Info) + QStringLiteral("  "));
    Panels[4]->setToolTip(Anzeigetext(e.Info));
}

void frmmain::OrdnerInfo()
{
    Panels[1]->hide();
    Panels[4]->hide();
    QString datum;
    QString zeit;
    if (!Ordner_Erstelldatum(aktueller_Ordner(), datum, zeit))
        return;
    Status(3, QStringLiteral("Erstellt am: ") + datum + QLatin1Char(' '));
    Status(4, QStringLiteral("Erstellt um: ") + zeit + QLatin1Char(' '));
}

void frmmain::Aktualisieren()
{
    if (Pfad().isEmpty())
        return;
    // Disabling the window takes the focus from its control; a keyboard
    // user gets it back there afterwards (also when a dialog of ours is in
    // front now: the control takes it when the window is active again).
    const QPointer<QWidget> fokus = focusWidget();
    tvTreeView->setEnabled(false);
    setEnabled(false);
    // The selected folder is found again by its key: folders added or
    // removed above it, or expanded ones, move it to another place.
    const QString ordner = aktueller_Ordner();

    Standardsymbole_laden();

    QFont listenSchrift = lvListView->font();
    // The window is disabled here: ask for the active colour, and leave the
    // disabled look to the style.
    QColor listenFarbe = lvListView->palette().color(QPalette::Active, QPalette::Text);
    Schrift_laden(Pfad(), QString::fromLatin1(Sammlungsdatei::Link), listenSchrift, &listenFarbe);
    lvListView->setFont(listenSchrift);
    QPalette pal = lvListView->palette();
    pal.setColor(QPalette::Active, QPalette::Text, listenFarbe);
    pal.setColor(QPalette::Inactive, QPalette::Text, listenFarbe);
    lvListView->setPalette(pal);
    QFont baumSchrift = tvTreeView->font();
    Schrift_laden(Pfad(), QString::fromLatin1(Sammlungsdatei::Ordner), baumSchrift, nullptr);
    tvTreeView->setFont(baumSchrift);

    m_laedt = true;
    Ordner_laden(tvTreeView, Datenordner(Pfad()), QStringLiteral("Bookmarks"));
    m_baumdelegat->heisseVerfolgung =
        INI_Bool(INI_lesen(Pfad(), QString::fromLatin1(Sammlungsdatei::Ordner),
                           QStringLiteral("Hot Tracking"), QStringLiteral("0")),
                 false);
    tvTreeView->viewport()->update();

    // A folder that is gone leaves the root selected.
    if (!ordner.isEmpty())
        tvKnoten_auswaehlen(ordner, tvTreeView);
    if (!tvTreeView->currentItem() && tvTreeView->topLevelItemCount() > 0)
        tvTreeView->setCurrentItem(tvTreeView->topLevelItem(0));
    m_laedt = false;
    tvTreeView->setEnabled(true);
    setEnabled(true);
    lvLaden();
    // The status bar tells about the folder, as after a click on it, not
    // about a link chosen before the reload.
    OrdnerInfo();
    if (fokus && fokus->isVisibleTo(this) && fokus->isEnabled()
        && fokus->focusPolicy() != Qt::NoFocus)
        fokus->setFocus(Qt::OtherFocusReason);
    else
        tvTreeView->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- link store

QString frmmain::Linkdatei_des_Ordners() const
{
    const QString ordner = aktueller_Ordner();
    return ordner.isEmpty() ? QString() : LinksDat::Datei_zu_Ordner(ordner);
}

bool frmmain::Ordner_auswaehlen(const QString &key)
{
    if (key.isEmpty())
        return false;
    if (aktueller_Ordner() == key)
        return true;
    tvKnoten_auswaehlen(key, tvTreeView);
    if (aktueller_Ordner() != key)
        return false;
    if (QTreeWidgetItem *k = tvTreeView->currentItem())
        tvTreeView->scrollToItem(k);
    return true;
}

void frmmain::Datensatz_auswaehlen(int datensatz)
{
    const int zeile = lvModell->Zeile(datensatz);
    auto *sel = lvListView->selectionModel();
    if (zeile < 0) {
        sel->clearSelection();
        return;
    }
    const QModelIndex i = lvModell->index(zeile, 0);
    Listenzeile_setzen(i);
    lvListView->scrollTo(i);
    // The same row selected again changes no selection: the status bar is
    // told anyway, since the record may have changed.
    lvInfo();
}

QList<int> frmmain::markierte_Datensaetze() const
{
    QList<int> ergebnis;
    const QItemSelectionModel *sel = lvListView->selectionModel();
    const int n = lvModell->rowCount();
    const int spalten = lvModell->columnCount();
    if (spalten < 1 || spalten > 31)
        return ergebnis;
    // The ranges of the selection are read once: asking each row whether it
    // is selected walks all ranges for every row, which with thousands of
    // ranges freezes the window. A row counts when all its columns are
    // selected.
    std::vector<quint32> markiert(std::size_t(qMax(0, n)), 0);
    const quint32 ganz = (quint32(1) << spalten) - 1;
    const QItemSelection auswahl = sel->selection();
    for (const QItemSelectionRange &r : auswahl) {
        if (r.parent().isValid() || !r.isValid())
            continue;
        quint32 maske = 0;
        for (int c = qMax(0, r.left()); c <= qMin(spalten - 1, r.right()); ++c)
            maske |= quint32(1) << c;
        for (int z = qMax(0, r.top()); z <= qMin(n - 1, r.bottom()); ++z)
            markiert[std::size_t(z)] |= maske;
    }
    for (int r = 0; r < n; ++r)
        if (markiert[std::size_t(r)] == ganz)
            ergebnis.append(lvModell->Datensatz(r));
    return ergebnis;
}

int frmmain::ausgewaehlter_Datensatz() const
{
    // The current row counts only while it is really selected.
    const QModelIndex cur = lvListView->currentIndex();
    if (cur.isValid() && lvListView->selectionModel()->isRowSelected(cur.row(), QModelIndex()))
        return lvModell->Datensatz(cur.row());
    const QModelIndexList rows = lvListView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : lvModell->Datensatz(rows.first().row());
}

void frmmain::Linkliste_zeigen(bool anpassen)
{
    // Disabling the list hands its focus on to the next control (the
    // browser chooser, where an arrow key would change the browser): the
    // list takes it back, also while a dialog is in front.
    const bool hatteFokus = lvListView->window()->focusWidget() == lvListView;
    lvListView->setEnabled(false);
    lvModell->neu_aufbauen();
    lvListView->setEnabled(true);
    if (hatteFokus)
        lvListView->setFocus();
    if (anpassen)
        lvSpalten_anpassen(lvListView, 2);
}

void frmmain::Listenzeile_setzen(const QModelIndex &zeile)
{
    // Qt's item views report each new current row as a focus change, also
    // while they do not hold the focus: a folder loaded as the user moves
    // through the tree would have a screen reader read the list's first
    // link instead of the folder the user is on.
    std::optional<Ansage::Fokus_halten> still;
    if (!lvListView->hasFocus())
        still.emplace(this);
    lvListView->selectionModel()->setCurrentIndex(zeile, QItemSelectionModel::ClearAndSelect
                                                             | QItemSelectionModel::Rows);
}

void frmmain::Hinzufügen(const QString &Titel, const QString &Link, const QString &Browser,
                         const QString &Information, qint16 Symbol, const QString &Datum,
                         const QString &Zeit)
{
    Linkeintrag e;
    e.Titel = LinksDat::Feld_bereinigt(Titel);
    e.Url = LinksDat::Feld_bereinigt(Link);
    e.Webbrowser = LinksDat::Feld_bereinigt(Browser);
    e.Info = LinksDat::Feld_bereinigt(Information);
    if (Datum.isEmpty()) {
        e.Datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        e.Zeit = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    } else {
        e.Datum = LinksDat::Feld_bereinigt(Datum);
        e.Zeit = LinksDat::Feld_bereinigt(Zeit);
    }
    e.Symbol = Symbol;
    e.Symbolname = Symbol != 0 ? Sammlung().ILSymbole.schluessel(Symbol) : QString();
    if (Linkliste.isEmpty() && m_linklisteDatei.isEmpty())
        m_linklisteDatei = Linkdatei_des_Ordners();
    Linkliste.append(e);
    lvModell->angehaengt();
}

bool frmmain::lvLaden(const QString &Pfad2)
{
    const QString datei = Pfad2.isEmpty() ? Linkdatei_des_Ordners() : Pfad2;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lvModell->leeren();
    Linkliste.clear();
    m_linklisteDatei = datei;
    m_ladefehler = false;
    if (datei.isEmpty()) {
        Status(1, QStringLiteral("Einträge: 0"));
        QApplication::restoreOverrideCursor();
        return true;
    }
    QString fehler;
    if (!LinksDat::lesen(datei, Linkliste, &fehler)) {
        // The folder's file stays as it is: nothing may be written over a
        // file that could not be read.
        m_ladefehler = true;
        Linkliste.clear();
        if (Pfad2.isEmpty())
            Status(1, QStringLiteral("Einträge: 0"));
        QApplication::restoreOverrideCursor();
        Meldung(fehler, 48, QStringLiteral("Fehler beim Lesen"), this);
        return false;
    }
    if (!QFileInfo::exists(datei) && Pfad2.isEmpty()) {
        Status(1, QStringLiteral("Einträge: 0"));
        QApplication::restoreOverrideCursor();
        return true;
    }
    if (!Pfad2.isEmpty()) {
        QApplication::restoreOverrideCursor();
        return true;
    }

    bool repariert = false;
    const auto &s = Sammlung();
    const Ordnerlistung_festhalten listung;
    for (Linkeintrag &e : Linkliste) {
        if (e.Symbol == 0)
            continue;
        if (!Icon_laden(e.Symbol, e.Symbolname, s.Standard_Icons[2], s.Standard_Icon_Namen[2]))
            repariert = true;
    }
    Linkliste_zeigen(true);
    if (lvModell->rowCount() > 0) {
        const QModelIndex erste = lvModell->index(0, 0);
        // Only a link the user chooses goes to the status bar; a folder just
        // opened shows its own date there.
        m_ersteZeileWaehlen = true;
        Listenzeile_setzen(erste);
        m_ersteZeileWaehlen = false;
    }
    Status(1, QStringLiteral("Einträge: %1 ").arg(Linkliste.size()));
    QApplication::restoreOverrideCursor();
    // Links whose icon file is gone carry the default icon from now on.
    if (repariert)
        lvSpeichern(true);
    return true;
}

bool frmmain::lvSpeichern(bool Neu, const QString &Pfad2)
{
    const QString datei = Pfad2.isEmpty() ? Linkdatei_des_Ordners() : Pfad2;
    if (datei.isEmpty())
        return false;
    if (Pfad2.isEmpty() && !m_linklisteDatei.isEmpty() && m_linklisteDatei != datei) {
        // The records in memory belong to another folder; writing them here
        // would overwrite this folder's links.
        Meldung(QStringLiteral("Die Links im Speicher gehören nicht zum gewählten Ordner.\r\n"
                               "Es wurde nichts gespeichert."),
                48, QStringLiteral("Fehler beim Speichern"), this);
        return false;
    }
    if (m_ladefehler && datei == m_linklisteDatei) {
        Meldung(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden;\r\n"
                               "sie wird nicht überschrieben.")
                    .arg(QDir::toNativeSeparators(datei)),
                48, QStringLiteral("Fehler beim Speichern"), this);
        return false;
    }
    QString fehler;
    bool ok;
    if (Linkliste.isEmpty()) {
        ok = LinksDat::schreiben(datei, Linkliste, &fehler);
        if (!ok)
            Meldung(fehler, 48, QStringLiteral("Fehler beim Speichern"), this);
        return ok;
    }
    if (Neu)
        ok = LinksDat::schreiben(datei, Linkliste, &fehler);
    else
        ok = LinksDat::anhaengen(datei, Linkliste_t{Linkliste.last()}, &fehler);
    if (!ok) {
        Meldung(fehler, 48, QStringLiteral("Fehler beim Speichern"), this);
        return false;
    }
    Status(1, QStringLiteral("Einträge: %1 ").arg(Linkliste.size()));
    return true;
}

void frmmain::lvLöschen_ein_Eintrag(int Index)
{
    if (Index == -1)
        Index = ausgewaehlter_Datensatz();
    if (Index < 0 || Index >= Linkliste.size())
        return;
    if (Linkliste.size() == 1) {
        Linkliste.clear();
        lvModell->leeren();
        lvSpeichern(true);
        return;
    }
    Linkliste.removeAt(Index);
    // Keys are record indexes: the list shows the renumbered records at once.
    lvModell->neu_aufbauen();
}

bool frmmain::lvlöschen(bool keineFrage)
{
    const QList<int> markiert = markierte_Datensaetze();
    const int s = static_cast<int>(markiert.size());
    // Nothing selected, nothing deleted.
    if (s == 0)
        return false;
    if (!keineFrage) {
        const QString text = s < 2
            ? QStringLiteral("Möchten Sie wirklich den ausgewählten \r\nEintrag aus dem aktuellen Ordner löschen?")
            : QStringLiteral("Möchten Sie wirklich alle ausgewählten \r\nEinträge aus dem aktuellen Ordner löschen?");
        if (Meldung(text, 68, QStringLiteral("Wirklich Löschen"), this) != Antwort::Ja)
            return false;
    }
    const Linkliste_t vorher = Linkliste;
    if (lvModell->rowCount() < 2 || s == lvModell->rowCount()) {
        Linkliste.clear();
        lvModell->leeren();
    } else if (s == 1) {
        Linkliste.removeAt(markiert.first());
        Linkliste_zeigen(false);
    } else {
        setEnabled(false);
        Linkliste_t behalten;
        behalten.reserve(Linkliste.size() - s);
        const int n = lvModell->rowCount();
        const QItemSelectionModel *sel = lvListView->selectionModel();
        for (int r = 0; r < n; ++r)
            if (!sel->isRowSelected(r, QModelIndex()))
                behalten.append(std::move(Linkliste[lvModell->Datensatz(r)]));
        Linkliste = std::move(behalten);
        Linkliste_zeigen(false);
        setEnabled(true);
    }
    if (!lvSpeichern(true)) {
        // The file is unchanged: show what it holds.
        Linkliste = vorher;
        Linkliste_zeigen(false);
        return false;
    }
    if (Linkliste.isEmpty())
        Status(1, QStringLiteral("Einträge: 0"));
    return true;
}

bool frmmain::lvVerschieben(const QString &Ziel_Ordner)
{
    if (Pfad().isEmpty())
        return false;
    const QList<int> markiert = markierte_Datensaetze();
    if (markiert.isEmpty())
        return false;
    QString ziel = Ziel_Ordner;
    if (ziel.isEmpty()) {
        // No target given: the user picks one of the collection's folders.
        Dialogfabrik *f = Dialoge::fabrik();
        if (!f)
            return false;
        ziel = f->Zielordner_waehlen(QStringLiteral("Ziel Ordner wählen"));
        if (ziel.isEmpty())
            return false;
    }
    return Datensaetze_verschieben(markiert, ziel);
}

bool frmmain::Datensaetze_verschieben(const QList<int> &datensaetze, const QString &Ziel_Ordner)
{
    if (Ziel_Ordner.isEmpty() || Pfad().isEmpty() || datensaetze.isEmpty())
        return false;
    const QString titel = QStringLiteral("Verschieben nicht möglich");
    const QString ziel = Pfad_mit_Backslash(Ziel_Ordner);
    // Paths are compared as the file system resolves them: the shown folder
    // written another way is still the shown folder, and moving into it
    // would delete the links it just appended.
    const QString zielEcht = QFileInfo(ziel).canonicalFilePath();
    const QString hierEcht = QFileInfo(aktueller_Ordner()).canonicalFilePath();
    if (!zielEcht.isEmpty() && zielEcht == hierEcht)
        return false;
    const QString datenEcht = QFileInfo(Datenordner(Pfad())).canonicalFilePath();
    if (zielEcht.isEmpty() || datenEcht.isEmpty()
        || !(zielEcht == datenEcht || zielEcht.startsWith(datenEcht + QLatin1Char('/')))) {
        Meldung(QStringLiteral("Der Zielordner \"%1\" gehört nicht zur Linkdatenbank.")
                    .arg(QDir::toNativeSeparators(ziel)),
                48, titel, this);
        return false;
    }
    if (m_ladefehler) {
        Meldung(QStringLiteral("Die Links dieses Ordners konnten nicht gelesen werden;\r\n"
                               "es wird nichts verschoben."),
                48, titel, this);
        return false;
    }
    Linkliste_t verschieben;
    verschieben.reserve(datensaetze.size());
    QList<bool> weg(Linkliste.size(), false);
    for (int i : datensaetze) {
        if (i < 0 || i >= Linkliste.size() || weg[i])
            continue;
        weg[i] = true;
        verschieben.append(Linkliste.at(i));
    }
    if (verschieben.isEmpty())
        return false;

    // The target as it was, to put it back should this folder refuse.
    const QString zieldatei = LinksDat::Datei_zu_Ordner(ziel);
    QFile zf(zieldatei);
    const bool hatteZiel = zf.exists();
    QByteArray zielVorher;
    if (hatteZiel) {
        if (!zf.open(QIODevice::ReadOnly)) {
            Meldung(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.\r\n"
                                   "Die Links bleiben im aktuellen Ordner.")
                        .arg(QDir::toNativeSeparators(zieldatei)),
                    48, titel, this);
            return false;
        }
        zielVorher = zf.readAll();
        zf.close();
    }
    QString fehler;
    if (!LinksDat::anhaengen(zieldatei, verschieben, &fehler)) {
        Meldung(fehler + QStringLiteral("\r\nDie Links bleiben im aktuellen Ordner."), 48, titel,
                this);
        return false;
    }

    Linkliste_t behalten;
    behalten.reserve(Linkliste.size() - verschieben.size());
    for (int i = 0; i < Linkliste.size(); ++i)
        if (!weg[i])
            behalten.append(Linkliste.at(i));
    const QString quelldatei = m_linklisteDatei.isEmpty() ? Linkdatei_des_Ordners() : m_linklisteDatei;
    if (!LinksDat::schreiben(quelldatei, behalten, &fehler)) {
        // This folder still holds them: the target goes back to what it was.
        bool zurueck;
        if (hatteZiel) {
            QSaveFile s(zieldatei);
            zurueck = s.open(QIODevice::WriteOnly) && s.write(zielVorher) == zielVorher.size()
                      && s.commit();
        } else {
            zurueck = QFile::remove(zieldatei);
        }
        QString text = fehler + QStringLiteral("\r\nDie Links bleiben im aktuellen Ordner.");
        if (!zurueck) {
            QStringList namen;
            for (const Linkeintrag &e : std::as_const(verschieben))
                namen << QStringLiteral("  ") + e.Titel;
            text = fehler
                   + QStringLiteral("\r\nDiese Links stehen jetzt in beiden Ordnern (\"%1\"):\r\n")
                         .arg(QDir::toNativeSeparators(ziel))
                   + namen.join(QStringLiteral("\r\n"));
        }
        Meldung(text, 48, titel, this);
        return false;
    }
    Linkliste = std::move(behalten);
    lvModell->neu_aufbauen();
    Status(1, QStringLiteral("Einträge: %1 ").arg(Linkliste.size()));
    return true;
}

// ---------------------------------------------------------------- browsers

void frmmain::Url_öffnen(const QString &Url, const QString &Webbrowser)
{
    const QString url = Url.trimmed();
    // Nothing to open; and an address that begins with "-" would be taken
    // for an option by the browser.
    if (url.isEmpty() || url.startsWith(QLatin1Char('-')))
        return;
    int i = Webbrowser == QLatin1String("Vorgabe") ? -1
                                                    : Browser_suchen(Browserliste, Webbrowser, true);
    // A label that left the browser list falls back to the chosen browser.
    if (i < 0)
        i = Browser_suchen(Browserliste, Combo1->currentText(), true);
    // A chooser that names no browser opens with the desktop's default.
    QString pfad = i >= 0 ? Browserliste.at(i).Pfad : QStringLiteral("Std");
    Starter &starter = Plattform::starter();
    if (pfad == QLatin1String("Std")) {
        // The desktop opens whatever it is handed: a file, a script, a
        // "javascript:" address. Only web and mail addresses go without a
        // question.
        static const QStringList web{QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("ftp"), QStringLiteral("mailto")};
        const QString schema = QUrl::fromUserInput(url).scheme().toLower();
        if (!web.contains(schema)
            && Meldung(QStringLiteral("Die Adresse \"%1\" ist keine Internetadresse.\r\n"
                                      "Soll sie trotzdem geöffnet werden?")
                           .arg(url.left(300)),
                       52, QStringLiteral("Link öffnen"), this)
                   != Antwort::Ja)
            return;
        starter.url_oeffnen(url);
        return;
    }
    if (pfad == QLatin1String("nStd")) {
        // The marker file of old is still written, where the program may
        // write; the registered program is found without it.
        const QString ordner = Spezialordner_Pfad(26);
        if (!ordner.isEmpty() && QDir().mkpath(ordner)) {
            QFile dummy(QDir(ordner).filePath(QStringLiteral("Dummy.htm")));
            if (dummy.open(QIODevice::WriteOnly | QIODevice::Truncate))
                dummy.write("Dies ist eine Dummy Datei\r\n");
        }
        const QStringList befehl = starter.webbefehl(url);
        if (!befehl.isEmpty())
            starter.programm_starten(befehl.first(), befehl.mid(1),
                                     QFileInfo(befehl.first()).absolutePath());
        return;
    }
    if (pfad.isEmpty())
        return;
    starter.programm_starten(pfad, {url}, QFileInfo(pfad).absolutePath());
}

// ---------------------------------------------------------------- search windows

void frmmain::tmrOrdnersuchen_Timer()
{
    tmrOrdnersuchen->stop();
    Dialogfabrik *f = Dialoge::fabrik();
    if (!f || Pfad().isEmpty())
        return;
    f->Ordner_suchen();
    tvTreeView->setFocus();
}

void frmmain::Suchen_Dialog()
{
    if (!Sammlung_offen_pruefen())
        return;
    // The dialog opens once the event that asked for it has ended.
    QTimer::singleShot(0, this, [this] {
        Dialogfabrik *f = Dialoge::fabrik();
        if (f && !Pfad().isEmpty())
            f->Suchen();
    });
}
