#pragma once
#include <QApplication>
#include <QDialog>
#include <QTimer>

// The way out when a test step fails before closing its window: after a
// generous while every open dialog is closed, so a test can never hang on a
// modal loop. `ausgeloest` tells the test that it had to step in.
class Notausgang
{
public:
    explicit Notausgang(int ms = 20000)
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
