#pragma once

#include <QtGlobal>

// Tells when a data connection (upload, download, firmware image) has moved no byte for too
// long. The owner calls progressed() whenever bytes move and asks expired() while it waits.
class IdleWatch
{
public:
    // The one limit for every data connection: a transfer without progress for this long is
    // given up as stalled (ResultCode::Stalled).
    static constexpr int kDataLimitMs = 30000;

    explicit IdleWatch(int limitMs = kDataLimitMs);

    void progressed();
    bool expired() const;
    int limitMs() const { return m_limitMs; }

private:
    int m_limitMs;
    qint64 m_progressAtMs; // CoarseClock: asked on every block a transfer moves
};
