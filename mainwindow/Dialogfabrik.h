#pragma once

// The main window opens the windows of the dialogs library through this
// interface, so that the dependency runs one way: dialogs know the main
// window's public operations, the main window knows only this.
class Dialogfabrik
{
public:
    virtual ~Dialogfabrik() = default;
    // The info window as start screen: shown modally, it loads the icons and
    // the collection and closes itself.
    virtual void Startbildschirm() = 0;
    // The info window as about window, modal.
    virtual void Info() = 0;
};

namespace Dialoge {
// Null until the application (or a test) installs one.
Dialogfabrik *fabrik();
void setze_fabrik(Dialogfabrik *f);  // takes ownership
}
