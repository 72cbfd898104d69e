#pragma once
#include "support/Warten.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include <functional>

// The way out when a test step fails before closing its window: after a
// generous while every open dialog is closed, so a test can never hang on a
// modal loop. `ausgeloest` tells the test that it had to step in. The while
// outlasts a wait of the test inside the dialog, which may take the whole
// shared limit on a busy machine.
class Notausgang
{
public:
    explicit Notausgang(int ms = 2 * Wartezeit)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            ausgeloest = true;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                    d->reject();
        });
        m_timer.start(ms);
    }
    bool ausgeloest = false;

private:
    QTimer m_timer;
};

// Acts on the modal dialog of type T from a zero-delay timer, retrying until
// it is shown or the shared limit has passed; the action ends the dialog.
// `gefunden` tells whether it was.
template <typename T>
void am_modalen_Dialog(std::function<void(T *)> aktion, bool *gefunden,
                       QDeadlineTimer frist = QDeadlineTimer(Wartezeit))
{
    QTimer::singleShot(0, qApp, [=] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (!frist.hasExpired())
                am_modalen_Dialog<T>(aktion, gefunden, frist);
            return;
        }
        *gefunden = true;
        aktion(dialog);
    });
}
