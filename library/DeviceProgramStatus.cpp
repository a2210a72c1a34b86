#include "library/DeviceProgramStatus.h"

#include "library/LibraryDatabase.h"
#include "library/LibraryDatabasePool.h"
#include "library/ProgramName.h"
#include "link/CDirCommand.h"
#include "link/DeviceSystemNames.h"
#include "link/FatNames.h"
#include "link/ReadBack.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

struct DeviceProgramStatusTexts
{
    Q_DECLARE_TR_FUNCTIONS(DeviceProgramStatusTexts)
};

} // namespace

DeviceProgramStatus::DeviceProgramStatus(LibraryDatabase &database)
    : m_use([&database](const Work &work) { return work(database); })
{}

DeviceProgramStatus::DeviceProgramStatus(LibraryDatabasePool &pool)
    : m_use([&pool](const Work &work) { return pool.run(work); })
{}

QString DeviceProgramStatus::stateKey(State state)
{
    switch (state) {
    case State::Current:
        return QStringLiteral("current");
    case State::Outdated:
        return QStringLiteral("outdated");
    case State::Modified:
        return QStringLiteral("modified");
    case State::Missing:
        return QStringLiteral("missing");
    case State::Unknown:
        return QStringLiteral("unknown");
    }
    return QString();
}

QString DeviceProgramStatus::stateText(State state)
{
    switch (state) {
    case State::Current:
        return DeviceProgramStatusTexts::tr("已是批准版本");
    case State::Outdated:
        return DeviceProgramStatusTexts::tr("版本较旧");
    case State::Modified:
        return DeviceProgramStatusTexts::tr("机床上已修改");
    case State::Missing:
        return DeviceProgramStatusTexts::tr("缺少");
    case State::Unknown:
        return DeviceProgramStatusTexts::tr("不在程序库中");
    }
    return QString();
}

bool DeviceProgramStatus::settled(quint32 mtime, qint64 nowMs)
{
    return mtime != 0 && nowMs - qint64(mtime) * 1000 > kRacyMs;
}

