#pragma once

#include <condition_variable>
#include <mutex>

class CancelToken;

// How many devices a sync cycle talks to at once. A device holds a turn while the client
// exchanges with it and gives it up for the pause after each file: the pauses are most of a
// device's time, and a turn kept through them would keep the next device waiting for
// nothing. A stop (the token) ends every wait for a turn.
class DeviceTurns
{
public:
    DeviceTurns(int turns, const CancelToken &token) : m_free(turns), m_token(token) {}

    // One device's turn, taken on construction and given back on destruction.
    class Turn
    {
    public:
        explicit Turn(DeviceTurns &turns);
        ~Turn();
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;

        // False when the monitor stopped before a turn was free.
        bool held() const { return m_held; }
        // Gives the turn up for milliseconds, then waits for one again; false on a stop.
        bool pause(int milliseconds);

    private:
        DeviceTurns &m_turns;
        bool m_held;
    };

private:
    bool take();
    void giveBack();

    std::mutex m_lock;
    std::condition_variable m_freed;
    int m_free;
    const CancelToken &m_token;
};
