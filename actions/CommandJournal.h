#pragma once

#include "journal/JournalRecord.h"
#include "link/Result.h"

#include <QString>

// Journal records of single device commands (a deletion, a rename, a new folder or file, a
// mode, a re-plug, a format), as the page, the admin dialogs and velkorctl send them. A record
// names the device by its U-code beside the address, so that a device whose address the
// router hands out is found by its code. Writing never fails the command.
namespace CommandJournal {

// The record of one command: a failure is worded by ResultCode unless text says otherwise;
// a success keeps text (the mode asked for, say) as its result text.
JournalRecord record(JournalRecord::Action action, const QString &deviceCode, const QString &ip,
                     const QString &devicePath, const Result &result, qint64 durationMs,
                     const QString &text = QString());

// Stores record(...) through a connection of its own, on any thread.
bool write(JournalRecord::Action action, const QString &deviceCode, const QString &ip,
           const QString &devicePath, const Result &result, qint64 durationMs,
           const QString &text = QString());

// The record of MODE asked for mode (1 or 0; a query of the mode in force changes nothing and
// is not recorded) that answered result: done when the device is in that mode now. The text
// names the mode asked for, and the one the device stayed in.
bool writeMode(const QString &deviceCode, const QString &ip, int mode, const Result &result,
               qint64 durationMs);

} // namespace CommandJournal