DeviceProgramStatus::Report DeviceProgramStatus::check(const QString &ip, const QString &code)
{
    // Three steps, the database free while the device is talked to (listings and read-backs
    // can take seconds): what is approved and known, then the device, then what it showed.
    Report report;
    report.code = ResultCode::Ok;
    QVector<LibraryDatabase::Approved> approved;
    QHash<QString, LibraryDatabase::KnownCopy> known;
    report.error = m_use([&](LibraryDatabase &database) {
        const LibraryError error = database.approvedFor(code, &approved);
        // The copies read back before, in one query rather than one a file.
        if (error.failed() || approved.isEmpty())
            return error;
        return database.knownCopies(code, &known);
    });
    if (report.error.failed())
        return report;
    QMap<QString, QVector<LibraryDatabase::Approved>> byFolder;
    for (const LibraryDatabase::Approved &entry : approved)
        byFolder[entry.folder].append(entry);

    // What the device showed, in the report's order, up to where it failed (talked).
    struct Found
    {
        Program program;
        bool unknown = false;  // a listed file the library may have no program for
        bool lookUp = false;   // bytes other than the approved ones: which revision
        qint64 rememberMs = 0; // read back now, and to be trusted later; 0 when not
    };
    QVector<Found> found;
    QStringList listedNames;
    const Result talked = [&]() -> Result {
        for (auto folder = byFolder.cbegin(); folder != byFolder.cend(); ++folder) {
            DirEntryList listing;
            const Result listed = CDirCommand(ip, folder.key()).listDir(&listing);
            // The device's 2 and 20: no such file or folder. Its programs are all missing then.
            const bool noFolder =
                listed.isDevice() && (listed.deviceNumber() == 2 || listed.deviceNumber() == 20);
            if (listed.failed() && !noFolder)
                return listed;
            const FatNames::Index files(listing, false);
            QSet<QString> approvedHere;
            for (const LibraryDatabase::Approved &entry : folder.value()) {
                approvedHere.insert(ProgramName::key(entry.program));
                Found item;
                Program &program = item.program;
                program.name = entry.program;
                program.approvedRevision = entry.revision;
                program.folder = folder.key();
                program.approvedSha256 = entry.sha256;
                program.group = entry.group;
                const DirEntry *file = files.find(entry.program);
                if (!file) {
                    found.append(item);
                    continue;
                }
                const QString path = folder.key() + file->name;
                program.path = path;
                program.size = file->size;
                program.mtime = file->mtime;
                QByteArray sha256;
                // Without a time the listing cannot tell a changed copy: read it back each time.
                if (file->mtime != 0) {
                    const auto copy = known.constFind(ProgramName::key(path));
                    if (copy != known.cend() && copy->size == qint64(file->size) &&
                        copy->mtime == qint64(file->mtime))
                        sha256 = copy->sha256;
                }
                if (sha256.isEmpty()) {
                    const ReadBack::Outcome read = ReadBack(ip).read(path);
                    if (!read.ok())
                        return read.code;
                    sha256 = read.sha256;
                    // A copy changed within its time's own tick would keep the time: only a
                    // time older than that is trusted later (as far as the device's clock
                    // agrees).
                    const qint64 now = QDateTime::currentMSecsSinceEpoch();
                    if (settled(file->mtime, now))
                        item.rememberMs = now;
                }
                program.sha256 = sha256;
                if (sha256 == entry.sha256) {
                    program.state = State::Current;
                    program.deviceRevision = entry.revision;
                } else {
                    item.lookUp = true;
                }
                found.append(item);
            }
            for (const DirEntry &entry : listing) {
                if (entry.isDir || approvedHere.contains(ProgramName::key(entry.name)) ||
                    DeviceSystemNames::contains(entry.name, Qt::CaseInsensitive))
                    continue;
                Found item;
                item.unknown = true;
                item.program.name = entry.name;
                item.program.state = State::Unknown;
                item.program.folder = folder.key();
                item.program.path = folder.key() + entry.name;
                item.program.size = entry.size;
                item.program.mtime = entry.mtime;
                found.append(item);
                listedNames << entry.name;
            }
        }
        return ResultCode::Ok;
    }();

    const bool asks = std::any_of(found.cbegin(), found.cend(), [](const Found &item) {
        return item.unknown || item.lookUp || item.rememberMs != 0;
    });
    if (asks) {
        report.error = m_use([&](LibraryDatabase &database) {
            // The listed names the library has, asked once for all when first needed.
            QSet<QString> programs;
            bool looked = false;
            for (Found &item : found) {
                Program &program = item.program;
                if (item.unknown) {
                    if (!looked) {
                        looked = true;
                        if (const LibraryError error =
                                database.programsAmong(listedNames, &programs);
                            error.failed())
                            return error;
                    }
                    if (!programs.contains(ProgramName::key(program.name)))
                        report.programs.append(program);
                    continue;
                }
                if (item.rememberMs != 0) {
                    if (const LibraryError error =
                            database.rememberCopy(code, program.path, program.size, program.mtime,
                                                  program.sha256, item.rememberMs);
                        error.failed())
                        return error;
                }
                if (item.lookUp) {
                    if (const LibraryError error = database.revisionWithContent(
                            program.name, program.sha256, &program.deviceRevision);
                        error.failed())
                        return error;
                    // A later revision than the approved one was changed at the machine (and
                    // collected, or added but never approved): not outdated.
                    program.state = program.deviceRevision > 0 &&
                                            program.deviceRevision < program.approvedRevision
                                        ? State::Outdated
                                        : State::Modified;
                }
                report.programs.append(program);
            }
            return LibraryError();
        });
        if (report.error.failed())
            return report;
    } else {
        for (const Found &item : qAsConst(found))
            report.programs.append(item.program);
    }
    report.code = talked;
    return report;
}
