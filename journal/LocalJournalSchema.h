#pragma once

#include <QString>

class QSqlDatabase;

// The tables of this PC's journal file: the records, and what lives beside them (JournalSpool,
// DeviceCopies, MirrorPromises). The file's user_version names the last step it holds; a file
// opened is brought up to kVersion, step by step, in one transaction.
//
// Builds before versions made the tables as each part was first used and left user_version 0:
// such a file is numbered by the steps it holds whole, and every step finds what it adds
// already there without harm. A file of a newer build is never altered.
class LocalJournalSchema
{
public:
    static const int kVersion;

    enum class Outcome {
        Current, // at kVersion now
        Newer,   // written by a newer build: left as it is
        Busy,    // another program held the write lock past the wait
        Failed,
    };

    // Brings the file up to date, waiting at most waitMs for its write lock; why tells what
    // was wrong when the outcome is not Current.
    static Outcome bringUp(QSqlDatabase &db, int waitMs, QString *why);
    // Whether a newer build wrote the file; why names it and both versions.
    static bool isNewer(QSqlDatabase &db, QString *why);
    // The version a file holds; -1 when it cannot be read.
    static int versionOf(QSqlDatabase &db);
};
