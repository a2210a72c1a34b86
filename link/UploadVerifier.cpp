#include "link/UploadVerifier.h"

#include "link/CDirCommand.h"
#include "link/ResultCode.h"

#include <QHash>

UploadVerifier::UploadVerifier(const QString &ip) : m_ip(ip) {}

void UploadVerifier::add(const QString &devicePath, qint64 sentSize)
{
    const int slash = devicePath.lastIndexOf(QLatin1Char('/'));
    m_files.append({devicePath.left(slash + 1), devicePath.mid(slash + 1), sentSize});
}

const DirEntry *UploadVerifier::findEntry(const DirEntryList &listing, const QString &name)
{
    const DirEntry *caseless = nullptr;
    int caselessCount = 0;
    for (const DirEntry &entry : listing) {
        if (entry.isDir)
            continue;
        if (entry.name == name)
            return &entry;
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            caseless = &entry;
            ++caselessCount;
        }
    }
    return caselessCount == 1 ? caseless : nullptr;
}

QVector<Result> UploadVerifier::check(const std::function<bool()> &settle)
{
    const QVector<File> files = m_files;
    m_files.clear();
    QVector<Result> results = compare(files);
    QVector<File> again;
    QVector<int> positions;
    for (int n = 0; n < files.size(); ++n) {
        if (results.at(n) == ResultCode::SizeMismatch) {
            again.append(files.at(n));
            positions.append(n);
        }
    }
    if (again.isEmpty() || !settle || !settle())
        return results;
    const QVector<Result> second = compare(again);
    for (int n = 0; n < again.size(); ++n)
        results[positions.at(n)] = second.at(n);
    return results;
}

QVector<Result> UploadVerifier::compare(const QVector<File> &files) const
{
    struct Listing
    {
        Result result;
        DirEntryList entries;
    };
    QHash<QString, Listing> listings;
    QVector<Result> results;
    results.reserve(files.size());
    for (const File &file : files) {
        auto it = listings.find(file.folder);
        if (it == listings.end()) {
            Listing listing;
            listing.result = CDirCommand(m_ip, file.folder).listDir(&listing.entries);
            it = listings.insert(file.folder, listing);
        }
        if (it->result != ResultCode::Ok) {
            results.append(it->result);
            continue;
        }
        const DirEntry *entry = findEntry(it->entries, file.name);
        results.append(entry && qint64(entry->size) == file.size ? ResultCode::Ok
                                                                 : ResultCode::SizeMismatch);
    }
    return results;
}
