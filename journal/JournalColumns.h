#pragma once

#include "journal/JournalRecord.h"

#include <QStringList>

class QSqlQuery;

// The columns a journal record is stored in, the same in the local file, its spool and the
// plant database.
namespace JournalColumns {

// "time, host_id, ..., sha256": the record's columns, without its row id.
extern const char kNames[];
constexpr int kCount = 13;

// Binds the record's values to their columns' names (":time", ...): the statement is made
// by the table's description (StoreTables).
void bind(QSqlQuery &query, const JournalRecord &record);
// Binds what an outcome sets, the last six of kNames: size, result code and text, duration,
// check and hash.
void bindOutcome(QSqlQuery &query, const JournalRecord &record);
// The names of those six.
const QStringList &outcomeNames();
// The record whose row id is at column `at` and its values (in the order of kNames) after
// it; false for an action this version does not know.
bool read(const QSqlQuery &query, int at, JournalRecord *record);

} // namespace JournalColumns
