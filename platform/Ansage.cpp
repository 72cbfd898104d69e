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

}  // namespace Ansage
