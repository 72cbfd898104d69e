// The results window's list of open browser windows (mode 5).
#include "browsers/frmErgebnis.h"

#include "core/Browserfenster.h"
#include "core/Ordneroperationen.h"
#include "core/Sammlung.h"
#include "mainwindow/frmmain.h"
#include "platform/Adressleser.h"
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
    const QList<Oberfenster> alle = Plattform::fensterliste().Fenster();
    // Only the windows that can become rows are worth asking about: each
    // question goes to another program.
    QList<Oberfenster> gefragt;
    for (const Oberfenster &o : alle)
        if (!o.verborgen && !o.titel.isEmpty() && Familie_von(o.instanz, o.klasse) != Browserfamilie::Keine)
            gefragt << o;
    const QHash<unsigned long, QString> adressen =
        gefragt.isEmpty() ? QHash<unsigned long, QString>() : Plattform::adressleser().Adressen(gefragt);
    QList<Browserfenster> fenster;
    for (const Oberfenster &o : alle)
        fenster << Browserfenster{o.kennung, o.instanz, o.klasse, o.titel, o.verborgen, adressen.value(o.kennung)};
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
