// Commands that open a dialog run from a one-shot timer, after the event
// that asked for them has ended; the hotkey poller lives here too.
#include "mainwindow/frmmain.h"

#include "core/Browserantwort.h"
#include "core/Browserfenster.h"
#include "core/Dateioperationen.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/Fensterintern.h"
#include "platform/Browsersitzung.h"
#include "platform/Fensterliste.h"
#include "platform/Tastenzustand.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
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

namespace {

// The window the hotkey was pressed over. The window list tells which
// window it is (its id, class and process name the browser's session);
// when the list does not know it, or the focus moved between the two
// questions, the title is all there is.
Oberfenster Fenster_vorn(const QString &titel)
{
    if (std::optional<Oberfenster> vorn = Plattform::fensterliste().vorderes_Fenster(); vorn && vorn->titel == titel)
        return *vorn;
    Oberfenster f;
    f.titel = titel;
    return f;
}

// The browser's page goes into the dialog as a browser's own answer would
// put it there: address and title, and the title, cleaned, as the name of
// the icon file. An address bar's text without its scheme gets one; an
// address that is no web page (the browser's own pages) is none. False
// when there is nothing to put in.
bool Seite_vorgeben(Linkvorgabe &v, const std::optional<Browserseite> &seite)
{
    if (!seite)
        return false;
    const QString url = Leistenadresse(seite->url);
    if (url.isEmpty() && seite->titel.isEmpty())
        return false;
    v.vorbelegt = true;
    v.url = url;
    v.titel = seite->titel;
    QString name = seite->titel;
    Dateiname_bereinigen(name);
    v.iconname = name;
    return true;
}

} // namespace

// The link dialog opens within 4 s of the key, with the title alone where
// the browser has not written the page by then.
constexpr qint64 Seitenwartezeit_ms = 3200;

struct frmmain::Seitenfrage
{
    Oberfenster fenster;
    QString browser;
    QElapsedTimer uhr;
    QDateTime taste;  // when the key was seen
};

void frmmain::tmrTastenabfrage_Timer()
{
    // Nothing while a window of the program is modal (the link dialog must
    // never open over itself), while no collection is open (there is no
    // folder to write into) or while an earlier press still waits.
    if (Pfad().isEmpty() || aktueller_Ordner().isEmpty() || QApplication::activeModalWidget()
        || !Dialoge::fabrik() || m_seitenfrage)
        return;
    Tastenzustand &t = Plattform::tastenzustand();
    if (!t.verfuegbar() || !t.gedrueckt(Hotkey_Tasten[0]))
        return;
    const int zusatz = Zusatztaste_ermitteln(t);
    if (!(zusatz == Hotkey_Tasten[1] || (Hotkey_Tasten[1] == 5 && zusatz == -1)))
        return;
    const QString titel = t.vorderes_Fenster();
    const QString browser = Browser_aus_Fenstertitel(titel);
    if (browser.isEmpty())
        return;
    tmrTastenabfrage->stop();
    m_seitenfrage = std::make_shared<Seitenfrage>(Seitenfrage{Fenster_vorn(titel), browser, {}, QDateTime::currentDateTime()});
    m_seitenfrage->uhr.start();
    Seite_erfragen();
}

void frmmain::Seite_erfragen()
{
    if (!m_seitenfrage)
        return;
    const Seitenantwort antwort = Plattform::browsersitzung().Seite(m_seitenfrage->fenster, m_seitenfrage->taste);
    // Asked again from the timer, not from a loop: the program goes on
    // meanwhile.
    if (antwort.warten && m_seitenfrage->uhr.elapsed() < Seitenwartezeit_ms) {
        tmrSeitenwarten->start();
        return;
    }
    const std::shared_ptr<Seitenfrage> frage = std::move(m_seitenfrage);
    Linkvorgabe v;
    v.IV = true;
    v.iconname_ueberspringen = true;
    // Without the browser's page the dialog asks the browser itself, as it
    // always did.
    if (!Seite_vorgeben(v, antwort.seite))
        v.browserdienst = frage->browser;
    Link_hinzufuegen_Dialog(v);
    if (Tastenabfrage)
        tmrTastenabfrage->start();
}
