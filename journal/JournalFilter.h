#pragma once

#include "journal/JournalRecord.h"

#include <QDate>

// Which journal records to show. Empty or unset fields let everything through; the journal
// window and velkorctl journal hand it to TransferJournal::read(), which filters in SQL.
struct JournalFilter
{
    enum class Result { Any, Succeeded, Failed };

    QString device; // U-code or address, compared in full, case-insensitively
    bool anyAction = true;
    JournalRecord::Action action = JournalRecord::Action::Upload;
    Result result = Result::Any;
    QDate since; // local dates, both ends included
    QDate until;

    // The range of days as instants (ms since 1970, UTC): the first one in, and the first
    // one past the end; -1 for an open end.
    qint64 firstMs() const;
    qint64 endMs() const;
};
