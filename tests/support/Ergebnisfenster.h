#pragma once
#include "browsers/Ergebnismodell.h"
#include "browsers/frmErgebnis.h"
#include "support/Warten.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTreeView>
#include <QTimer>

#include <functional>

// Runs `aktion` on the modal results window once its list is filled (the
// progress window has closed and the caption carries the count), then
// closes it if the action left it open. `getan` tells the test it ran.
//
// The timer that finds the list filled may fire in the same turn of the
// event loop as the job, inside the progress window's loop after the window
// has gone but before that loop has returned and shown what the job had to
// say. An action run from there and waiting for that message waits in vain;
// a queued call runs it from the results window's own loop instead.
//
// Header-only: only the tests of the search library link the results window.
inline void nach_dem_Fuellen(std::function<void(frmErgebnis *)> aktion, bool *getan,
                             QDeadlineTimer frist = QDeadlineTimer(Wartezeit))
{
    const auto gefuellt = [] {
        auto *f = qobject_cast<frmErgebnis *>(QApplication::activeModalWidget());
        return f && f->windowTitle().contains(QStringLiteral("Einträge")) ? f : nullptr;
    };
    QTimer::singleShot(10, qApp, [=] {
        if (!gefuellt()) {
            if (!frist.hasExpired())
                nach_dem_Fuellen(aktion, getan, frist);
            return;
        }
        QMetaObject::invokeMethod(qApp, [=] {
            frmErgebnis *f = gefuellt();
            if (!f) {
                nach_dem_Fuellen(aktion, getan, frist);
                return;
            }
            *getan = true;
            aktion(f);
            if (f->isVisible())
                f->reject();
        }, Qt::QueuedConnection);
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
