#pragma once
// Keeps windows on the screen: a window is never larger than the free area
// of its screen (without panels and docks), and never mostly off it. Every
// top-level window that opens or comes back at a stored placement goes
// through here.
#include <QMargins>
#include <QRect>

class QWidget;

namespace Bildschirm {

// Where a window whose outer edges are `rahmen` goes inside `verfuegbar`,
// the free area of a screen. A window larger than the area shrinks to it;
// one that had to shrink, or shows less than half of itself there, or
// whose title bar lies above the area, moves wholly inside (as little as
// it takes). Any other window stays as it is.
QRect eingepasst(const QRect &rahmen, const QRect &verfuegbar);

// `rahmen` moved, as little as it takes, wholly inside `verfuegbar`; one
// larger than the area keeps its top left corner at the area's, so its
// title bar stays in reach. Its size stays as it is.
QRect hineingeschoben(const QRect &rahmen, const QRect &verfuegbar);

// Title bar and borders of a top-level window as the window manager drew
// them; none while they are not known, or not yet settled.
QMargins Rahmenraender(const QWidget *fenster);

// A window that took the size of its contents, and got less than they ask
// for only because Qt opens no window larger than two thirds of the
// screen, grows to what they ask for as far as the screen's free area has
// room.
void Groesse_nach_Inhalt(QWidget *fenster);

// Fits a top-level window now, into the screen it mostly lies on (its own
// screen when it lies on none). A window whose contents cannot shrink to
// the screen gets them in a scroll area first. A maximised or full-screen
// window is left alone.
void einpassen(QWidget *fenster);

// Moves the window, frame included, wholly into the free area (shrinking it
// first where it is larger).
void ganz_hinein(QWidget *fenster);

// Fits the window every time it is shown, once its size and place for that
// showing are settled.
void beim_Zeigen_einpassen(QWidget *fenster);

// From now on every top-level window and dialog of the application is
// fitted each time it is shown (beim_Zeigen_einpassen for each).
void alle_Fenster_einpassen();

}  // namespace Bildschirm
