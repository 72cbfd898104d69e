#include "dialogs/Dialoghilfen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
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

QLabel *Beschriftung(const QString &text, const QString &name, QWidget *eltern)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(name);
    return l;
}

QPushButton *Knopf(const QString &text, const QString &name, const QString &zugang, QWidget *eltern)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setAccessibleName(zugang);
    b->setAutoDefault(false);
    return b;
}
