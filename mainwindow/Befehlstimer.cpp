// Commands that open a dialog run from a one-shot timer, after the event
// that asked for them has ended; the hotkey poller lives here too.
#include "mainwindow/frmmain.h"

#include "core/Browserantwort.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/Fensterintern.h"
#include "platform/Tastenzustand.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

using namespace Fensterintern;

// ---------------------------------------------------------------- deferred commands

void frmmain::Befehl_vormerken(quint8 befehl)
{
    Befehl_ausfuehren = befehl;
    tmrMenübefehl->start();
}

void frmmain::tmrMenübefehl_Timer()
{
    tmrMenübefehl->stop();
    switch (Befehl_ausfuehren) {
    case 1:
        if (m_linkvorgabe) {
            const Linkvorgabe v = *m_linkvorgabe;
            m_linkvorgabe.reset();
            Link_hinzufuegen_Dialog(v);
        } else {
            Link_hinzufuegen_Dialog();
        }
        break;
    case 2:
        Link_aendern_Dialog();
        break;
    case 3:
        Ordner_neu_Dialog();
        break;
    case 4:
        Ordner_aendern_Dialog();
        break;
    default:
        break;
    }
}

void frmmain::Link_hinzufuegen_Dialog()
{
    Link_hinzufuegen_Dialog(Linkvorgabe{});
}

void frmmain::Link_hinzufuegen_Dialog(const Linkvorgabe &vorgabe)
{
    // Links are written into the selected folder: without a collection there
    // is none.
    Dialogfabrik *f = Dialoge::fabrik();
    if (!f || Pfad().isEmpty() || aktueller_Ordner().isEmpty())
        return;
    f->Link_hinzufuegen(vorgabe);
    lvInfo();
}

void frmmain::Link_aendern_Dialog()
{
    Dialogfabrik *f = Dialoge::fabrik();
    if (!f || Pfad().isEmpty() || ausgewaehlter_Datensatz() < 0)
        return;
    f->Link_aendern();
    lvListView->setFocus();
}

void frmmain::Ordner_neu_Dialog()
{
    Dialogfabrik *f = Dialoge::fabrik();
    if (!f || Pfad().isEmpty() || !tvTreeView->currentItem())
        return;
    f->Ordnerverwaltung(true);
    tvTreeView->setFocus();
}

void frmmain::Ordner_aendern_Dialog()
{
    Dialogfabrik *f = Dialoge::fabrik();
    if (!f || Pfad().isEmpty() || !tvTreeView->currentItem())
        return;
    f->Ordnerverwaltung(false);
    tvTreeView->setFocus();
}

// ---------------------------------------------------------------- hotkey

int frmmain::Zusatztaste_ermitteln(Tastenzustand &t)
{
    if (t.gedrueckt(17)) {
        if (t.gedrueckt(18))
            return 4;
        if (t.gedrueckt(162) || t.gedrueckt(163))
            return 2;
        return -1;
    }
    if (t.gedrueckt(16))
        return 1;
    if (t.gedrueckt(18))
        return 3;
    return -1;
}

void frmmain::tmrTastenabfrage_Timer()
{
    // Nothing while a window of the program is modal (the link dialog must
    // never open over itself) or while no collection is open (there is no
    // folder to write into).
    if (Pfad().isEmpty() || aktueller_Ordner().isEmpty() || QApplication::activeModalWidget()
        || !Dialoge::fabrik())
        return;
    Tastenzustand &t = Plattform::tastenzustand();
    if (!t.verfuegbar() || !t.gedrueckt(Hotkey_Tasten[0]))
        return;
    const int zusatz = Zusatztaste_ermitteln(t);
    if (!(zusatz == Hotkey_Tasten[1] || (Hotkey_Tasten[1] == 5 && zusatz == -1)))
        return;
    const QString browser = Browser_aus_Fenstertitel(t.vorderes_Fenster());
    if (browser.isEmpty())
        return;
    tmrTastenabfrage->stop();
    Linkvorgabe v;
    v.IV = true;
    v.browserdienst = browser;
    v.iconname_ueberspringen = true;
    Link_hinzufuegen_Dialog(v);
    if (Tastenabfrage)
        tmrTastenabfrage->start();
}
