#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

// How long the journal keeps its records, and removing the older ones: on one open
// connection of the journal (this PC's file or the plant database), on its thread.
class JournalPruning
{
public:
    static constexpr int kDefaultKeepDays = 365;

    JournalPruning(const QSqlDatabase &db, bool plant) : m_db(db), m_plant(plant) {}

    // Removes the records older than keepDays days, keepDays > 0; the number removed, or -1
    // (error()). Any other keepDays keeps everything.
    int removeOlderThan(int keepDays);
    // Whether the last prune is a day old or more, or in the future (the clock was put back).
    bool due();
    // Notes the prune as done now, when it is still due under the write lock: of several
    // processes starting together only one prunes. False when another did, or on an error.
    bool claim();

    QSqlError error() const { return m_error; }

    // See TransferJournal::keepDaysFrom().
    static int keepDaysFrom(const QVariant &value);
    static int keepDaysSetting();

private:
    QSqlDatabase m_db;
    bool m_plant;
    QSqlError m_error;
};
