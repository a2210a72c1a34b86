#pragma once

#include "store/DatabaseWorker.h"

#include <QTest>

// Waits until every job posted to the database's worker so far has run and answered (they
// run in order, so a job of its own answering says so). A window closed at a test's end may
// have left jobs that still open its library: drained, its folder can go without one of them
// making it again.
inline bool drainDatabaseWorker(const QString &database)
{
    QObject receiver;
    bool done = false;
    DatabaseWorker::of(database)->post(
        &receiver, [] { return true; }, [&done](bool) { done = true; });
    return QTest::qWaitFor([&done] { return done; }, 20000);
}
