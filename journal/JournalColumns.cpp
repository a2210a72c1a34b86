/*
 * Maps a JournalRecord to the thirteen named columns and back. bind() fills a statement's named
 * parameters, the seven identifying ones itself and the outcome's six through bindOutcome().
 * read() takes the values back by position, which requires the query to select the row id followed
 * by the columns in kNames' order.
 */
#include "journal/JournalColumns.h"

#include <QSqlQuery>
#include <QVariant>

namespace JournalColumns {

// The order here is the order read() expects after the id: time at +1 and so on up to sha256 at
// +13, thirteen names in all, matching kCount.
const char kNames[] = "time, host_id, device_code, device_address, action, device_path, "
                      "local_path, size, result_code, result_text, duration_ms, verified, sha256";

void bind(QSqlQuery &query, const JournalRecord &record)
{
    // Time is stored as UTC milliseconds since the epoch, and read() turns it back with Qt::UTC.
    query.bindValue(QStringLiteral(":time"), record.time.toMSecsSinceEpoch());
    query.bindValue(QStringLiteral(":host_id"), record.hostId);
    query.bindValue(QStringLiteral(":device_code"), record.deviceCode);
    query.bindValue(QStringLiteral(":device_address"), record.deviceAddress);
    // Actions and verified states are stored by name, so an action name that is not known fails in
    // read().
    query.bindValue(QStringLiteral(":action"), JournalRecord::actionName(record.action));
    query.bindValue(QStringLiteral(":device_path"), record.devicePath);
    query.bindValue(QStringLiteral(":local_path"), record.localPath);
    // Shared with statements that set only the outcome, so both kinds bind the same six values the
    // same way.
    bindOutcome(query, record);
}

void bindOutcome(QSqlQuery &query, const JournalRecord &record)
{
    query.bindValue(QStringLiteral(":size"), record.size);
    query.bindValue(QStringLiteral(":result_code"), record.resultCode);
    query.bindValue(QStringLiteral(":result_text"), record.resultText);
    query.bindValue(QStringLiteral(":duration_ms"), record.durationMs);
    query.bindValue(QStringLiteral(":verified"), JournalRecord::verifiedName(record.verified));
    // NULL when nothing travelled (a null text binds as NULL).
    query.bindValue(QStringLiteral(":sha256"), record.sha256.isEmpty()
                                                   ? QString()
                                                   : QString::fromLatin1(record.sha256.toHex()));
}

const QStringList &outcomeNames()
{
    // The same six, in the order of bindOutcome() and of kNames' tail.
    static const QStringList names = {QStringLiteral("size"),        QStringLiteral("result_code"),
                                      QStringLiteral("result_text"), QStringLiteral("duration_ms"),
                                      QStringLiteral("verified"),    QStringLiteral("sha256")};
    return names;
}

bool read(const QSqlQuery &query, int at, JournalRecord *record)
{
    // With "SELECT id, <kNames>" and at = 0, the id is column 0, time column 1 and sha256 column
    // 13.
    record->id = query.value(at).toLongLong();
    record->time = QDateTime::fromMSecsSinceEpoch(query.value(at + 1).toLongLong(), Qt::UTC);
    record->hostId = query.value(at + 2).toString();
    record->deviceCode = query.value(at + 3).toString();
    record->deviceAddress = query.value(at + 4).toString();
    // Returns before the later fields are filled, so record then holds only the id, time, host and
    // device.
    if (!JournalRecord::actionFromName(query.value(at + 5).toString(), &record->action))
        return false;
    record->devicePath = query.value(at + 6).toString();
    record->localPath = query.value(at + 7).toString();
    record->size = query.value(at + 8).toLongLong();
    record->resultCode = query.value(at + 9).toInt();
    record->resultText = query.value(at + 10).toString();
    record->durationMs = query.value(at + 11).toLongLong();
    record->verified = JournalRecord::verifiedFromName(query.value(at + 12).toString());
    // A NULL hash column reads as an empty string and so as an empty array.
    record->sha256 = QByteArray::fromHex(query.value(at + 13).toString().toLatin1());
    return true;
}

} // namespace JournalColumns
