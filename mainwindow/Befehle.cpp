// The commands of the menu bar, the two pop-up menus and the toolbars.
#include "mainwindow/frmmain.h"

#include "core/Betriebssystem.h"
#include "core/Browserantwort.h"
#include "core/Dateioperationen.h"
#include "core/IniDatei.h"
#include "core/LinksDat.h"
#include "core/Nachschlagen.h"
#include "core/Programmeinstellungen.h"
#include "core/Sammlung.h"
#include "core/Ziehdaten.h"
#include "mainwindow/Baumhelfer.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Listenhelfer.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/Fensterintern.h"
#include "mainwindow/frmladen.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"
#include "platform/Tastenzustand.h"
#include "platform/Twips.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"
#include "platform/basis/Starter.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QUrl>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTime>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

using namespace Fensterintern;

void frmmain::Menues_aufbauen()
{
    QMenu *mnuFile = menuBar()->addMenu(QStringLiteral("&Datei"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction *a = mnuFile->addAction(QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N),
                                    this, [this] { mnuFileNew_Click(); });
    a->setObjectName(QStringLiteral("mnuFileNew"));
    a = mnuFile->addAction(QStringLiteral("ö&ffnen..."), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                           [this] { mnuFileOpen_Click(); });
    a->setObjectName(QStringLiteral("mnuFileOpen"));
    a = mnuFile->addAction(QStringLiteral("&speichern unter .."), QKeySequence(Qt::CTRL | Qt::Key_S),
                           this, [this] { mspeichernunter_Click(); });
    a->setObjectName(QStringLiteral("mspeichernunter"));
    mnuFile->addSeparator();
    a = mnuFile->addAction(QStringLiteral("&Beenden"), this, [this] { close(); });
    a->setObjectName(QStringLiteral("mEnde"));

    QMenu *mnuView = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuViewToolbar = mnuView->addAction(QStringLiteral("&Symbolleiste"), this,
                                        [this] { mnuViewToolbar_Click(); });
    mnuViewToolbar->setObjectName(QStringLiteral("mnuViewToolbar"));
    mnuViewToolbar->setCheckable(true);
    mnuViewToolbar->setChecked(true);
    mSlS = mnuView->addMenu(QStringLiteral("S&ymbolleisten Symbole"));
    mSlS->setObjectName(QStringLiteral("mSlS"));
    a = mSlS->addAction(QStringLiteral("&alle einblenden"), this, [this] { mSlS_alle(true); });
    a->setObjectName(QStringLiteral("mSlS_ae"));
    a = mSlS->addAction(QStringLiteral("&alle ausblenden"), this, [this] { mSlS_alle(false); });
    a->setObjectName(QStringLiteral("mSlS_aa"));
    mSlS->addSeparator();
    const QStringList eintraege{QString(), QStringLiteral("&Neu"), QString(),
                                QStringLiteral("&Öffnen"), QStringLiteral("&Speichern"),
                                QString(), QStringLiteral("&Kopie"), QStringLiteral("&Löschen")};
    for (int i = 1; i < eintraege.size(); ++i) {
        if (eintraege[i].isEmpty() || !tbButtons[i])
            continue;
        QAction *m = mSlS->addAction(eintraege[i], this, [this, i] { mToolBarEinträge_Click(i); });
        m->setObjectName(QStringLiteral("mToolBarEinträge%1").arg(i));
        m->setCheckable(true);
        m->setChecked(true);
        mToolBarEinträge[i] = m;
    }
    mnuViewStatusBar = mnuView->addAction(QStringLiteral("S&tatusleiste"), this,
                                          [this] { mnuViewStatusBar_Click(); });
    mnuViewStatusBar->setObjectName(QStringLiteral("mnuViewStatusBar"));
    mnuViewStatusBar->setCheckable(true);
    mnuViewStatusBar->setChecked(true);
    mStlS = mnuView->addMenu(QStringLiteral("Status&leisten Symbole"));
    mStlS->setObjectName(QStringLiteral("mStlS"));
    const QStringList info{QStringLiteral("&Einträge"), QStringLiteral("&WebBrowser"),
                           QStringLiteral("&Datum"), QStringLiteral("&Zeit"),
                           QStringLiteral("&Information")};
    for (int i = 1; i <= 5; ++i) {
        QAction *m = mStlS->addAction(info[i - 1], this, [this, i] { InfoLeiste_Click(i); });
        m->setObjectName(QStringLiteral("InfoLeiste%1").arg(i));
        m->setCheckable(true);
        m->setChecked(true);
        InfoLeiste[i] = m;
    }
    mnuView->addSeparator();
    a = mnuView->addAction(QStringLiteral("&Aktualisieren"), this, [this] { mAktualisieren_Click(); });
    a->setObjectName(QStringLiteral("mAktualisieren"));

    QMenu *mnuHelp = menuBar()->addMenu(QStringLiteral("&?"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    a = mnuHelp->addAction(QStringLiteral("&About"), this, [] {
        if (Dialogfabrik *f = Dialoge::fabrik())
            f->Info();
    });
    a->setObjectName(QStringLiteral("mnuHelpAbout"));
}


// ---------------------------------------------------------------- view menu

void frmmain::InfoLeiste_Click(int Index)
{
    // The action has already flipped its check mark.
    Panels[Index - 1]->setVisible(InfoLeiste[Index]->isChecked());
}

void frmmain::mnuViewToolbar_Click()
{
    const bool sichtbar = mnuViewToolbar->isChecked();
    tbToolBar->setVisible(sichtbar);
    mSlS->setEnabled(sichtbar);
    double x = m_splitterLeft;
    SizeControls(x);
}

void frmmain::mnuViewStatusBar_Click()
{
    const bool sichtbar = mnuViewStatusBar->isChecked();
    sbStatusBar->setVisible(sichtbar);
    mStlS->setEnabled(sichtbar);
    double x = m_splitterLeft;
    SizeControls(x);
}

void frmmain::mToolBarEinträge_Click(int Index)
{
    if (!tbButtons[Index])
        return;
    tbButtons[Index]->setVisible(mToolBarEinträge[Index]->isChecked());
    Trennstriche_anpassen();
}

void frmmain::Trennstriche_anpassen()
{
    auto an = [this](int i) { return mToolBarEinträge[i] && mToolBarEinträge[i]->isChecked(); };
    tbButtons[2]->setVisible(an(1));
    tbButtons[5]->setVisible(an(3) || an(4));
}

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
    if (!Pfad().isEmpty())
        return true;
    Meldung(QStringLiteral("Sie müssen zuerst über Speichern unter\r\n oder Neu einene Zieldatei angeben"),
            48, KeinPfadTitel, this);
    return false;
}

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
    if (Index == 6)
        Kopieren();
    else if (Index == 7)
        Loeschen();
}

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
    if (Meldung(QStringLiteral("Möchten Sie wirklich den ausgewählten Ordner\r\nmit allen Links und Unterverzeichnissen löschen?"),
                51, QStringLiteral("Ordner löschen"), this)
        != Antwort::Ja)
        return;
    QString ordner = k->data(0, Knotenrolle::Schluessel).toString();
    if (ordner.endsWith(QLatin1Char('/')))
        ordner.chop(1);
    if (!Datei_loeschen(ordner)) {
        Meldung(QStringLiteral("Der Ordner \"%1\" konnte nicht in den Papierkorb verschoben werden.")
                    .arg(QDir::toNativeSeparators(ordner)),
                48, QStringLiteral("Ordner löschen"), this);
        return;
    }
    QTreeWidgetItem *eltern = k->parent();
    tvTreeView->setCurrentItem(eltern);
    delete k;
    lvLaden();
    OrdnerInfo();
}


