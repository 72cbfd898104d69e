#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

// Shows a value that changes very often (a count of checked entries) at most
// once per interval, and the latest one always: the first change at once,
// any later one when its interval is over, so what is shown never stays
// behind while nothing more changes.
class Drossel : public QObject
{
public:
    Drossel(int ms, std::function<void()> zeigen, QObject *eltern = nullptr);
    // The value changed.
    void anstossen();
    // Shows a change still waiting now (the job is over).
    void jetzt();
    // Drops a change still waiting (the window it would show in is gone).
    void verwerfen();

private:
    QTimer m_uhr;
    std::function<void()> m_zeigen;
    bool m_wartet = false;
};
