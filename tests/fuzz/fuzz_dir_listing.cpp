// Feeds arbitrary reply bodies to the DIR listing parser and checks what it lets through.
#include "link/CDirCommand.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString body = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QStringList lines = body.split(QLatin1Char('\n'));
    const DirEntryList entries = CDirCommand::parseEntries(lines, 1);
    if (entries.size() > qMax(0, lines.size() - 1))
        std::abort();
    for (const DirEntry &entry : entries) {
        // Every name must be usable as one path element below the listed folder.
        if (entry.name.isEmpty() || entry.name == QLatin1String(".") ||
            entry.name == QLatin1String("..") || entry.name.contains(QLatin1Char('/')) ||
            entry.name.contains(QLatin1Char('\n')))
            std::abort();
        if (entry.isDir > 1 || (entry.isDir && (entry.size != 0 || entry.mtime != 0)))
            std::abort();
    }
    return 0;
}
