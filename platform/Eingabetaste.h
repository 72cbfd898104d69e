#pragma once
// Return and Enter press the push button that has the focus, in every
// window of the program, as on every desktop; with the focus anywhere else
// they go where they went before (a list's own use of the key, else the
// dialog's default button).
//
// One filter for the whole application rather than auto-default buttons:
// in a dialog without a default button Qt makes the first auto-default
// button that ever had the focus the default for good, so Return in a text
// field later pressed a "..." button the user had only passed. A window that
// takes Return itself (a list's filter, a shortcut, keyPressEvent) never
// sees it while a button has the focus.

namespace Tastatur {

// From now on, for every window of the application. Installed once.
void Eingabetaste_fuer_Knoepfe();

}  // namespace Tastatur
