#pragma once

class QDialog;

// Runs a dialog that outlives its callers (the pickers keep their fields
// from one use to the next) modally over the window that asked: a transient
// of it for the window manager, so no taskbar entry of its own, without
// becoming its child, since that window may go while the dialog stays.
int Modal_ueber_Aufrufer(QDialog *dialog);
