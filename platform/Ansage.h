#pragma once
#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

// What the program itself tells a screen reader, beyond what Qt's widgets
// report on their own: one route for every such announcement.
namespace Ansage {

// Passes the event to the accessibility layer (and to the listener, if one
// is set).
void melden(QAccessibleEvent *e);

// A window's accessible name is its title (no fixed name is set on a
// window): from now on each change of the title is announced, so a window
// whose caption tells progress or counts, or that is reused under another
// title, is not read with a stale one.
void Titel_ansagen(QWidget *fenster);

// Tells a screen reader something the user cannot see happen (a hit, the
// progress of a job, the end of a series) through the control that holds
// the focus: screen readers read out at once a new description of the
// focused control and pass over a change anywhere else. The text stands as
// the control's description until the control loses the focus; then its own
// description is back.
void sagen(QWidget *fokus, const QString &text);

// Hears every announcement as it is made, also where Qt sends none on
// (no screen reader bridge running, as on a test's offscreen screen). An
// empty function removes the listener.
using Hoerer = std::function<void(QAccessibleEvent *)>;
void Hoerer_setzen(Hoerer h);

// For as long as it lives, what one window reports as a change of focus is
// dropped; its other reports and every other window's go on as before.
// Qt's item views report each new current row as a focus change even when
// they do not hold the focus: a window in the background whose rows a
// dialog moves through would otherwise take a screen reader's focus away
// from the dialog the user types in.
// Guards may nest, for one window or for several: the first one puts the
// filter in place, the last one to go takes it away again.
class Fokus_halten
{
public:
    explicit Fokus_halten(QWidget *fenster);
    ~Fokus_halten();
    Fokus_halten(const Fokus_halten &) = delete;
    Fokus_halten &operator=(const Fokus_halten &) = delete;

private:
    static void filtern(QAccessibleEvent *e);

    QPointer<QWidget> m_fenster;
    // The guards alive now; the filter is installed while there is one.
    inline static QList<const Fokus_halten *> s_aktiv;
    // The handler the first guard found; never the filter itself.
    inline static QAccessible::UpdateHandler s_vorher = nullptr;
};

}  // namespace Ansage
