#pragma once
#include <functional>

class QAccessibleEvent;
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

// Hears every announcement as it is made, also where Qt sends none on
// (no screen reader bridge running, as on a test's offscreen screen). An
// empty function removes the listener.
using Hoerer = std::function<void(QAccessibleEvent *)>;
void Hoerer_setzen(Hoerer h);

}  // namespace Ansage
