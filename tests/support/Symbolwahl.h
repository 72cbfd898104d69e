#pragma once
#include "dialogs/frmImageList.h"

#include <QListWidget>
#include <QString>
#include <QTimer>

// Answers the icon chooser that is about to run modally: once it shows the
// icons of `ordner`, the icon with this key is clicked, or the chooser is
// closed when there is none.
inline void Symbol_im_Waehler_klicken(const QString &ordner, const QString &key)
{
    frmImageList &w = frmImageList::Instanz();
    w.Ordner = ordner;
    QTimer::singleShot(0, &w, [&w, key] {
        for (int i = 0; i < w.ListView1->count(); ++i) {
            QListWidgetItem *item = w.ListView1->item(i);
            if (item->data(frmImageList::SchluesselRolle).toString() == key) {
                w.ListView1_Click(item);
                return;
            }
        }
        w.reject();
    });
}
