#pragma once

#include "link/IdleWatch.h"
#include "link/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Reads a device file back through its data port and hashes its bytes, keeping none: the
// check after an upload, the sync's first look at a file the device already holds, an
// edit's look before it writes, and the question where a device copy came from. A data
// connection that moves nothing for the idle limit ends as Stalled, as a download does.
class ReadBack
{
public:
    static constexpr int kDataConnectTimeoutMs = 3000;
    static constexpr int kReceiveWaitMs = 2000;

    struct Outcome
    {
        Result code;       // Ok, or why not (Cancelled when stopped)
        QByteArray sha256; // of the device copy, with code Ok
        qint64 size = -1;  // the size the device announced

        bool ok() const { return code == Result(ResultCode::Ok); }
    };

    using Stopped = std::function<bool()>;

    // stopped is asked between waits; it must be cheap and thread-safe (an atomic flag).
    // Without it, the CancelToken of the thread that makes the object stops it.
    explicit ReadBack(const QString &ip, Stopped stopped = nullptr);

    void setIdleLimit(int milliseconds) { m_idleLimitMs = milliseconds; }

    Outcome read(const QString &devicePath);

private:
    Result receive(int socket, qint64 size, QByteArray *sha256);
    bool stopped() const { return m_stopped(); }

    QString m_ip;
    Stopped m_stopped;
    int m_idleLimitMs = IdleWatch::kDataLimitMs;
    QByteArray m_buffer;
};
