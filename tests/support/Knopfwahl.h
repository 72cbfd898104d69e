#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

// Gives `knopf` the focus and clicks it; the modal dialog the click opens
// (a folder picker, an icon chooser) is closed as soon as it runs. False
// when the button never got the focus or no dialog ran. The caller then
// checks where the focus went once the picker had gone.
[[nodiscard]] inline bool Knopf_klicken_und_Wahl_abbrechen(QAbstractButton *knopf)
{
    if (!knopf)
        return false;
    knopf->setFocus();
    if (!QTest::qWaitFor([knopf] { return QApplication::focusWidget() == knopf; }))
        return false;
    bool lief = false;
    QTimer::singleShot(0, qApp, [&lief] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            lief = true;
            d->reject();
        }
    });
    knopf->click();
    return lief;
}
