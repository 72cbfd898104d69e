// What the folder tree does on focus, expand, click, keys and drops, and
// dragging links and folders onto its folders.
#include "mainwindow/frmmain.h"

#include "core/Dateioperationen.h"
#include "core/Ordneroperationen.h"
#include "core/Sammlung.h"
#include "core/Ziehdaten.h"
#include "mainwindow/Baumdelegat.h"
#include "mainwindow/Baumhelfer.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Ordnerladen.h"
#include "platform/Meldungen.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QUuid>

namespace {

QString Schluessel(const QTreeWidgetItem *k)
{
    return k ? k->data(0, Knotenrolle::Schluessel).toString() : QString();
}

// A copy that outlives the drag: the source owns what the drop event hands
// over, and the work runs after the drop event has returned.
QMimeData *Ziehdaten_kopieren(const QMimeData *quelle)
{
    auto *kopie = new QMimeData;
    for (const QString &format : quelle->formats())
        kopie->setData(format, quelle->data(format));
    return kopie;
}

bool gleiche_Eintraege(const Linkeintrag &a, const Linkeintrag &b)
{
    return a.Url == b.Url && a.Titel == b.Titel && a.Webbrowser == b.Webbrowser
           && a.Info == b.Info && a.Datum == b.Datum && a.Zeit == b.Zeit
           && a.Symbolname == b.Symbolname;
}

}  // namespace

// ---------------------------------------------------------------- focus, expand, click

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

void frmmain::tvTreeView_NodeClick(QTreeWidgetItem *Node)
{
    // A click on another folder has loaded it through the change of the
    // selection already; one on the selected folder shows what its file
    // holds now, for instance lines added by another program.
    const bool schonGewaehlt = m_klickAufAuswahl;
    m_klickAufAuswahl = false;
    if (!schonGewaehlt || !Node || Node != tvTreeView->currentItem())
        return;
    tvTreeView_Auswahl(Node);
}

