#pragma once

#include <QHash>

class SimDevice;

// The devices of the process that are answering a command right now: from the moment one
// takes a request on its command port until it writes the answer (a delayed answer counts
// the whole delay). Kept beside the most that were busy at once since the last reset, so a
// test can hold a client to a promise such as "at most N devices at once": the client's
// next request can only follow the answer, so the count never sees one request overlap the
// next of the same caller.
class BusyDevices
{
public:
    void enter(const SimDevice *device);
    void leave(const SimDevice *device);

    int now() const { return m_requests.size(); }
    int peak() const { return m_peak; }
    // The peak starts again from the devices busy now.
    void resetPeak() { m_peak = now(); }

private:
    QHash<const SimDevice *, int> m_requests; // busy devices: requests being answered
    int m_peak = 0;
};
