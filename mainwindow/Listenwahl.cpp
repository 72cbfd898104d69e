#include "mainwindow/Listenwahl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

class Zeichenfilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(ev);
            switch (ke->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
                break;
            case Qt::Key_Space:
                // The closed box opens its list on a blank, as keyboard
                // users expect; in the open list it would search.
                if (obj == parent())
                    break;
                return true;
            default:
                // Anything that types a character (a letter, a digit, a
                // blank) would move to the next entry that begins with it.
                if (!ke->text().isEmpty())
                    return true;
            }
        } else if (ev->type() == QEvent::InputMethod) {
            if (!static_cast<QInputMethodEvent *>(ev)->commitString().isEmpty())
                return true;
        }
        return QObject::eventFilter(obj, ev);
    }
};

}  // namespace

void Nur_aus_Liste_waehlen(QComboBox *box)
{
    if (!box)
        return;
    auto *filter = new Zeichenfilter(box);
    box->installEventFilter(filter);
    if (QAbstractItemView *liste = box->view())
        liste->installEventFilter(filter);
}
