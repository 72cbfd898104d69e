#include "platform/Eingabetaste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace Tastatur {

namespace {

bool ist_Eingabetaste(const QKeyEvent *k)
{
    // As a dialog takes them for its default button: plain Return, or Enter
    // on the keypad; with Ctrl or Alt the key means something else.
    const Qt::KeyboardModifiers m = k->modifiers();
    return (k->key() == Qt::Key_Return && m == Qt::NoModifier)
           || (k->key() == Qt::Key_Enter && (m == Qt::NoModifier || m == Qt::KeypadModifier));
}

QPushButton *fokussierter_Knopf(QObject *obj)
{
    auto *knopf = qobject_cast<QPushButton *>(obj);
    return knopf && knopf->hasFocus() && knopf->isEnabled() && knopf->isVisible() ? knopf : nullptr;
}

class Knopffilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        const QEvent::Type art = ev->type();
        if (art != QEvent::KeyPress && art != QEvent::ShortcutOverride)
            return false;
        auto *k = static_cast<QKeyEvent *>(ev);
        if (!ist_Eingabetaste(k))
            return false;
        QPushButton *knopf = fokussierter_Knopf(obj);
        if (!knopf)
            return false;
        if (art == QEvent::ShortcutOverride) {
            // Claimed for the button, so a window's shortcut on Return
            // does not fire in its place.
            k->accept();
            return true;
        }
        // A held key presses once: its repeats would open the next window
        // the button leads to again and again.
        if (!k->isAutoRepeat())
            knopf->click();
        return true;
    }
};

}  // namespace

void Eingabetaste_fuer_Knoepfe()
{
    const QString name = QStringLiteral("Eingabetaste_fuer_Knoepfe");
    if (!qApp || qApp->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new Knopffilter(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

}  // namespace Tastatur
