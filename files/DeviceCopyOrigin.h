#pragma once

#include "journal/JournalRecord.h"
#include "link/Result.h"

#include <QObject>
#include <QString>

class ExchangeQueue;

// Where a device copy came from: reads the device file back, hashes it, and looks up the
// journal's uploads whose bytes had the same SHA-256 (from the browser, velkorctl, the sync
// or an edit). The window asks through start() and hears answered(); the read-back runs on
// a device worker of its own and the journal's look-up on the worker of the journal's
// database, never on the caller's thread. velkorctl origin calls lookUp().
class DeviceCopyOrigin : public QObject
{
    Q_OBJECT
public:
    struct Answer
    {
        Result code;               // Ok, or why the copy could not be read
        QByteArray sha256;         // of the device copy, with code Ok
        qint64 size = -1;          // of the device copy, with code Ok
        JournalRecordList uploads; // oldest first; empty when nothing sent from here matches
        bool journalRead = true;   // false when the journal could not be read
    };

    explicit DeviceCopyOrigin(QObject *parent = nullptr);
    ~DeviceCopyOrigin() override;

    // Asks anew; an answer still due for an earlier question is dropped.
    void start(const QString &ip, const QString &devicePath);
    void cancel();
    bool isRunning() const;

    // The whole question on the calling thread (it waits for the device).
    static Answer lookUp(const QString &ip, const QString &devicePath);
    // The two halves of lookUp(): the device copy, then (with code Ok) the uploads of its
    // bytes from journal.
    static Answer readCopy(const QString &ip, const QString &devicePath);
    static void findUploads(const QString &journal, Answer *answer);
    // Whether an action sent bytes to a device.
    static bool isUpload(JournalRecord::Action action);

signals:
    void answered(const DeviceCopyOrigin::Answer &answer);

private:
    ExchangeQueue *m_queue;
    quint64 m_question = 0;        // the last start() or cancel(); older answers are dropped
    bool m_readingJournal = false; // the last question waits for the journal
};

Q_DECLARE_METATYPE(DeviceCopyOrigin::Answer)
