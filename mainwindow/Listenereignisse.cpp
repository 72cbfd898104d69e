// What the link list does on mouse, keys and drops.
#include "mainwindow/frmmain.h"

#include "core/Dateioperationen.h"
#include "core/Sammlung.h"
#include "core/Ziehdaten.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Fensterintern.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>

using namespace Fensterintern;

// ---------------------------------------------------------------- link list events

void frmmain::lvListView_DblClick()
{
    const int i = ausgewaehlter_Datensatz();
    if (i < 0 || i >= Linkliste.size())
        return;
    Url_öffnen(Linkliste.at(i).Url, Linkliste.at(i).Webbrowser);
}

void frmmain::lvListView_ColumnClick(int spalte)
{
    int folge = 0;
    if (lvModell->Sorted() && lvModell->SortKey() == spalte)
        folge = lvModell->SortOrder() == 0 ? 1 : 0;
    lvModell->sort(spalte, folge ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_sortIcons.SetHeaderIcons(spalte, folge);
    m_sortierpfeilAusstehend = false;
}

void frmmain::lvListView_KeyDown(int taste, Qt::KeyboardModifiers zusatz)
{
    if (taste == Qt::Key_Delete) {
        lvlöschen(false);
        return;
    }
    if (zusatz != Qt::ControlModifier)
        return;
    switch (taste) {
    case Qt::Key_A:
        mlvMarkieren_Click();
        break;
    case Qt::Key_C:
        murlkopie_Click();
        break;
    case Qt::Key_E:
        if (Sammlung_offen_pruefen())
            Befehl_vormerken(2);
        break;
    case Qt::Key_H:
        if (Sammlung_offen_pruefen())
            Befehl_vormerken(1);
        break;
    case Qt::Key_F:
        Suchen_Dialog();
        break;
    default:
        break;
    }
}


bool frmmain::Link_fallen_lassen(const QMimeData *daten, bool mitIconname)
{
    if (!ist_Linkdrop(daten))
        return false;
    if (!Sammlung_offen_pruefen())
        return false;
    const Gezogener_Link g = Link_aus_Ziehdaten(daten);
    auto v = std::make_unique<Linkvorgabe>();
    v->vorbelegt = true;
    v->url = g.url;
    v->titel = g.titel;
    if (mitIconname && !g.titel.isEmpty()) {
        QString name = g.titel;
        Dateiname_bereinigen(name);
        v->iconname = name + QStringLiteral(".ico");
        v->iconname_ueberspringen = true;
    }
    // The dialog opens once the drop has ended.
    m_linkvorgabe = std::move(v);
    Befehl_vormerken(1);
    return true;
}

bool frmmain::Liste_Drop(QEvent *ev)
{
    auto *de = static_cast<QDropEvent *>(ev);
    // Links are taken from the browser as copies only, into an open
    // collection; the program's own drags are not taken in again.
    if (Pfad().isEmpty() || de->mimeData()->hasFormat(Linkzieh_Mimetyp())
        || !ist_Linkdrop(de->mimeData()) || !(de->possibleActions() & Qt::CopyAction)) {
        de->ignore();
        return true;
    }
    de->setDropAction(Qt::CopyAction);
    if (ev->type() == QEvent::Drop) {
        if (Link_fallen_lassen(de->mimeData(), true))
            de->accept();
        else
            de->ignore();
        return true;
    }
    de->accept();
    return true;
}

void frmmain::dragEnterEvent(QDragEnterEvent *e)
{
    dragMoveEvent(e);
}

void frmmain::dragMoveEvent(QDragMoveEvent *e)
{
    // The tree takes no drops yet: a link let go over a folder must not
    // land in another one.
    const QPoint imBaum = tvTreeView->mapFrom(this, e->position().toPoint());
    const bool ueberBaum = tvTreeView->rect().contains(imBaum);
    if (!Pfad().isEmpty() && !ueberBaum && !e->mimeData()->hasFormat(Linkzieh_Mimetyp())
        && ist_Linkdrop(e->mimeData()) && (e->possibleActions() & Qt::CopyAction)) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void frmmain::dropEvent(QDropEvent *e)
{
    QDragMoveEvent pruefung(e->position().toPoint(), e->possibleActions(), e->mimeData(),
                            e->buttons(), e->modifiers());
    dragMoveEvent(&pruefung);
    if (!pruefung.isAccepted()) {
        e->ignore();
        return;
    }
    e->setDropAction(Qt::CopyAction);
    if (Link_fallen_lassen(e->mimeData(), false))
        e->accept();
    else
        e->ignore();
}

// ---------------------------------------------------------------- dragging links

bool frmmain::waehrend_des_Ziehens(quint64 zeitpunkt) const
{
    // 0 is the time of events that name none.
    return zeitpunkt != 0 && m_ziehzeit.first != 0 && zeitpunkt >= m_ziehzeit.first
           && zeitpunkt <= m_ziehzeit.second;
}

QString frmmain::Linkzieh_Mimetyp()
{
    return QStringLiteral("application/x-quellmark-links");
}

bool frmmain::lvListView_MouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift,
                                   const QPoint &pos)
{
    if (Button != Qt::LeftButton)
        return false;
    const Qt::KeyboardModifiers zusatz = Shift & ~Qt::KeypadModifier;
    if (ALTDrag == 1 && zusatz != Qt::AltModifier)
        return false;
    if (m_fokusBereich == 1)
        return false;
    const QModelIndex unter = lvListView->indexAt(pos);
    if (!unter.isValid())
        return false;
    // The click that began the drag may have reduced a selection of several
    // links to one: they are selected again.
    const int getroffen = lvModell->Datensatz(unter.row());
    m_listenauswahlAktiv = m_listenauswahl.size() >= 2 && m_listenauswahl.contains(getroffen);
    if (m_listenauswahlAktiv) {
        // Neighbouring rows go back as one range: a selection of one range
        // per row makes every later question about it (is this row
        // selected?) cost as many steps as there are links.
        QList<int> zeilen;
        zeilen.reserve(m_listenauswahl.size());
        for (int i : std::as_const(m_listenauswahl)) {
            const int zeile = lvModell->Zeile(i);
            if (zeile >= 0)
                zeilen.append(zeile);
        }
        std::sort(zeilen.begin(), zeilen.end());
        const int letzteSpalte = lvModell->columnCount() - 1;
        QItemSelection auswahl;
        for (qsizetype k = 0; k < zeilen.size();) {
            qsizetype j = k;
            while (j + 1 < zeilen.size() && zeilen.at(j + 1) <= zeilen.at(j) + 1)
                ++j;
            auswahl.append(QItemSelectionRange(lvModell->index(zeilen.at(k), 0),
                                               lvModell->index(zeilen.at(j), letzteSpalte)));
            k = j + 1;
        }
        lvListView->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
    }
    const QList<int> datensaetze = markierte_Datensaetze();
    if (datensaetze.isEmpty())
        return false;
    auto *daten = new QMimeData;
    QStringList teile{aktueller_Ordner()};
    QList<QUrl> urls;
    Ziehvorgang v;
    v.art = 2;
    v.ordner = aktueller_Ordner();
    for (int i : datensaetze) {
        teile << QString::number(i);
        urls << QUrl(Linkliste.at(i).Url);
        v.datensaetze << i;
        v.eintraege << Linkliste.at(i);
    }
    daten->setData(Linkzieh_Mimetyp(), teile.join(QLatin1Char('\n')).toUtf8());
    daten->setUrls(urls);
    Ziehen_starten(daten, v,
                   Sammlung().ILSymbole.bild(Sammlung().Standard_Icons[2]).pixmap(16, 16));
    return true;
}

bool frmmain::Liste_Ereignis(QObject *obj, QEvent *ev)
{
    if (obj == lvListView->viewport()) {
        if (ev->type() == QEvent::DragEnter || ev->type() == QEvent::DragMove
            || ev->type() == QEvent::Drop)
            return Liste_Drop(ev);
        if (ev->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(ev);
            // A press the user made while the last drag was still being
            // prepared or running waited in the queue: it begins no drag of
            // its own.
            m_ziehBereit = me->button() == Qt::LeftButton && !waehrend_des_Ziehens(me->timestamp());
            m_ziehStart = me->position().toPoint();
            m_listenauswahl = markierte_Datensaetze();
        } else if (ev->type() == QEvent::MouseMove && m_ziehBereit) {
            auto *me = static_cast<QMouseEvent *>(ev);
            if ((me->position().toPoint() - m_ziehStart).manhattanLength()
                >= QApplication::startDragDistance()) {
                m_ziehBereit = false;
                QElapsedTimer dauer;
                dauer.start();
                const quint64 beginn = me->timestamp();
                if (lvListView_MouseMove(me->buttons(), me->modifiers(), m_ziehStart)) {
                    // Input events carry the time they were made at, in
                    // milliseconds; this is the latest time the drag may
                    // have ended at on that clock.
                    m_ziehzeit = {beginn, beginn + quint64(dauer.elapsed()) + 1};
                    return true;
                }
            }
        } else if (ev->type() == QEvent::MouseButtonRelease) {
            m_ziehBereit = false;
        }
        return false;
    }
    if (ev->type() == QEvent::FocusIn) {
        m_fokusBereich = 2;
        lvInfo();
        return false;
    }
    if (ev->type() != QEvent::KeyPress)
        return false;
    auto *ke = static_cast<QKeyEvent *>(ev);
    const Qt::KeyboardModifiers zusatz = ke->modifiers() & ~Qt::KeypadModifier;
    const int k = ke->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && zusatz == Qt::NoModifier) {
        lvListView_DblClick();
        return true;
    }
    if (k == Qt::Key_Delete
        || (zusatz == Qt::ControlModifier
            && (k == Qt::Key_A || k == Qt::Key_C || k == Qt::Key_E || k == Qt::Key_F
                || k == Qt::Key_H))) {
        lvListView_KeyDown(k, zusatz);
        return true;
    }
    return false;
}