// ---------------------------------------------------------------- pop-ups

void frmmain::Popups_aufbauen()
{
    mlv = new QMenu(this);
    mlv->setObjectName(QStringLiteral("mlv"));
    QAction *a = mlv->addAction(QStringLiteral("All&e markierten Links öffnen"), this,
                                [this] { mlvurl_öffnen_Click(); });
    a->setObjectName(QStringLiteral("mlvurl_öffnen"));
    a = mlv->addAction(QStringLiteral("&Hinzufügen"), this, [this] { Befehl_vormerken(1); });
    a->setObjectName(QStringLiteral("mlvHinzufügen"));
    a = mlv->addAction(QStringLiteral("&Ändern"), this, [this] { Befehl_vormerken(2); });
    a->setObjectName(QStringLiteral("mlvÄndern"));
    a = mlv->addAction(QStringLiteral("&Löschen"), this, [this] {
        lvlöschen(false);
        lvInfo();
    });
    a->setObjectName(QStringLiteral("mlvlöschen"));
    mlv->addSeparator();
    a = mlv->addAction(QStringLiteral("Alles &Markieren"), this, [this] { mlvMarkieren_Click(); });
    a->setObjectName(QStringLiteral("mlvMarkieren"));
    a = mlv->addAction(QStringLiteral("&Url kopieren"), this, [this] { murlkopie_Click(); });
    a->setObjectName(QStringLiteral("murlkopie"));

    mtv = new QMenu(this);
    mtv->setObjectName(QStringLiteral("mtv"));
    a = mtv->addAction(QStringLiteral("&Neu"), this, [this] { Befehl_vormerken(3); });
    a->setObjectName(QStringLiteral("mtv_neu"));
    a = mtv->addAction(QStringLiteral("&Editiern"), this, [this] { Befehl_vormerken(4); });
    a->setObjectName(QStringLiteral("mtv_Umbenennen"));
    a = mtv->addAction(QStringLiteral("&Löschen"), this, [this] { mtv_löschen_Click(); });
    a->setObjectName(QStringLiteral("mtv_löschen"));
}

void frmmain::mlv_zeigen(const QPoint &global)
{
    if (Pfad().isEmpty()) {
        Meldung(QStringLiteral("Sie müssen zuerst über Speichern unter\r\n oder Neu einene Zieldatei angeben"),
                48, KeinPfadTitel, this);
        return;
    }
    // Entries that need a link are off in an empty list.
    const bool aktiv = lvModell->rowCount() > 0;
    for (QAction *a : mlv->actions())
        if (a->objectName() != QLatin1String("mlvHinzufügen") && !a->isSeparator())
            a->setEnabled(aktiv);
    mlv->popup(global);
}

void frmmain::mtv_zeigen(const QPoint &global)
{
    if (Pfad().isEmpty()) {
        Meldung(QStringLiteral("Sie müssen zuerst über Speichern unter\r\noder Neu einene Zieldatei angeben"),
                48, KeinPfadTitel, this);
        return;
    }
    const bool aktiv = !aktueller_Ordner().isEmpty();
    for (QAction *a : mtv->actions())
        a->setEnabled(aktiv);
    mtv->popup(global);
}


void frmmain::mlvMarkieren_Click()
{
    lvListView->selectAll();
}

void frmmain::murlkopie_Click()
{
    QStringList urls;
    for (int i : markierte_Datensaetze())
        urls << Linkliste.at(i).Url;
    if (urls.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(urls.join(QStringLiteral("\r\n")));
}

void frmmain::mlvurl_öffnen_Click()
{
    for (int i : markierte_Datensaetze())
        Url_öffnen(Linkliste.at(i).Url, Linkliste.at(i).Webbrowser);
}
