#include "dialogs/Dialoghilfen.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

int Modal_ueber_Aufrufer(QDialog *dialog)
{
    QWidget *eltern = QApplication::activeModalWidget();
    if (!eltern)
        eltern = QApplication::activeWindow();
    if (eltern == dialog)
        eltern = nullptr;
    if (eltern && eltern->windowHandle()) {
        dialog->winId();
        if (QWindow *fenster = dialog->windowHandle())
            fenster->setTransientParent(eltern->windowHandle());
    }
    const int ergebnis = dialog->exec();
    if (QWindow *fenster = dialog->windowHandle())
        fenster->setTransientParent(nullptr);
    return ergebnis;
}
