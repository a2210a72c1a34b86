/*
 * Keeps back and forward stacks of folder paths. An ordinary move pushes the folder left onto the
 * back stack and clears the forward stack. A successful back or forward move pops one stack and
 * pushes the folder left onto the other.
 */
#include "files/NavigationHistory.h"

void NavigationHistory::moved(const QString &from, const QString &to)
{
    if (from == to)
        return;
    m_back.append(from);
    // Beyond 100 entries, the oldest is dropped.
    if (m_back.size() > kMaxEntries)
        m_back.removeFirst();
    m_forward.clear();
}

QString NavigationHistory::backTarget() const
{
    return m_back.isEmpty() ? QString() : m_back.last();
}

QString NavigationHistory::forwardTarget() const
{
    return m_forward.isEmpty() ? QString() : m_forward.last();
}

void NavigationHistory::wentBack(const QString &from)
{
    if (m_back.isEmpty())
        return;
    m_back.removeLast();
    m_forward.append(from);
}

void NavigationHistory::wentForward(const QString &from)
{
    if (m_forward.isEmpty())
        return;
    m_forward.removeLast();
    m_back.append(from);
}
