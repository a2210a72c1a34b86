#pragma once

#include "platform/Sockets.h"

#include <QVector>

#include <atomic>

// A stop request that reaches a worker even while it sits inside a socket call.
//
// The worker installs the token for its own thread with a Scope. From then on every socket
// that thread creates through Sockets is tracked by the token, and every wait in Sockets
// also watches the token. cancel(), from any thread, sets the flag, shuts the tracked
// sockets down (a blocked recv, send or connect returns at once) and wakes those waits.
// A socket leaves the token when Sockets::close() closes it, so a shut-down never reaches a
// descriptor the system has handed out again.
//
//     CancelToken token;                       // owned by whoever may stop the work
//     worker:  CancelToken::Scope scope(&token); ... CDirCommand cmd(ip); cmd.listDir(...);
//     owner:   token.cancel();                 // the command returns now, not at its time-out
//
// A cancelled exchange reports the failure its socket call saw (no reply, short data);
// callers ask isCancelled() to tell a stop from a device fault.
class CancelToken
{
public:
    CancelToken();
    ~CancelToken();
    CancelToken(const CancelToken &) = delete;
    CancelToken &operator=(const CancelToken &) = delete;

    void cancel();
    bool isCancelled() const { return m_cancelled.load(std::memory_order_acquire); }
    // Makes the token usable again; only while no worker runs under it.
    void reset();

    // Sleeps up to milliseconds; false when the token was or got cancelled.
    bool sleep(int milliseconds) const;

    // Readable once the token is cancelled: for poll() next to a socket.
    int wakeDescriptor() const { return m_wakeFd; }

    // Installs a token as the current thread's for the scope's lifetime.
    class Scope
    {
    public:
        explicit Scope(CancelToken *token);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        CancelToken *m_previous;
    };

    // The current thread's token, or nullptr.
    static CancelToken *current();

    // Called by Sockets: a socket made on a thread with a token; a socket being closed.
    static void track(Sockets::Handle socket);
    static void untrack(Sockets::Handle socket);

private:
    std::atomic<bool> m_cancelled{false};
    int m_wakeFd = -1;
    QVector<Sockets::Handle> m_sockets; // guarded by the registry's lock
};
