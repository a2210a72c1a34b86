#pragma once

#include "platform/Sockets.h"

// An auto-reset event for waits a second thread must be able to cut short: set() wakes
// one wait (or the next one, if nobody waits yet) and the event clears itself as that wait
// returns. Backed by a descriptor, so a wait can also watch a socket.
class WakeEvent
{
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent &) = delete;
    WakeEvent &operator=(const WakeEvent &) = delete;

    void set();
    void reset();
    // True when the event was set before or during the wait (and is now cleared again).
    bool wait(int milliseconds);

    enum class SocketWait { Woken, Ready, TimedOut, Failed };
    // Waits until the socket can be written, the event is set, or the time is up. A set
    // event wins over a ready socket; errors and refusals on the socket count as ready.
    SocketWait waitWritable(Sockets::Handle socket, int milliseconds);

private:
    bool consume();

    int m_fd = -1;
};
