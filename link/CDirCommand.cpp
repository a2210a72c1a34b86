#include "link/CDirCommand.h"

namespace {
constexpr int kSendTimeoutMs = 2500;
constexpr int kReceiveTimeoutMs = 9500;
} // namespace

CDirCommand::CDirCommand(const QString &ip, const QString &folderPath) : m_folderPath(folderPath)
{
    open(ip, QStringLiteral("DIR"), kConnectTimeoutMs);
}

int CDirCommand::listDir(DirEntryList *entries)
{
    entries->clear();
    QStringList lines;
    switch (exchange(m_folderPath, kSendTimeoutMs, kReceiveTimeoutMs, &lines)) {
    case Exchange::NotSent:
        return ResultCode::NotSent;
    case Exchange::NoReply:
        return ResultCode::NoReply;
    case Exchange::Ok:
        break;
    }
    const QString &status = lines.first();
    if (status == QLatin1String("busy"))
        return ResultCode::Busy;
    if (status == QLatin1String("err"))
        return deviceError(lines);
    *entries = parseEntries(lines, 1);
    return ResultCode::Ok;
}

DirEntryList CDirCommand::parseEntries(const QStringList &lines, int firstLine)
{
    DirEntryList entries;
    entries.reserve(qMax(0, lines.size() - firstLine));
    for (int i = qMax(0, firstLine); i < lines.size(); ++i) {
        const QVector<QStringRef> pieces = lines.at(i).splitRef(QLatin1Char('/'));
        if (pieces.size() != 3)
            continue;
        const QStringRef &name = pieces.at(0);
        // An empty name would stand for the listed folder itself: walking it would never end.
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        DirEntry entry;
        entry.name = name.toString();
        if (pieces.at(1) == QLatin1String(".")) {
            entry.isDir = 1;
        } else {
            entry.size = pieces.at(1).toUInt();
            entry.mtime = pieces.at(2).toUInt();
        }
        entries.append(entry);
    }
    return entries;
}
