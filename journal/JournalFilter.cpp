#include "journal/JournalFilter.h"

bool JournalFilter::matches(const JournalRecord &record) const
{
    if (!device.isEmpty() && device.compare(record.deviceCode, Qt::CaseInsensitive) != 0 &&
        device.compare(record.deviceAddress, Qt::CaseInsensitive) != 0)
        return false;
    if (!anyAction && record.action != action)
        return false;
    if (result == Result::Succeeded && record.failed())
        return false;
    if (result == Result::Failed && !record.failed())
        return false;
    const QDate day = record.time.toLocalTime().date();
    if (since.isValid() && day < since)
        return false;
    if (until.isValid() && day > until)
        return false;
    return true;
}
