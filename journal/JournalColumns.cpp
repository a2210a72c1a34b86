#include "journal/JournalColumns.h"

#include <QSqlQuery>
#include <QVariant>

namespace JournalColumns {

const char kNames[] = "time, host_id, device_code, device_address, action, device_path, "
                      "local_path, size, result_code, result_text, duration_ms, verified, sha256";

void bind(QSqlQuery &query, const JournalRecord &record)
{
    query.addBindValue(record.time.toMSecsSinceEpoch());
    query.addBindValue(record.hostId);
    query.addBindValue(record.deviceCode);
    query.addBindValue(record.deviceAddress);
    query.addBindValue(JournalRecord::actionName(record.action));
    query.addBindValue(record.devicePath);
    query.addBindValue(record.localPath);
    bindOutcome(query, record);
}

void bindOutcome(QSqlQuery &query, const JournalRecord &record)
{
    query.addBindValue(record.size);
    query.addBindValue(record.resultCode);
    query.addBindValue(record.resultText);
    query.addBindValue(record.durationMs);
    query.addBindValue(JournalRecord::verifiedName(record.verified));
    // NULL when nothing travelled (a null text binds as NULL).
    query.addBindValue(record.sha256.isEmpty() ? QString()
                                               : QString::fromLatin1(record.sha256.toHex()));
}

bool read(const QSqlQuery &query, int at, JournalRecord *record)
{
    record->id = query.value(at).toLongLong();
    record->time = QDateTime::fromMSecsSinceEpoch(query.value(at + 1).toLongLong(), Qt::UTC);
    record->hostId = query.value(at + 2).toString();
    record->deviceCode = query.value(at + 3).toString();
    record->deviceAddress = query.value(at + 4).toString();
    if (!JournalRecord::actionFromName(query.value(at + 5).toString(), &record->action))
        return false;
    record->devicePath = query.value(at + 6).toString();
    record->localPath = query.value(at + 7).toString();
    record->size = query.value(at + 8).toLongLong();
    record->resultCode = query.value(at + 9).toInt();
    record->resultText = query.value(at + 10).toString();
    record->durationMs = query.value(at + 11).toLongLong();
    record->verified = JournalRecord::verifiedFromName(query.value(at + 12).toString());
    record->sha256 = QByteArray::fromHex(query.value(at + 13).toString().toLatin1());
    return true;
}

} // namespace JournalColumns
