/*
 * Counts free turns under one mutex: take() waits in slices of kStopCheck until a turn frees or
 * the token is cancelled, and giveBack() returns one and wakes a waiter.
 */
#include "sync/DeviceTurns.h"

#include "platform/CancelToken.h"

#include <chrono>

namespace {

// A stop does not notify the turns: a waiter looks at the token this often.
constexpr std::chrono::milliseconds kStopCheck{20};

} // namespace

DeviceTurns::Turn::Turn(DeviceTurns &turns) : m_turns(turns), m_held(turns.take()) {}

DeviceTurns::Turn::~Turn()
{
    if (m_held)
        m_turns.giveBack();
}

bool DeviceTurns::Turn::pause(int milliseconds)
{
    if (m_held)
        m_turns.giveBack();
    // On a stop the sleep's false skips take(), so m_held stays false and the destructor does not
    // give the turn back a second time.
    m_held = m_turns.m_token.sleep(milliseconds) && m_turns.take();
    return m_held;
}

bool DeviceTurns::take()
{
    std::unique_lock<std::mutex> locker(m_lock);
    while (m_free == 0) {
        if (m_token.isCancelled())
            return false;
        m_freed.wait_for(locker, kStopCheck);
    }
    if (m_token.isCancelled())
        return false;
    --m_free;
    return true;
}

void DeviceTurns::giveBack()
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        ++m_free;
    }
    m_freed.notify_one();
}
