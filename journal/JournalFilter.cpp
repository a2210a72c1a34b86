/*
 * Turns the filter's local dates into epoch-millisecond bounds at local midnights.
 */
#include "journal/JournalFilter.h"

#include <QDateTime>

qint64 JournalFilter::firstMs() const
{
    return since.isValid() ? QDateTime(since, QTime(0, 0)).toMSecsSinceEpoch() : -1;
}

qint64 JournalFilter::endMs() const
{
    // The next day's midnight, so until's whole day is in.
    return until.isValid() ? QDateTime(until.addDays(1), QTime(0, 0)).toMSecsSinceEpoch() : -1;
}
