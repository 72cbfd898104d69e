// The results window's list of open browser windows (mode 5).
#include "browsers/frmErgebnis.h"

#include "core/Browserfenster.h"
#include "core/Ordneroperationen.h"
#include "core/Sammlung.h"
#include "mainwindow/frmmain.h"
#include "platform/Browsersitzung.h"
#include "platform/Fensterliste.h"

#include <QApplication>

namespace {

// The windows X11 shows, top of the stacking order first as they lie on
// the screen, each browser window with the address of the page it shows.
QList<Browserfenster> X11_Fenster(const QList<Oberfenster> &alle, Browsersitzung &sitzung)
{
    QList<Browserfenster> fenster;
    for (auto o = alle.crbegin(); o != alle.crend(); ++o) {
        Browserfenster f{o->kennung, o->instanz, o->klasse, o->titel, {}};
        // Only the windows that can become rows are worth asking about:
        // each question reads a browser's session.
        if (!o->titel.isEmpty() && Familie_von(o->instanz, o->klasse) != Browserfamilie::Keine)
            if (const std::optional<Browserseite> seite = sitzung.Seite(*o).seite)
                f.adresse = seite->url;
        fenster << f;
    }
    return fenster;
}

// The windows of browsers X11 cannot see (Wayland clients), from their
// profiles' sessions: the selected tab's page, its address where the page
// has no title (as the browser's tab shows it).
QList<Fensterzeile> Sitzungszeilen(const QList<Sitzungsfenster> &fenster, const QString &ordnertext)
{
    QList<Fensterzeile> zeilen;
    for (const Sitzungsfenster &s : fenster) {
        const QString titel = s.seite.titel.isEmpty() ? s.seite.url : s.seite.titel;
        if (titel.isEmpty())
            continue;
        zeilen << Fensterzeile{0, titel, Leistenadresse(s.seite.url), ordnertext};
    }
    return zeilen;
}

} // namespace

void frmErgebnis::Webbrowser_Fenster_auflisten()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString ordner, ordnertext;
    if (frmmain *f = frmmain::Instanz(); f && !f->Pfad().isEmpty()) {
        ordner = f->aktueller_Ordner();
        ordnertext = Anzeigepfad(Datenordner(f->Pfad()), ordner);
    }
    const QList<Oberfenster> alle = Plattform::fensterliste().Fenster();
    Browsersitzung &sitzung = Plattform::browsersitzung();
    const QList<Fensterzeile> gefunden = Fensterzeilen(X11_Fenster(alle, sitzung), ordnertext)
                                         + Sitzungszeilen(sitzung.Fenster_ohne_X11(alle), ordnertext);

    QList<Ergebniszeile> zeilen;
    for (const Fensterzeile &z : gefunden) {
        Ergebniszeile e;
        e.ordner = ordner;
        e.eintrag.Titel = z.titel;
        e.eintrag.Url = z.url;
        e.ordnertext = z.ordnertext;
        zeilen << std::move(e);
    }
    modell->Zeilen_setzen(std::move(zeilen));
    Liste_fertig(windowTitle() + QStringLiteral(" [Einträge: %1]").arg(modell->anzahl()));
    QApplication::restoreOverrideCursor();
}
