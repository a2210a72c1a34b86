#include "journal/PlantJournalSender.h"

#include "journal/HostIdentity.h"
#include "journal/PlantRecordWriter.h"
#include "journal/TransferJournal.h"
#include "store/PlantDatabase.h"

#include <QDebug>

#include <atomic>

namespace {

// Records of the spool go to the server in batches of this many, each one transaction.
constexpr int kSpoolBatch = 500;

std::atomic<bool> &mayHold()
{
    static std::atomic<bool> holds{true};
    return holds;
}

} // namespace

PlantJournalSender::PlantJournalSender(const QString &uri, const QString &path, Failure fail)
    : m_uri(uri), m_path(path), m_fail(std::move(fail))
{}

bool PlantJournalSender::spoolMayHold()
{
    return mayHold().load();
}

void PlantJournalSender::noteSpooled()
{
    mayHold() = true;
}

bool PlantJournalSender::open()
{
    if (m_db.isOpen() && PlantDatabase::isUp(m_db))
        return true;
    QString why;
    m_db = PlantDatabase::connection(m_uri, &why);
    if (m_db.isValid())
        return true;
    m_error = QStringLiteral("connect: ") + why;
    return false;
}

bool PlantJournalSender::send(const QVector<JournalSpool::Entry> &entries, JournalSpool &spool,
                              qint64 *added)
{
    if (!open())
        return false;
    QVector<JournalSpool::Entry> refused;
    QStringList reasons;
    const auto insert = [&] {
        PlantRecordWriter writer(m_db);
        const bool inserted = writer.insert(entries, added, &refused, &reasons);
        if (!inserted)
            m_error = writer.error();
        return inserted;
    };
    bool sent = insert();
    // A restarted server ended the connection: one more try on a new one.
    if (!sent && !PlantDatabase::isUp(m_db))
        sent = open() && insert();
    // After the records, on its own: a refusal here must not cost them.
    if (m_hostId.isEmpty())
        m_hostId = HostIdentity::thisPc();
    if (sent && !m_hostNameKept)
        m_hostNameKept = PlantRecordWriter::keepHostName(m_db, m_hostId);
    if (!sent || refused.isEmpty())
        return sent;
    for (int i = 0; i < refused.size(); ++i)
        qWarning().noquote() << "plant database" << m_path << "refused the journal record of"
                             << refused.at(i).record.devicePath << "(" << reasons.at(i)
                             << "): kept aside in" << TransferJournal::localPath();
    if (spool.setAside(refused, reasons))
        return true;
    m_error = QStringLiteral("set aside: ") + spool.errorString();
    return m_fail(QStringLiteral("set aside"), spool.errorString());
}

int PlantJournalSender::flush(JournalSpool &spool, bool *spoolFailed)
{
    int sent = 0;
    qint64 after = 0;
    for (;;) {
        QVector<JournalSpool::Entry> entries;
        qint64 last = after;
        if (!spool.next(after, kSpoolBatch, &entries, &last)) {
            *spoolFailed = true;
            m_error = QStringLiteral("spool: ") + spool.errorString();
            return -1;
        }
        if (last == after) {
            mayHold() = false;
            return sent;
        }
        if (!send(entries, spool))
            return -1;
        // Removed only once the server has them; if removing fails they go again, and the
        // server keeps one of each. Those set aside are gone from the spool already.
        spool.drop(entries);
        sent += entries.size();
        after = last;
    }
}

qint64 PlantJournalSender::copy(JournalSpool &spool, const Reader &read)
{
    qint64 added = 0;
    QVector<JournalSpool::Entry> batch;
    const auto sendBatch = [&] {
        qint64 sent = 0;
        if (!send(batch, spool, &sent))
            return false;
        added += sent;
        batch.clear();
        return true;
    };
    bool sent = true;
    const bool wasRead = read([&](const JournalRecord &r) {
        JournalSpool::Entry entry;
        // The same record makes the same id at every run, and no other record does.
        entry.uid = QStringLiteral("local:%1:%2:%3")
                        .arg(r.hostId)
                        .arg(r.id)
                        .arg(r.time.toMSecsSinceEpoch());
        entry.record = r;
        batch.append(entry);
        sent = batch.size() < kSpoolBatch || sendBatch();
        return sent;
    });
    if (!wasRead)
        return -1;
    if (!sent || (!batch.isEmpty() && !sendBatch()))
        return -1;
    return added;
}
