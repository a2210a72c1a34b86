#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

// The local journal file itself, below its tables: the journal mode that lets readers go on
// while one process writes, and a damaged file kept aside so that a new one can start.
namespace LocalJournalFile {

// Switches the open file to WAL (waiting up to limitMs for the file to itself) and to
// writes that a power cut may cut short but never corrupt; false with *error when not.
bool useWal(QSqlDatabase &db, int limitMs, QSqlError *error);
// Whether an error says the file is damaged (rather than busy or missing).
bool isDamage(const QSqlError &error);
// Keeps a damaged file (and its write-ahead log) aside under a dated name, reported in the
// log; false with *error when it could not be moved.
bool setAside(const QString &path, const QString &why, QString *error);

} // namespace LocalJournalFile
