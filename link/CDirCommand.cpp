#include "link/CDirCommand.h"

#include "link/DevicePath.h"

namespace {

constexpr int kSendTimeoutMs = 2500;
constexpr int kReceiveTimeoutMs = 9500;

// Unsigned decimal, 0 when not a number. Plain digits (what devices send) are read directly;
// anything else goes through the locale-free Qt parse, which is much slower.
quint32 toUnsigned(const QStringRef &text)
{
    if (text.isEmpty() || text.size() > 10)
        return text.toUInt();
    quint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return text.toUInt();
        value = value * 10 + quint64(c.unicode() - '0');
    }
    return value > 0xffffffffu ? 0 : quint32(value);
}

} // namespace

CDirCommand::CDirCommand(const QString &ip, const QString &folderPath) : m_folderPath(folderPath)
{
    open(ip, QStringLiteral("DIR"), kConnectTimeoutMs);
}

Result CDirCommand::listDir(DirEntryList *entries)
{
    entries->clear();
    if (const int refused = DevicePath::check(m_folderPath))
        return refused;
    QStringList lines;
    const Result result = request(m_folderPath, kSendTimeoutMs, kReceiveTimeoutMs, &lines);
    if (result != ResultCode::Ok)
        return result;
    *entries = parseEntries(lines, 1);
    return ResultCode::Ok;
}

DirEntryList CDirCommand::parseEntries(const QStringList &lines, int firstLine)
{
    DirEntryList entries;
    entries.reserve(qMax(0, lines.size() - firstLine));
    for (int i = qMax(0, firstLine); i < lines.size(); ++i) {
        // name/size/mtime: exactly two slashes, empty pieces kept.
        const QString &line = lines.at(i);
        const int first = line.indexOf(QLatin1Char('/'));
        const int second = first < 0 ? -1 : line.indexOf(QLatin1Char('/'), first + 1);
        if (second < 0 || line.indexOf(QLatin1Char('/'), second + 1) >= 0)
            continue;
        const QStringRef name = line.leftRef(first);
        // An empty name would stand for the listed folder itself: walking it would never end.
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QStringRef size = line.midRef(first + 1, second - first - 1);
        DirEntry entry;
        entry.name = name.toString();
        if (size == QLatin1String(".")) {
            entry.isDir = 1;
        } else {
            entry.size = toUnsigned(size);
            entry.mtime = toUnsigned(line.midRef(second + 1));
        }
        entries.append(entry);
    }
    return entries;
}
