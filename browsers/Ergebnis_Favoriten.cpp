// The results window's list of favourites (mode 3).
#include "browsers/frmErgebnis.h"
#include "core/Favoriten.h"
#include "core/Ordneroperationen.h"
#include "core/Sammlung.h"
#include "mainwindow/frmladen.h"
#include "mainwindow/frmmain.h"

void frmErgebnis::InetFav()
{
    // The shortcuts are filed below the folder selected in the main tree:
    // the reader's "Bookmarks\" stands for that folder.
    QString basis = QStringLiteral("Bookmarks\\");
    if (frmmain *f = frmmain::Instanz(); f && !f->Pfad().isEmpty()) {
        const QString ordner = Anzeigepfad(Datenordner(f->Pfad()), f->aktueller_Ordner());
        if (!ordner.isEmpty())
            basis = ordner;
    }
    setEnabled(false);
    const QList<Favorit> favoriten =
        Favoriten_einlesen(fPfad, [] { return frmladen::Instanz().Abbruch; });
    QList<Ergebniszeile> zeilen;
    zeilen.reserve(favoriten.size());
    const qsizetype wurzel = QStringLiteral("Bookmarks\\").size();
    for (const Favorit &fav : favoriten) {
        Ergebniszeile z;
        z.eintrag.Titel = fav.titel;
        z.eintrag.Url = fav.url;
        z.ordnertext = basis + fav.zielordner.mid(wurzel);
        zeilen << std::move(z);
    }
    modell->Zeilen_setzen(std::move(zeilen));
    setEnabled(true);
    Liste_fertig(QStringLiteral("Internet Explorer Favoriten [Einträge: %1]").arg(modell->anzahl()));
}
