#pragma once

class QDialog;
class QLabel;
class QPushButton;
class QString;
class QWidget;

// Runs a dialog that outlives its callers (the pickers keep their fields
// from one use to the next) modally over the window that asked: a transient
// of it for the window manager, so no taskbar entry of its own, without
// becoming its child, since that window may go while the dialog stays.
int Modal_ueber_Aufrufer(QDialog *dialog);

// A label and a button named for tests and screen readers. The button is
// no auto-default: Enter belongs to the dialog's own default button.
QLabel *Beschriftung(const QString &text, const QString &name, QWidget *eltern);
QPushButton *Knopf(const QString &text, const QString &name, const QString &zugang, QWidget *eltern);
