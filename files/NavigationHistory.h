#pragma once

#include <QStringList>

// The back and forward lists of one browser page, as device folder paths ("/NC/JOB1/").
// Only moves to another folder count; listing the same folder again changes nothing.
class NavigationHistory
{
public:
    // A move from one folder to another by any way but back and forward.
    void moved(const QString &from, const QString &to);
    // The folder back() and forward() would go to; empty when there is none.
    QString backTarget() const;
    QString forwardTarget() const;
    // The move back (or forward) from the folder shown has succeeded.
    void wentBack(const QString &from);
    void wentForward(const QString &from);
    bool canGoBack() const { return !m_back.isEmpty(); }
    bool canGoForward() const { return !m_forward.isEmpty(); }

private:
    static constexpr int kMaxEntries = 100;
    QStringList m_back;    // most recent last
    QStringList m_forward; // most recent last
};
