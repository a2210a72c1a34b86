#pragma once

#include "link/Result.h"

#include <QString>

// Formats the card of a CF card head and journals what happened to the card: a record that
// the format began before FORMAT goes out, then updated with its outcome: done, failed (the
// device said so, or never got the request), or unknown (the request went out and no answer
// came: the card may be wiped or not). A record left as begun tells of a process that ended
// during the wait. A stop does not cut the wait short: the device formats the card
// whoever still waits, so the worker waits for its answer and records it, also when the
// dialog that asked has closed meanwhile. For the dialog's queue thread and velkorctl.
class CardFormat
{
public:
    enum class Outcome { Done, Failed, Unknown };
    // Longer than any run waits for its answer (a connection, the request, a reply at the
    // slowest pace the link allows) and writes its records.
    static constexpr int kLongestRunMs = 45000;

    // ip: where the device answered; deviceCode: the U-code the records name.
    CardFormat(const QString &ip, const QString &deviceCode);

    // Sends FORMAT and waits for the device's answer (CFormatCommand's time-outs bound it).
    Result run();

    static Outcome outcomeOf(const Result &result);

    // Waits up to limitMs for the runs of this process to end, so that a program ending
    // meanwhile still journals their outcome; false when one still runs.
    static bool waitForRunning(int limitMs = kLongestRunMs);

private:
    QString m_ip;
    QString m_deviceCode;
};
