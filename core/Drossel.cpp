/*
 * A single-shot timer gates m_zeigen: while it runs, a change only sets m_wartet, and the timer's
 * timeout shows that waiting change.
 */
#include "core/Drossel.h"

#include <utility>

Drossel::Drossel(int ms, std::function<void()> zeigen, QObject *eltern)
    : QObject(eltern), m_zeigen(std::move(zeigen))
{
    m_uhr.setSingleShot(true);
    m_uhr.setInterval(ms);
    connect(&m_uhr, &QTimer::timeout, this, [this] {
        if (!m_wartet)
            return;
        m_wartet = false;
        m_zeigen();
        // Restarting makes a change right after this showing also wait a full interval.
        m_uhr.start();
    });
}

void Drossel::anstossen()
{
    if (m_uhr.isActive()) {
        m_wartet = true;
        return;
    }
    m_zeigen();
    m_uhr.start();
}

void Drossel::jetzt()
{
    if (!m_wartet)
        return;
    m_wartet = false;
    m_zeigen();
}

void Drossel::verwerfen()
{
    m_wartet = false;
    m_uhr.stop();
}
