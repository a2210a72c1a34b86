/*
 * Records each mirroring event for one device in up to three shared stores (the received copies,
 * the ownership tracker and the kept-file promises), all keyed by m_deviceKey, which is built once
 * from the device code and address. Upload and deletion events also append one journal record
 * through the private journal(); kept(), keptByGate(), confirmationDropped() and gone() touch only
 * the stores. Local paths are always m_folder plus a local name.
 */
#include "sync/SyncLedger.h"

#include "journal/TransferJournal.h"
#include "link/ResultCode.h"

#include <QFileInfo>

SyncLedger::SyncLedger(const QString &deviceCode, const QString &ip, const QString &folder,
                       TransferJournal &journal, DeviceCopies &copies, MirrorPromises &promises,
                       MirrorOwnership &owned)
    : m_deviceCode(deviceCode), m_ip(ip), m_folder(folder),
      m_deviceKey(DeviceCopies::deviceKey(deviceCode, ip)), m_journal(journal), m_copies(copies),
      m_promises(promises), m_owned(owned)
{}

void SyncLedger::sending(const SyncPlan::Upload &upload)
{
    // Only the two paths are filled in and the rest of Received stays default-constructed, so the
    // device copy is on record before any byte goes out.
    DeviceCopies::Received unknown;
    unknown.devicePath = upload.devicePath;
    unknown.localPath = m_folder + upload.localName;
    m_copies.setReceived(m_deviceKey, unknown);
}

void SyncLedger::writtenUnknown(const SyncPlan::Upload &upload)
{
    // Besides the sending() entry, ownership is told the mirror wrote an unknown file there, so
    // the path stays the mirror's.
    sending(upload);
    m_owned.wroteUnknown(upload.devicePath);
}

void SyncLedger::uploaded(const SyncPlan::Upload &upload, const DeviceCopies::Received *received,
                          qint64 size, qint64 ms, JournalRecord::Verified verified,
                          const QByteArray &sha256)
{
    // With a known result, what the device now holds is recorded first; a replacement then also
    // drops the path's ownership mark and its promise.
    if (received) {
        m_copies.setReceived(m_deviceKey, *received);
        m_owned.holds(upload.devicePath, size);
        if (upload.replaces) {
            m_owned.release(upload.devicePath);
            m_promises.release(m_deviceKey, m_folder, upload.devicePath);
        }
    } else {
        // Without a result the stores end as after a failure, although the journal below still
        // records a success.
        writtenUnknown(upload);
    }
    // A default Result marks success, so journal() drops the text anyway.
    journal(JournalRecord::Action::SyncUpload, upload.localName, upload.devicePath, Result(),
            QString(), ms, verified, sha256);
}

void SyncLedger::failed(const SyncPlan::Upload &upload, const Result &reason, const QString &text,
                        qint64 ms, JournalRecord::Verified verified, const QByteArray &sha256)
{
    writtenUnknown(upload);
    journal(JournalRecord::Action::SyncUpload, upload.localName, upload.devicePath, reason, text,
            ms, verified, sha256);
}

void SyncLedger::cancelled(const SyncPlan::Upload &upload, qint64 ms, const QByteArray &sha256)
{
    writtenUnknown(upload);
    journal(JournalRecord::Action::SyncUpload, upload.localName, upload.devicePath,
            ResultCode::Cancelled, ResultCode::text(ResultCode::Cancelled), ms,
            JournalRecord::Verified::NotChecked, sha256);
}

void SyncLedger::refused(const QString &localName, const QString &devicePath, const Result &reason,
                         const QString &text)
{
    // Nothing was sent, so only the journal learns of it, with a duration of 0 and no
    // verification.
    journal(JournalRecord::Action::SyncUpload, localName, devicePath, reason, text, 0);
}

void SyncLedger::kept(const QString &devicePath, MirrorOwnership::Verdict why)
{
    // The promise is stored, with its reason, only when ownership accepts it.
    if (m_owned.promise(devicePath, why))
        m_promises.keep(m_deviceKey, m_folder, devicePath, MirrorOwnership::reasonOf(why));
}

void SyncLedger::keptByGate(const QVector<MirrorGate::Kept> &kept)
{
    // Gate names are bare root names; the "/" prefix makes them device paths like SyncPlan's.
    for (const MirrorGate::Kept &file : kept)
        m_promises.keep(m_deviceKey, m_folder, QLatin1Char('/') + file.name,
                        MirrorOwnership::reasonOf(file.verdict));
}

void SyncLedger::confirmationDropped(const QString &devicePath)
{
    m_promises.dropConfirmation(m_deviceKey, m_folder, devicePath);
}

void SyncLedger::gone(const QString &key)
{
    m_promises.release(m_deviceKey, m_folder, key);
}

void SyncLedger::deletion(const QString &devicePath, const Result &result, qint64 ms)
{
    // Every answer is journaled, failed or not; a failed deletion leaves the stores as they were.
    journal(JournalRecord::Action::SyncDeletion, QString(), devicePath, result,
            ResultCode::text(result), ms);
    if (result.failed())
        return;
    m_copies.forget(m_deviceKey, devicePath);
    m_owned.removed(devicePath);
    m_promises.release(m_deviceKey, m_folder, devicePath);
}

void SyncLedger::journal(JournalRecord::Action action, const QString &localName,
                         const QString &devicePath, const Result &result, const QString &text,
                         qint64 ms, JournalRecord::Verified verified, const QByteArray &sha256)
{
    JournalRecord record;
    record.deviceCode = m_deviceCode;
    record.deviceAddress = m_ip;
    record.action = action;
    record.devicePath = devicePath;
    // The size is read from disk when the record is written; QFileInfo gives 0 for a file gone by
    // then.
    if (action == JournalRecord::Action::SyncUpload) {
        record.localPath = m_folder + localName;
        record.size = QFileInfo(record.localPath).size();
    }
    record.resultCode = result.code();
    // Text is kept only for a failure, so a successful deletion's result text is dropped.
    record.resultText = result.failed() ? text : QString();
    record.durationMs = ms;
    record.verified = verified;
    record.sha256 = sha256;
    m_journal.append(record);
}
