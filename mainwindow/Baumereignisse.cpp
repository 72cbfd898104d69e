// What the folder tree does on focus, expand, click, keys and drops, and
// dragging links and folders onto its folders.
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

// ---------------------------------------------------------------- tree

void frmmain::tvTreeView_Expand(QTreeWidgetItem *Node)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Unterordner_nachladen(tvTreeView, Node);
    QApplication::restoreOverrideCursor();
}

void frmmain::tvTreeView_Auswahl(QTreeWidgetItem *Node)
{
    // However the selection changed (mouse, keys, code), the list shows the
    // links of the selected folder: the store writes to that folder's file.
    if (m_laedt || !Node)
        return;
    OrdnerInfo();
    lvLaden();
    if (m_sortierpfeilAusstehend && lvModell->rowCount() > 0)
        Sortierpfeil_zeichnen();
}

bool frmmain::Baum_Ereignis(QObject *obj, QEvent *ev)
{
    if (obj != tvTreeView)
        return false;
    if (ev->type() == QEvent::FocusIn) {
        m_fokusBereich = 1;
        OrdnerInfo();
        return false;
    }
    if (ev->type() != QEvent::KeyPress)
        return false;
    auto *ke = static_cast<QKeyEvent *>(ev);
    const Qt::KeyboardModifiers zusatz = ke->modifiers() & ~Qt::KeypadModifier;
    if (zusatz == Qt::ControlModifier
        && (ke->key() == Qt::Key_E || ke->key() == Qt::Key_H || ke->key() == Qt::Key_C)) {
        if (!Sammlung_offen_pruefen())
            return true;
        if (ke->key() == Qt::Key_H)
            Befehl_vormerken(3);
        else if (ke->key() == Qt::Key_E)
            Befehl_vormerken(4);
        else if (QTreeWidgetItem *k = tvTreeView->currentItem())
            QGuiApplication::clipboard()->setText(k->text(0));
        return true;
    }
    if (ke->key() == Qt::Key_Delete) {
        if (Sammlung_offen_pruefen())
            mtv_löschen_Click();
        return true;
    }
    return false;
}
