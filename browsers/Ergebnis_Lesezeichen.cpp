// The results window's list of a bookmark file (mode 4).
#include "browsers/frmErgebnis.h"

#include "core/Lesezeichendatei.h"
#include "core/Ordneroperationen.h"
#include "core/Sammlung.h"
#include "mainwindow/frmladen.h"
#include "mainwindow/frmmain.h"
#include "platform/Meldungen.h"

#include <QPointer>
#include <QTreeView>

namespace {

// The folder the file's tree goes below: the one selected in the main
// window ("Bookmarks\" for the data folder itself).
QString Basisordner()
{
    const QString wurzel = QStringLiteral("Bookmarks\\");
    frmmain *f = frmmain::Instanz();
    if (!f || f->Pfad().isEmpty())
        return wurzel;
    const QString text = Anzeigepfad(Datenordner(f->Pfad()), f->aktueller_Ordner());
    return text.isEmpty() ? wurzel : text;
}

}  // namespace

void frmErgebnis::Start_NetscapeB_lesen()
{
    lv1->setEnabled(false);
    QList<Lesezeichen> links;
    QString fehler;
    // The main window's caption tells how far the file is read, and gets
    // its own text back afterwards.
    QPointer<frmmain> haupt = frmmain::Instanz();
    const QString caption = haupt ? haupt->windowTitle() : QString();
    const auto zeigen = [haupt](int prozent) {
        if (haupt)
            haupt->setWindowTitle(QStringLiteral("Quellmark [Fortschritt: %1% ]").arg(prozent));
    };
    zeigen(0);
    const bool gelesen = Lesezeichendatei_lesen(fPfad, links, &fehler, zeigen);
    if (haupt)
        haupt->setWindowTitle(caption);

    const QString basis = Basisordner();
    const qsizetype wurzellaenge = QStringLiteral("Bookmarks\\").size();
    QList<Ergebniszeile> zeilen;
    zeilen.reserve(links.size());
    QString letzterOrdner, letzterText;
    for (Lesezeichen &l : links) {
        if (l.zielordner != letzterOrdner) {
            letzterOrdner = l.zielordner;
            letzterText = basis + l.zielordner.mid(wurzellaenge);
        }
        Ergebniszeile z;
        z.eintrag.Titel = std::move(l.titel);
        z.eintrag.Url = std::move(l.url);
        z.ordnertext = letzterText;
        zeilen << std::move(z);
    }
    modell->Zeilen_setzen(std::move(zeilen));
    lv1->setEnabled(true);
    Liste_fertig(QStringLiteral("Links [Einträge: %1]").arg(modell->anzahl()));

    if (!gelesen) {
        // Shown once the progress window has closed, over this window when
        // it is still there.
        frmladen::Nach_dem_Schliessen([fehler, fenster = QPointer<frmErgebnis>(this)] {
            Meldung(fehler, 48, QStringLiteral("Links"), fenster.data());
        });
    }
}
