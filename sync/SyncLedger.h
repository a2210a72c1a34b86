#pragma once

#include "journal/DeviceCopies.h"
#include "journal/JournalRecord.h"
#include "journal/MirrorPromises.h"
#include "link/Result.h"
#include "sync/MirrorGate.h"
#include "sync/MirrorOwnership.h"
#include "sync/SyncPlan.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class TransferJournal;

// What the mirror did to one device in a cycle, written down: each event (an upload begun,
// uploaded, failed or cancelled, a file kept, a deletion) goes to the journal, to what the
// device received (DeviceCopies) and to the files the mirror keeps for the machine
// (MirrorOwnership and MirrorPromises) in one call, so that the three never tell different
// stories. Used by one lane thread at a time, over that thread's own connections.
class SyncLedger
{
public:
    SyncLedger(const QString &deviceCode, const QString &ip, const QString &folder,
               TransferJournal &journal, DeviceCopies &copies, MirrorPromises &promises,
               MirrorOwnership &owned);

    // The key the device's records are kept under (DeviceCopies::deviceKey).
    const QString &deviceKey() const { return m_deviceKey; }
    DeviceCopies &copies() { return m_copies; }
    MirrorPromises &promises() { return m_promises; }

    // Right before the first byte: whatever a crash leaves there is the mirror's to write
    // again, for any later process.
    void sending(const SyncPlan::Upload &upload);
    // The device holds the upload; received is what it holds, nullptr when that is not
    // known (the local file is gone: the next cycle reads the copy back). A replacement
    // the user confirmed is no longer a file kept for the machine.
    void uploaded(const SyncPlan::Upload &upload, const DeviceCopies::Received *received,
                  qint64 size, qint64 ms, JournalRecord::Verified verified,
                  const QByteArray &sha256);
    // The upload failed (text: the line that says why); nobody knows what the device holds
    // there, and it stays the mirror's.
    void failed(const SyncPlan::Upload &upload, const Result &reason, const QString &text,
                qint64 ms, JournalRecord::Verified verified = JournalRecord::Verified::NotChecked,
                const QByteArray &sha256 = QByteArray());
    // Stopped before its outcome was known.
    void cancelled(const SyncPlan::Upload &upload, qint64 ms,
                   const QByteArray &sha256 = QByteArray());
    // A local file refused before anything was sent.
    void refused(const QString &localName, const QString &devicePath, const Result &reason,
                 const QString &text);

    // A file on the device the mirror keeps for the machine, for the reason why.
    void kept(const QString &devicePath, MirrorOwnership::Verdict why);
    // The files the gate newly keeps for the machine.
    void keptByGate(const QVector<MirrorGate::Kept> &kept);
    // The user's confirmed replacement no longer holds.
    void confirmationDropped(const QString &devicePath);
    // A kept file the device no longer lists (its path key): free again.
    void gone(const QString &key);

    // The answer to a deletion of devicePath; once deleted, a file saved there later under
    // the same name is not the mirror's.
    void deletion(const QString &devicePath, const Result &result, qint64 ms);

private:
    void journal(JournalRecord::Action action, const QString &localName, const QString &devicePath,
                 const Result &result, const QString &text, qint64 ms,
                 JournalRecord::Verified verified = JournalRecord::Verified::NotChecked,
                 const QByteArray &sha256 = QByteArray());
    void writtenUnknown(const SyncPlan::Upload &upload);

    QString m_deviceCode;
    QString m_ip;
    QString m_folder;
    QString m_deviceKey;
    TransferJournal &m_journal;
    DeviceCopies &m_copies;
    MirrorPromises &m_promises;
    MirrorOwnership &m_owned;
};
