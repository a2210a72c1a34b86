#pragma once

// The longest time the GUI thread's event loop went without serving a timer that asks to
// run every millisecond: how long the window would have looked frozen. The benchmarks judge
// it against kGoalMs, the most a responsive window may stall.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class StallMeter
{
public:
    static constexpr double kGoalMs = 50;

    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        m_longestNs = 0;
        m_lastNs = 0;
        m_clock.start();
        m_timer.start();
    }
    // The longest gap in milliseconds, the one up to now included.
    double stopMs()
    {
        tick();
        m_timer.stop();
        return double(m_longestNs) / 1e6;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longestNs = qMax(m_longestNs, now - m_lastNs);
        m_lastNs = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};
