#pragma once

#include "journal/JournalReader.h"
#include "journal/TransferJournal.h"

#include <QTest>

#include <algorithm>

// Every record of a journal, oldest first, read the way the journal window and velkorctl read
// it (JournalReader, a page at a time on the journal's worker). False when a read failed;
// *error then holds its words.
inline bool readJournal(const QString &path, JournalRecordList *records, QString *error = nullptr)
{
    records->clear();
    JournalReader reader(path);
    JournalRecordList newestFirst;
    bool done = false;
    bool ok = true;
    QObject::connect(&reader, &JournalReader::failed, [&](const QString &why) {
        ok = false;
        if (error)
            *error = why;
    });
    QObject::connect(&reader, &JournalReader::pageRead,
                     [&](const JournalRecordList &page, bool last) {
                         newestFirst += page;
                         if (last || page.isEmpty())
                             done = true;
                         else
                             reader.readPage(page.constLast());
                     });
    reader.setFilter(JournalFilter());
    if (!QTest::qWaitFor([&] { return done; }, 60000))
        return false;
    std::reverse_copy(newestFirst.cbegin(), newestFirst.cend(), std::back_inserter(*records));
    return ok;
}

inline bool readJournal(JournalRecordList *records)
{
    return readJournal(TransferJournal::defaultPath(), records);
}
