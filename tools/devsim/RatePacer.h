#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// Keeps a data connection at a rate: a byte budget that grows with the time since the first
// byte, with at most a tenth of a second saved up while the peer was idle.
class RatePacer
{
public:
    explicit RatePacer(qint64 bytesPerSecond = 0) : m_rate(bytesPerSecond) {}

    bool paced() const { return m_rate > 0; }
    // Bytes that may move now (a large number when unpaced).
    qint64 allowance();
    void moved(qint64 bytes) { m_used += bytes; }
    // How long until wanted bytes may move, at least 1 ms.
    int msUntil(qint64 wanted);

private:
    qint64 m_rate;
    qint64 m_used = 0;
    QElapsedTimer m_clock;
};
