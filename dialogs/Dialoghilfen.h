#pragma once

#include "dialogs/Wertlabel.h"

#include <QLabel>
#include <QPointer>
#include <QString>

class QDialog;
class QPushButton;
class QTabWidget;
class QString;
class QWidget;

// Runs a dialog that outlives its callers (the pickers keep their fields
// from one use to the next) modally over the window that asked: a transient
// of it for the window manager, so no taskbar entry of its own, without
// becoming its child, since that window may go while the dialog stays.
int Modal_ueber_Aufrufer(QDialog *dialog);

// A label and a button named for tests and screen readers. The button is
// no auto-default (see platform/Eingabetaste.h): Return presses it while it
// has the focus, never once the focus has moved on.
QLabel *Beschriftung(const QString &text, const QString &name, QWidget *eltern);
QPushButton *Knopf(const QString &text, const QString &name, const QString &zugang, QWidget *eltern);

// Shows image `nummer` of the collection's image list in a picture and has
// a screen reader read the picture as the icon it is: by the icon's file
// name below the icon folder, "Standardsymbol" for a picture of the
// program's own, "kein Symbol" where there is none; `zweck` (what the
// picture is for) is its description.
void Symbolbild_setzen(QLabel *bild, int nummer, const QString &zweck);

// For as long as it lives, a button and its window are switched off (the
// window a modal picker the button opened runs over); afterwards both are on
// again and the button has the focus. Qt hands the focus on to the next
// control when the focused one is switched off: that move is not told to a
// screen reader, which would name a control the user never went to.
class Knopfsperre
{
public:
    explicit Knopfsperre(QPushButton *knopf);
    ~Knopfsperre();
    Knopfsperre(const Knopfsperre &) = delete;
    Knopfsperre &operator=(const Knopfsperre &) = delete;

private:
    QPointer<QPushButton> m_knopf;
    QPointer<QWidget> m_fenster;
};

// Ctrl+Tab and the other page keys of the tab widget, pressed on a control
// of its page, bring the focus to the new page without a detour: Qt first
// hands it to the next control outside the page it hides (the dialog's OK
// button), and a screen reader would name that button before the page.
void Seitenwechsel_ohne_Umweg(QTabWidget *reiter);

