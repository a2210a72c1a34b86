/*
 * Turns the two copies into the lines of a replace question, reading -1 as an unknown size or
 * time, and puts the heading above them.
 */
#include "actions/ReplaceQuestion.h"

#include "actions/SizeText.h"

#include <QDateTime>

QString ReplaceQuestion::sizeText(qint64 bytes)
{
    if (bytes < 0)
        return tr("大小未知");
    // For example, 2048 gives "2.00KB（2048字节）".
    return tr("%1（%2字节）").arg(formatSize(bytes)).arg(bytes);
}

QString ReplaceQuestion::modifiedText(qint64 mtime)
{
    if (mtime < 0)
        return tr("修改时间未知");
    return QDateTime::fromSecsSinceEpoch(mtime).toLocalTime().toString(
        QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString ReplaceQuestion::text(const QString &heading, const Side &first, const Side &second)
{
    const auto describe = [](const Side &side, const Side &other) {
        QString line =
            tr("%1：%2，%3")
                .arg(side.label, sizeText(side.copy.size), modifiedText(side.copy.mtime));
        // Marks a side only when both times are known and it is strictly later; equal times mark
        // neither.
        if (side.copy.mtime >= 0 && other.copy.mtime >= 0 && side.copy.mtime > other.copy.mtime)
            line += tr("（较新）");
        return line;
    };
    return heading + QStringLiteral("\n\n") + describe(first, second) + QLatin1Char('\n') +
           describe(second, first);
}
