// The results window's import of marked rows (modes 3 to 5).
#include "browsers/frmErgebnis.h"

#include "core/Dateioperationen.h"
#include "core/Linkimport.h"
#include "core/Ordneroperationen.h"
#include "core/Sammlung.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/frmladen.h"
#include "mainwindow/frmmain.h"
#include "platform/Meldungen.h"

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTreeView>

// Imports the marked rows into the data folder of the main window's collection. It shows progress
// in the main window's title, then reports skipped rows and failed folders.
void frmErgebnis::Eintrag_Hinzufügen()
{
    frmmain *haupt = frmmain::Instanz();
    // Nothing happens for an empty list, or when there is no main window or collection path.
    if (modell->anzahl() == 0 || !haupt || haupt->Pfad().isEmpty())
        return;

    QList<Importzeile> zeilen;
    // Each marked row gives its title, URL and folder text, from columns 0 to 2.
    for (int i : markierte_Zeilen())
        zeilen << Importzeile{modell->text(i, 0), modell->text(i, 1), modell->text(i, 2)};

    haupt->setWindowTitle(QStringLiteral("Quellmark [Fortschritt: 0%]"));
    const Importbericht b = Links_importieren(Datenordner(haupt->Pfad()), zeilen, [haupt](int prozent) {
        haupt->setWindowTitle(QStringLiteral("Quellmark [Fortschritt: %1%]").arg(prozent));
    });
    // The title is set to the collection's path, not to whatever it showed before.
    haupt->setWindowTitle(QStringLiteral("Quellmark - ") + haupt->Pfad());

    const QString CRLF = QStringLiteral("\r\n");
    QString text;
    // A single skipped entry gets its own wording; for example, 3 gives "3 Einträge ohne Url
    // wurden übersprungen."
    if (b.ohne_url > 0)
        text = b.ohne_url == 1 ? QStringLiteral("1 Eintrag ohne Url wurde übersprungen.")
                               : QStringLiteral("%1 Einträge ohne Url wurden übersprungen.").arg(b.ohne_url);
    if (!b.ordner_fehler.isEmpty()) {
        if (!text.isEmpty())
            text += CRLF + CRLF;
        text += QStringLiteral("In diese Ordner wurde nichts importiert:") + CRLF + b.ordner_fehler.join(CRLF);
    }
    if (!text.isEmpty()) {
        // Told once the progress window has gone, over this window.
        const QPointer<QWidget> fenster = this;
        // If this window is closed by then, the QPointer is null and the message has no parent.
        frmladen::Nach_dem_Schliessen(
            [text, fenster] { Meldung(text, 48, QStringLiteral("Links importieren"), fenster.data()); });
    }
}

// Gives the current row a new target folder, chosen in a dialog.
void frmErgebnis::mZielordner_ändern_Click()
{
    const QModelIndex aktuell = lv1->currentIndex();
    frmmain *haupt = frmmain::Instanz();
    Dialogfabrik *fabrik = Dialoge::fabrik();
    if (!aktuell.isValid() || !haupt || haupt->Pfad().isEmpty() || !fabrik)
        return;
    const int zeile = aktuell.row();
    const QString key = fabrik->Zielordner_waehlen(QStringLiteral("Bitte neuen Zielordner wählen"));
    if (key.isEmpty())
        return;
    const QString anzeige = Anzeigepfad(Datenordner(haupt->Pfad()), key);
    // The row number is checked against the row count as it is after the dialog.
    if (anzeige.isEmpty() || zeile >= modell->anzahl())
        return;

    // The model takes its rows only as a whole: the list is set again with
    // the one row changed, and selection and current row put back.
    const QList<int> markiert = markierte_Zeilen();
    // The marked rows were read before the reset, because the reset clears the selection.
    QList<Ergebniszeile> neu;
    neu.reserve(modell->anzahl());
    for (int i = 0; i < modell->anzahl(); ++i)
        neu << modell->zeile(i);
    neu[zeile].ordnertext = anzeige;
    // The row keeps the key with a trailing backslash; the display path only goes into the shown
    // text.
    neu[zeile].ordner = Pfad_mit_Backslash(key);
    const int spalte = aktuell.column();
    modell->Zeilen_setzen(std::move(neu));

    QItemSelection auswahl;
    for (int i : markiert)
        auswahl.select(modell->index(i, 0), modell->index(i, 0));
    lv1->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current row without touching the selection restored above.
    lv1->selectionModel()->setCurrentIndex(modell->index(zeile, spalte), QItemSelectionModel::NoUpdate);
    lv1->scrollTo(modell->index(zeile, 0));
}
