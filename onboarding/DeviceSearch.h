#pragma once

#include "link/BroadCastFindDevRetDef.h"

#include <functional>

// One device search run to its end on the calling thread, for programs without windows
// (velkorctl). It runs a local event loop: a widget never calls it.
class DeviceSearch
{
public:
    // Called after every unsuccessful pass with the elapsed ms; true stops the search.
    using GivesUp = std::function<bool(int elapsed)>;

    struct Outcome
    {
        BroadCastFindDevRetDef result;
        bool stopped = false; // the budget or givesUp ended it before an answer
    };

    // Broadcast mode looks for a U-code on every network; connection mode asks the identity
    // port of one address. timeoutMs 0 sets no wall-clock budget.
    static Outcome run(const QString &target, int intervalMs, bool broadcastMode, int timeoutMs,
                       const GivesUp &givesUp = nullptr);

    // The search the add-device dialog runs for a U-code: broadcast until it gives up.
    static Outcome byUdiskUid(const QString &udiskUid);
};