bool frmmain::Baum_Ereignis(QObject *obj, QEvent *ev)
{
    if (obj == tvTreeView->viewport()) {
        switch (ev->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return Baum_Ziehereignis(ev);
        case QEvent::MouseButtonPress: {
            auto *me = static_cast<QMouseEvent *>(ev);
            m_baumZiehBereit = me->button() == Qt::LeftButton;
            m_baumZiehStart = me->position().toPoint();
            QTreeWidgetItem *k = tvTreeView->itemAt(m_baumZiehStart);
            m_klickAufAuswahl = m_baumZiehBereit && k && k == tvTreeView->currentItem();
            return false;
        }
        case QEvent::MouseMove: {
            auto *me = static_cast<QMouseEvent *>(ev);
            if (!m_baumZiehBereit || !(me->buttons() & Qt::LeftButton))
                return false;
            if ((me->position().toPoint() - m_baumZiehStart).manhattanLength()
                < QApplication::startDragDistance())
                return false;
            m_baumZiehBereit = false;
            // Without a drag the view goes on selecting the folder under the
            // mouse, as a tree does while the button is held.
            return tvTreeView_MouseMove(me->buttons(), me->modifiers(), m_baumZiehStart);
        }
        case QEvent::MouseButtonRelease:
            m_baumZiehBereit = false;
            return false;
        default:
            return false;
        }
    }
    if (obj != tvTreeView)
        return false;
    if (ev->type() == QEvent::FocusIn) {
        m_fokusBereich = 1;
        OrdnerInfo();
        return false;
    }
    if (ev->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(ev)->reason() == QContextMenuEvent::Keyboard
        && Pfad().isEmpty()) {
        // The menu key names only "Speichern unter"; a right click names
        // "Neu" as well (the pop-up's own message).
        Meldung(QStringLiteral("Sie müssen zuerst über Speichern unter\r\neinene Zieldatei angeben"),
                48, QStringLiteral("Keinen Speicherpfad ausgewählt"), this);
        return true;
    }
    if (ev->type() != QEvent::KeyPress)
        return false;
    auto *ke = static_cast<QKeyEvent *>(ev);
    const Qt::KeyboardModifiers zusatz = ke->modifiers() & ~Qt::KeypadModifier;
    if (zusatz == Qt::ControlModifier
        && (ke->key() == Qt::Key_E || ke->key() == Qt::Key_H || ke->key() == Qt::Key_C
            || ke->key() == Qt::Key_F)) {
        if (!Sammlung_offen_pruefen())
            return true;
        if (ke->key() == Qt::Key_F)
            tmrOrdnersuchen->start();
        else if (ke->key() == Qt::Key_H)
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

// ---------------------------------------------------------------- starting a drag

QString frmmain::Ordnerzieh_Mimetyp()
{
    return QStringLiteral("application/x-quellmark-ordner");
}

QString frmmain::Ziehmarke_Mimetyp()
{
    return QStringLiteral("application/x-quellmark-ziehmarke");
}

bool frmmain::tvTreeView_MouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift,
                                   const QPoint &pos)
{
    if (Button != Qt::LeftButton || Pfad().isEmpty() || m_splitterZiehen)
        return false;
    const Qt::KeyboardModifiers zusatz = Shift & ~Qt::KeypadModifier;
    if (ALTDrag == 1 && zusatz != Qt::AltModifier)
        return false;
    if (m_fokusBereich != 1)
        return false;
    int teil = 0;
    QTreeWidgetItem *knoten = tvKnoten_unter_Maus(tvTreeView, pos, teil, 1);
    // The root is the data folder itself: it has nowhere to go.
    if (!knoten || !knoten->parent())
        return false;
    if (tvTreeView->currentItem() != knoten)
        tvTreeView->setCurrentItem(knoten);
    const QString key = Schluessel(knoten);
    auto *daten = new QMimeData;
    daten->setData(Ordnerzieh_Mimetyp(), key.toUtf8());
    Ziehvorgang v;
    v.art = 1;
    v.ordner = key;
    Ziehen_starten(daten, v, knoten->icon(0).pixmap(16, 16));
    return true;
}

void frmmain::Ziehen_starten(QMimeData *daten, Ziehvorgang vorgang, const QPixmap &bild)
{
    vorgang.marke = QUuid::createUuid().toString(QUuid::WithoutBraces);
    daten->setData(Ziehmarke_Mimetyp(), vorgang.marke.toUtf8());
    m_ziehen = vorgang;
    // The hotkey would open the link dialog in the middle of the drag.
    const bool abfrage = tmrTastenabfrage->isActive();
    tmrTastenabfrage->stop();
    if (Ziehen_ausfuehren) {
        Ziehen_ausfuehren(daten);
    } else {
        QPointer<QWidget> quelle = vorgang.art == 1 ? static_cast<QWidget *>(tvTreeView)
                                                    : static_cast<QWidget *>(lvListView);
        auto *ziehen = new QDrag(quelle);
        ziehen->setMimeData(daten);
        ziehen->setPixmap(bild);
        ziehen->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    }
    m_ziehen = Ziehvorgang{};
    Zielhervorhebung_setzen(nullptr);
    tmröffne_Ordner->stop();
    if (abfrage && Tastenabfrage)
        tmrTastenabfrage->start();
}

// ---------------------------------------------------------------- dragging over the tree

QString frmmain::Zielhervorhebung() const
{
    return m_baumdelegat ? m_baumdelegat->zielSchluessel : QString();
}

void frmmain::Zielhervorhebung_setzen(QTreeWidgetItem *knoten)
{
    const QString key = Schluessel(knoten);
    if (!m_baumdelegat || m_baumdelegat->zielSchluessel == key)
        return;
    m_baumdelegat->zielSchluessel = key;
    tvTreeView->viewport()->update();
}

frmmain::Ablageziel frmmain::Ablage_pruefen(const QMimeData *daten, const QPoint &pos,
                                           Qt::DropActions moeglich) const
{
    Ablageziel z;
    if (!daten || m_splitterZiehen || Pfad().isEmpty())
        return z;
    const bool eigene = !m_ziehen.marke.isEmpty() && daten->hasFormat(Ziehmarke_Mimetyp())
                        && QString::fromUtf8(daten->data(Ziehmarke_Mimetyp())) == m_ziehen.marke;
    if (eigene)
        z.art = m_ziehen.art;
    else if (ist_Linkdrop(daten) && (moeglich & Qt::CopyAction))
        z.art = 3;  // also a drag of another instance: its links are addresses
    else
        return z;
    z.knoten = tvKnoten_unter_Maus(tvTreeView, pos, z.teil, 1);
    if (!z.knoten)
        return z;
    const QString key = Schluessel(z.knoten);
    if (z.art == 1) {
        // Not onto itself or one of its own sub-folders, nor onto the parent
        // it is in already.
        const QString quelle = m_ziehen.ordner;
        z.erlaubt = !key.startsWith(quelle) && key != Verzeichnis_aus_Pfad(quelle.chopped(1));
    } else if (z.art == 2) {
        z.erlaubt = key != m_ziehen.ordner;
    } else {
        z.erlaubt = true;
    }
    return z;
}

bool frmmain::Baum_Ziehereignis(QEvent *ev)
{
    if (ev->type() == QEvent::DragLeave) {
        Zielhervorhebung_setzen(nullptr);
        tmröffne_Ordner->stop();
        return true;
    }
    auto *e = static_cast<QDropEvent *>(ev);
    const QPoint pos = e->position().toPoint();
    const Ablageziel z = Ablage_pruefen(e->mimeData(), pos, e->possibleActions());
    const Qt::DropAction aktion = z.art == 3 ? Qt::CopyAction : Qt::MoveAction;

    if (ev->type() == QEvent::Drop) {
        tmröffne_Ordner->stop();
        Zielhervorhebung_setzen(nullptr);
        if (!z.knoten || !z.erlaubt || z.art == 0) {
            e->ignore();
            return true;
        }
        e->setDropAction(aktion);
        e->accept();
        // The work on disk (and any dialog) comes once the drop event has
        // returned and the drag is over.
        const QString ziel = Schluessel(z.knoten);
        QPointer<frmmain> selbst(this);
        if (z.art == 3) {
            QMimeData *kopie = Ziehdaten_kopieren(e->mimeData());
            QTimer::singleShot(0, this, [selbst, kopie, ziel] {
                std::unique_ptr<QMimeData> daten(kopie);
                if (selbst && selbst->Ordner_auswaehlen(ziel))
                    selbst->Link_fallen_lassen(daten.get(), true);
            });
        } else {
            const Ziehvorgang v = m_ziehen;
            QTimer::singleShot(0, this, [selbst, v, ziel] {
                if (selbst)
                    selbst->Ablage_ausfuehren(v, ziel);
            });
        }
        return true;
    }

    // Enter and move.
    if (z.art == 0) {
        Zielhervorhebung_setzen(nullptr);
        tmröffne_Ordner->stop();
        e->ignore();
        return true;
    }
    const QString key = z.erlaubt ? Schluessel(z.knoten) : QString();
    if (key != m_ziehknoten)
        tmröffne_Ordner->stop();
    tvScrollen_beim_Ziehen(tvTreeView, pos, 3);
    Zielhervorhebung_setzen(z.erlaubt ? z.knoten : nullptr);
    // A folder opens under the drag only where the drop would be taken: the
    // dragged folder itself stays as it is.
    if (z.erlaubt && !z.knoten->isExpanded() && z.knoten->childCount() > 0) {
        if (z.teil == Trefferteil::Knopf) {
            tmröffne_Ordner->stop();
            z.knoten->setExpanded(true);
        } else if (!tmröffne_Ordner->isActive()) {
            tmröffne_Ordner->start();
        }
    }
    m_ziehknoten = key;
    if (ev->type() == QEvent::DragEnter) {
        // Taken in, so that the moves that follow are seen (a refused enter
        // would end them); the move right after it says whether a drop
        // would be taken here.
        e->setDropAction(aktion);
        e->accept();
        return true;
    }
    if (z.erlaubt) {
        e->setDropAction(aktion);
        e->accept();
    } else {
        e->ignore();
    }
    return true;
}

void frmmain::tmröffne_Ordner_Timer()
{
    tmröffne_Ordner->stop();
    // The folder is looked up again by its key: the tree may have changed
    // since the timer was started.
    if (m_ziehknoten.isEmpty())
        return;
    QTreeWidgetItem *k = tvKnoten_zu_Schluessel(tvTreeView, m_ziehknoten);
    if (k && !k->isExpanded() && k->childCount() > 0)
        k->setExpanded(true);
}

// ---------------------------------------------------------------- dropping

void frmmain::Ablage_ausfuehren(const Ziehvorgang &vorgang, const QString &zielKey)
{
    if (Pfad().isEmpty())
        return;
    if (vorgang.art == 2) {
        // The links dragged must still be the ones shown, in the folder
        // they came from.
        bool gleich = aktueller_Ordner() == vorgang.ordner
                      && vorgang.datensaetze.size() == vorgang.eintraege.size();
        for (int k = 0; gleich && k < vorgang.datensaetze.size(); ++k) {
            const int i = vorgang.datensaetze.at(k);
            gleich = i >= 0 && i < Linkliste.size()
                     && gleiche_Eintraege(Linkliste.at(i), vorgang.eintraege.at(k));
        }
        if (!gleich) {
            Meldung(QStringLiteral("Die gezogenen Links haben sich inzwischen geändert.\r\n"
                                   "Es wurde nichts verschoben."),
                    48, QStringLiteral("Verschieben nicht möglich"), this);
            return;
        }
        Datensaetze_verschieben(vorgang.datensaetze, zielKey);
        lvInfo();
        return;
    }
    if (vorgang.art != 1)
        return;
    const Ordnerverschiebung v = Ordner_verschieben(Datenordner(Pfad()), vorgang.ordner, zielKey);
    if (v.ergebnis == Ordnerverschiebung::Verschoben)
        tvEintrag_verschieben(vorgang.ordner, v.neuerSchluessel);
    else if (v.ergebnis != Ordnerverschiebung::NichtsZuTun)
        Meldung(v.meldung, 48, QStringLiteral("Ordner verschieben"), this);
}

void frmmain::tvEintrag_verschieben(const QString &QuellKey, const QString &ZielKey)
{
    const QString Q = Pfad_mit_Backslash(QuellKey);
    const QString Z = Pfad_mit_Backslash(ZielKey);
    const QString elternKey = Verzeichnis_aus_Pfad(Z.chopped(1));
    QTreeWidgetItem *alt = tvKnoten_zu_Schluessel(tvTreeView, Q);

    // One rebuild of tree and list for the whole move, not one per node the
    // selection passes over.
    m_laedt = true;
    tvTreeView->setUpdatesEnabled(false);
    QString text = Dateiname_aus_Pfad(Z.chopped(1));
    qint16 zu = Sammlung().Standard_Icons[0];
    qint16 offen = Sammlung().Standard_Icons[1];
    if (alt) {
        text = alt->text(0);
        zu = static_cast<qint16>(alt->data(0, Knotenrolle::Icon).toInt());
        offen = static_cast<qint16>(alt->data(0, Knotenrolle::Icon_select).toInt());
        if (alt->parent())
            tvTreeView->setCurrentItem(alt->parent());
        delete alt;
    }
    QTreeWidgetItem *eltern = tvKnoten_zu_Schluessel(tvTreeView, elternKey);
    QTreeWidgetItem *neu = nullptr;
    if (eltern) {
        const bool geladen = !eltern->parent() || eltern->data(0, Knotenrolle::Nachgeladen).toBool();
        if (!geladen) {
            // Its children were never read: reading them now brings the
            // moved folder with them, once.
            Unterordner_laden(tvTreeView, eltern);
            eltern->setData(0, Knotenrolle::Nachgeladen, true);
            neu = tvKnoten_zu_Schluessel(tvTreeView, Z);
        } else {
            neu = tvKnoten_zu_Schluessel(tvTreeView, Z);
            if (!neu) {
                Ordnereintrag e;
                e.Name = text;
                e.Pfad = Z;
                e.Icon = zu;
                e.Icon_select = offen;
                neu = Ordnerknoten_erstellen(e);
                int pos = 0;
                while (pos < eltern->childCount()
                       && eltern->child(pos)->text(0).compare(text, Qt::CaseInsensitive) < 0)
                    ++pos;
                eltern->insertChild(pos, neu);
                Unterordner_laden(tvTreeView, neu);
                neu->setData(0, Knotenrolle::Nachgeladen, true);
            }
        }
    }
    if (neu) {
        tvTreeView->setCurrentItem(neu);
    } else {
        // The new parent is not in the tree yet: its ancestors are opened,
        // which reads it and the moved folder from disk.
        tvKnoten_auswaehlen(Z, tvTreeView);
    }
    tvTreeView->setUpdatesEnabled(true);
    m_laedt = false;
    if (QTreeWidgetItem *k = tvTreeView->currentItem())
        tvTreeView->scrollToItem(k);
    OrdnerInfo();
    lvLaden();
}
