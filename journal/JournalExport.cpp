/*
 * Turns journal records into CSV lines and JSON objects for export. Both forms use the same
 * thirteen fields in the same order, the stored action and verified names, and one time text from
 * isoTime(). A CSV file is csvStart() followed by one csvLine() per record, each line ending in
 * CRLF.
 */
#include "journal/JournalExport.h"

#include <QStringList>

namespace {

// Plain text is left as it is. A comma, a quote, CR or LF makes the field quoted with its quotes
// doubled: a,"b" becomes "a,""b""".
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString isoTime(const JournalRecord &record)
{
    // Local time with its offset, so that the text names one instant wherever it is read.
    QDateTime local = record.time.toLocalTime();
    // Setting a fixed offset equal to the local one keeps the same wall time but makes the offset
    // part of the value, e.g. 14:03:05.120+08:00 on a PC eight hours east of UTC.
    local.setOffsetFromUtc(local.offsetFromUtc());
    return local.toString(Qt::ISODateWithMs);
}

} // namespace

QStringList JournalExport::columnNames()
{
    // The same names and order as csvLine()'s fields and toJson()'s keys.
    return {QStringLiteral("time"),        QStringLiteral("host_id"),
            QStringLiteral("device_code"), QStringLiteral("device_address"),
            QStringLiteral("action"),      QStringLiteral("device_path"),
            QStringLiteral("local_path"),  QStringLiteral("size"),
            QStringLiteral("result_code"), QStringLiteral("result_text"),
            QStringLiteral("duration_ms"), QStringLiteral("verified"),
            QStringLiteral("sha256")};
}

QByteArray JournalExport::csvStart()
{
    // The byte order mark lets spreadsheet programs read the Chinese texts as UTF-8.
    return QByteArray("\xEF\xBB\xBF") +
           (columnNames().join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
}

QByteArray JournalExport::csvLine(const JournalRecord &r)
{
    // Numbers are written plainly, not in the locale's form, so a size of -1 appears as "-1", and
    // an empty hash as an empty field.
    const QStringList fields = {isoTime(r),
                                r.hostId,
                                r.deviceCode,
                                r.deviceAddress,
                                JournalRecord::actionName(r.action),
                                r.devicePath,
                                r.localPath,
                                QString::number(r.size),
                                QString::number(r.resultCode),
                                r.resultText,
                                QString::number(r.durationMs),
                                JournalRecord::verifiedName(r.verified),
                                QString::fromLatin1(r.sha256.toHex())};
    QStringList quoted;
    for (const QString &field : fields)
        quoted.append(csvField(field));
    return (quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
}

QJsonObject JournalExport::toJson(const JournalRecord &r)
{
    // Size, result code and duration go out as JSON numbers, and the rest as strings.
    return QJsonObject{{QStringLiteral("time"), isoTime(r)},
                       {QStringLiteral("host_id"), r.hostId},
                       {QStringLiteral("device_code"), r.deviceCode},
                       {QStringLiteral("device_address"), r.deviceAddress},
                       {QStringLiteral("action"), JournalRecord::actionName(r.action)},
                       {QStringLiteral("device_path"), r.devicePath},
                       {QStringLiteral("local_path"), r.localPath},
                       {QStringLiteral("size"), r.size},
                       {QStringLiteral("result_code"), r.resultCode},
                       {QStringLiteral("result_text"), r.resultText},
                       {QStringLiteral("duration_ms"), r.durationMs},
                       {QStringLiteral("verified"), JournalRecord::verifiedName(r.verified)},
                       {QStringLiteral("sha256"), QString::fromLatin1(r.sha256.toHex())}};
}
