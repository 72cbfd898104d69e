#pragma once
#include "browsers/frmErgebnis.h"

#include <QApplication>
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
