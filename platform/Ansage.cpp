#include "platform/Ansage.h"

#include <QAccessible>
#include <QWidget>

namespace {
Ansage::Hoerer &Zuhoerer()
{
    static Ansage::Hoerer h;
    return h;
}
}  // namespace

namespace Ansage {

void melden(QAccessibleEvent *e)
{
    if (Zuhoerer())
        Zuhoerer()(e);
    QAccessible::updateAccessibility(e);
}

void Titel_ansagen(QWidget *fenster)
{
    QObject::connect(fenster, &QWidget::windowTitleChanged, fenster, [fenster] {
        QAccessibleEvent e(fenster, QAccessible::NameChanged);
        melden(&e);
    });
}

void Hoerer_setzen(Hoerer h)
{
    Zuhoerer() = std::move(h);
}

Fokus_halten::Fokus_halten(QWidget *fenster)
{
    s_fenster = fenster;
    s_vorher = QAccessible::installUpdateHandler(&filtern);
}

Fokus_halten::~Fokus_halten()
{
    QAccessible::installUpdateHandler(s_vorher);
    s_vorher = nullptr;
    s_fenster = nullptr;
}

void Fokus_halten::filtern(QAccessibleEvent *e)
{
    if (e->type() == QAccessible::Focus) {
        for (QObject *o = e->object(); o; o = o->parent()) {
            if (auto *w = qobject_cast<QWidget *>(o)) {
                if (w->window() == s_fenster)
                    return;
                break;
            }
        }
    }
    if (s_vorher) {
        s_vorher(e);
        return;
    }
    // No handler before this one: the report goes the usual way.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(e);
    QAccessible::installUpdateHandler(&filtern);
}

}  // namespace Ansage
