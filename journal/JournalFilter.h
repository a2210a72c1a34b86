#pragma once

#include "journal/JournalRecord.h"

#include <QDate>

// Which journal records to show. Empty or unset fields let everything through; the journal
// window and velkorctl journal filter through the same matches().
struct JournalFilter
{
    enum class Result { Any, Succeeded, Failed };

    QString device; // U-code or address, compared in full, case-insensitively
    bool anyAction = true;
    JournalRecord::Action action = JournalRecord::Action::Upload;
    Result result = Result::Any;
    QDate since; // local dates, both ends included
    QDate until;

    bool matches(const JournalRecord &record) const;
};
