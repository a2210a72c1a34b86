/*
 * Runs one CBorcastFindIp search inside a local QEventLoop until an answer arrives, givesUp
 * returns true or the budget timer fires. The finder is then retired, and stopped tells whether
 * the loop ended without an answer.
 */
#include "onboarding/DeviceSearch.h"

#include "link/CBorcastFindIp.h"
#include "onboarding/CAddDeviceCheck.h"

#include <QEventLoop>
#include <QTimer>

DeviceSearch::Outcome DeviceSearch::run(const QString &target, int intervalMs, bool broadcastMode,
                                        int timeoutMs, const GivesUp &givesUp)
{
    // On the heap: a search that does not stop in time is let go rather than waited for.
    auto *finder = new CBorcastFindIp;
    QEventLoop loop;
    Outcome outcome;
    bool finished = false;
    // The loop is each connection's context, so these lambdas, which hold locals by reference, are
    // cut off once run returns.
    QObject::connect(finder, &CBorcastFindIp::SendedDone, &loop,
                     [&](const BroadCastFindDevRetDef &record) {
                         outcome.result = record;
                         finished = true;
                         loop.quit();
                     });
    QObject::connect(finder, &CBorcastFindIp::Sended, &loop, [&](int elapsed) {
        if (givesUp && givesUp(elapsed))
            loop.quit();
    });
    QTimer budget;
    budget.setSingleShot(true);
    QObject::connect(&budget, &QTimer::timeout, &loop, &QEventLoop::quit);
    finder->configure(target, intervalMs, broadcastMode);
    finder->startFind();
    if (timeoutMs > 0)
        budget.start(timeoutMs);
    loop.exec();
    CBorcastFindIp::retire(finder);
    outcome.stopped = !finished;
    return outcome;
}

DeviceSearch::Outcome DeviceSearch::byUdiskUid(const QString &udiskUid)
{
    // No budget: the dialog's givesUp alone ends the search, once kGiveUpMs (20000 ms) has passed.
    return run(udiskUid.toUpper(), CAddDeviceCheck::kIntervalMs, true, 0,
               &CAddDeviceCheck::givesUp);
}
