#include "platform/Ansage.h"

#include <QAccessible>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <utility>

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

namespace {

const char *const Zurueck_kommt = "Ansage_Beschreibung_zurueck";

// Gives a control its own description back once it loses the focus after an
// announcement.
class Beschreibung_zurueck : public QObject
{
public:
    explicit Beschreibung_zurueck(QWidget *w) : QObject(w), m_eigene(w->accessibleDescription()) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut) {
            auto *w = static_cast<QWidget *>(o);
            w->removeEventFilter(this);
            w->setProperty(Zurueck_kommt, QVariant());
            w->setAccessibleDescription(m_eigene);
            deleteLater();
        }
        return false;
    }

private:
    const QString m_eigene;
};

}  // namespace

void sagen(QWidget *fokus, const QString &text)
{
    if (!fokus || text.isEmpty())
        return;
    // One restorer per control, which keeps the description from before the
    // first announcement.
    if (!fokus->property(Zurueck_kommt).toBool()) {
        fokus->setProperty(Zurueck_kommt, true);
        fokus->installEventFilter(new Beschreibung_zurueck(fokus));
    }
    // Qt 6.4 reports a new description for some widgets only (never for a
    // combo box): it is told here for every one; a screen reader reads the
    // same text once.
    fokus->setAccessibleDescription(text);
    QAccessibleEvent e(fokus, QAccessible::DescriptionChanged);
    melden(&e);
}

void Hoerer_setzen(Hoerer h)
{
    Zuhoerer() = std::move(h);
}

Fokus_halten::Fokus_halten(QWidget *fenster) : m_fenster(fenster)
{
    // A guard inside another finds the filter installed already: taking it
    // as the handler to pass on to would hand each report back to itself.
    if (s_aktiv.isEmpty())
        s_vorher = QAccessible::installUpdateHandler(&filtern);
    s_aktiv.append(this);
}

Fokus_halten::~Fokus_halten()
{
    s_aktiv.removeOne(this);
    if (!s_aktiv.isEmpty())
        return;
    QAccessible::installUpdateHandler(s_vorher);
    s_vorher = nullptr;
}

void Fokus_halten::filtern(QAccessibleEvent *e)
{
    if (e->type() == QAccessible::Focus) {
        for (QObject *o = e->object(); o; o = o->parent()) {
            if (auto *w = qobject_cast<QWidget *>(o)) {
                for (const Fokus_halten *h : std::as_const(s_aktiv))
                    if (h->m_fenster && w->window() == h->m_fenster)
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
