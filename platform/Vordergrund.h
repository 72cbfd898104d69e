#pragma once
#include <functional>

class Einzelinstanz;
class QWidget;

// What the running instance shows when a later start knocks.

// The window to bring to the front: the modal dialog in front (start
// screen, a question, the first-start file dialog), else the active window,
// else the main window once it is loaded, else (still loading) any visible
// window of ours. Null when there is nothing to show yet.
QWidget *Fenster_fuer_Anklopfen(QWidget *hauptfenster, bool geladen);

// Restores the window (and the windows it belongs to) from minimised,
// shows, raises and activates it. Null does nothing.
void Fenster_nach_vorn(QWidget *fenster);

// Answers every knock at `instanz` with the two above; `geladen` is asked at
// each knock.
void Anklopfen_beantworten(Einzelinstanz &instanz, QWidget *hauptfenster,
                           std::function<bool()> geladen);
