#include "platform/Vordergrund.h"

#include "platform/basis/Einzelinstanz.h"

#include <QApplication>
#include <QWidget>

namespace {

bool zeigbar(const QWidget *w)
{
    if (!w || !w->isWindow() || !w->isVisible())
        return false;
    // Menus, tool tips and the like close by themselves; they are not what
    // the user comes back to.
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

void nicht_minimiert(QWidget *w)
{
    if (w->windowState() & Qt::WindowMinimized)
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
}

}  // namespace

QWidget *Fenster_fuer_Anklopfen(QWidget *hauptfenster, bool geladen)
{
    // A modal dialog keeps the input: whatever else came to the front, the
    // user could only click at it in vain.
    if (QWidget *m = QApplication::activeModalWidget())
        return m;
    if (QWidget *a = QApplication::activeWindow(); zeigbar(a))
        return a;
    if (geladen && hauptfenster)
        return hauptfenster->window();
    // Still loading and nothing modal: the start screen or the progress
    // window, never the half-built main window.
    const QWidgetList fenster = QApplication::topLevelWidgets();
    for (QWidget *w : fenster)
        if (w != hauptfenster && zeigbar(w))
            return w;
    return nullptr;
}

void Fenster_nach_vorn(QWidget *fenster)
{
    if (!fenster)
        return;
    // A dialog over a minimised main window would come up alone.
    for (QWidget *p = fenster->parentWidget(); p; p = p->parentWidget()) {
        p = p->window();
        if (p->isVisible())
            nicht_minimiert(p);
    }
    nicht_minimiert(fenster);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

void Anklopfen_beantworten(Einzelinstanz &instanz, QWidget *hauptfenster,
                           std::function<bool()> geladen)
{
    // Knocks after the main window has gone are left unanswered.
    QObject *kontext = hauptfenster ? static_cast<QObject *>(hauptfenster) : &instanz;
    QObject::connect(&instanz, &Einzelinstanz::angeklopft, kontext,
                     [hauptfenster, geladen = std::move(geladen)] {
                         Fenster_nach_vorn(Fenster_fuer_Anklopfen(hauptfenster, geladen && geladen()));
                     });
}
