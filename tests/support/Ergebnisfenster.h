#pragma once
#include "browsers/Ergebnismodell.h"
#include "browsers/frmErgebnis.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTreeView>
#include <QTimer>

#include <functional>

// Runs `aktion` on the modal results window once its list is filled (the
// progress window has closed and the caption carries the count), then
// closes it if the action left it open. `getan` tells the test it ran.
//
// Header-only: only the tests of the search library link the results window.
inline void nach_dem_Fuellen(std::function<void(frmErgebnis *)> aktion, bool *getan,
                             int versuche = 2000)
{
    QTimer::singleShot(10, qApp, [=] {
        auto *f = qobject_cast<frmErgebnis *>(QApplication::activeModalWidget());
        if (!f || !f->windowTitle().contains(QStringLiteral("Einträge"))) {
            if (versuche > 0)
                nach_dem_Fuellen(aktion, getan, versuche - 1);
            return;
        }
        *getan = true;
        aktion(f);
        if (f->isVisible())
            f->reject();
    });
}

// The texts of one column, row by row.
inline QStringList Ergebnisspalte(const frmErgebnis &e, int spalte = 0)
{
    QStringList r;
    for (int i = 0; i < e.modell->anzahl(); ++i)
        r << e.modell->text(i, spalte);
    return r;
}

// Marks exactly these rows, as the user would with the mouse.
inline void Ergebniszeilen_markieren(frmErgebnis &e, const QList<int> &zeilen)
{
    e.lv1->clearSelection();
    for (int z : zeilen)
        e.lv1->selectionModel()->select(e.modell->index(z, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
