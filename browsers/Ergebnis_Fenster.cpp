// The results window's list of open browser windows (mode 5).
#include "browsers/frmErgebnis.h"

#include "core/Browserfenster.h"
#include "core/Ordneroperationen.h"
#include "core/Sammlung.h"
#include "mainwindow/frmmain.h"
#include "platform/Fensterliste.h"

#include <QApplication>

#include <algorithm>

void frmErgebnis::Webbrowser_Fenster_auflisten()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString ordner, ordnertext;
    if (frmmain *f = frmmain::Instanz(); f && !f->Pfad().isEmpty()) {
        ordner = f->aktueller_Ordner();
        ordnertext = Anzeigepfad(Datenordner(f->Pfad()), ordner);
    }
    QList<Browserfenster> fenster;
    for (const Oberfenster &o : Plattform::fensterliste().Fenster())
        // No address: no browser here gives its address bar to other
        // programs through the window system.
        fenster << Browserfenster{o.kennung, o.instanz, o.klasse, o.titel, o.verborgen, {}};
    // Top of the stacking order first, as the windows lie on the screen.
    std::reverse(fenster.begin(), fenster.end());

    QList<Ergebniszeile> zeilen;
    for (const Fensterzeile &z : Fensterzeilen(fenster, ordnertext)) {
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
