#include "library/DeviceProgramStatus.h"

#include "library/LibraryDatabase.h"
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

namespace {

struct DeviceProgramStatusTexts
{
    Q_DECLARE_TR_FUNCTIONS(DeviceProgramStatusTexts)
};

} // namespace

DeviceProgramStatus::DeviceProgramStatus(LibraryDatabase &database) : m_database(database) {}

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
    Report report;
    report.code = ResultCode::Ok;
    QVector<LibraryDatabase::Approved> approved;
    if ((report.error = m_database.approvedFor(code, &approved)).failed())
        return report;
    // The copies read back before, in one query rather than one a file.
    QHash<QString, LibraryDatabase::KnownCopy> known;
    if (!approved.isEmpty() && (report.error = m_database.knownCopies(code, &known)).failed())
        return report;
    QMap<QString, QVector<LibraryDatabase::Approved>> byFolder;
    for (const LibraryDatabase::Approved &entry : approved)
        byFolder[entry.folder].append(entry);

    for (auto folder = byFolder.cbegin(); folder != byFolder.cend(); ++folder) {
        DirEntryList listing;
        const Result listed = CDirCommand(ip, folder.key()).listDir(&listing);
        // The device's 2 and 20: no such file or folder. Its programs are all missing then.
        const bool noFolder =
            listed.isDevice() && (listed.deviceNumber() == 2 || listed.deviceNumber() == 20);
        if (listed.failed() && !noFolder) {
            report.code = listed;
            return report;
        }
        const FatNames::Index files(listing, false);
        QSet<QString> approvedHere;
        for (const LibraryDatabase::Approved &entry : folder.value()) {
            approvedHere.insert(ProgramName::key(entry.program));
            Program program;
            program.name = entry.program;
            program.approvedRevision = entry.revision;
            program.folder = folder.key();
            program.approvedSha256 = entry.sha256;
            program.group = entry.group;
            const DirEntry *file = files.find(entry.program);
            if (!file) {
                report.programs.append(program);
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
                if (!read.ok()) {
                    report.code = read.code;
                    return report;
                }
                sha256 = read.sha256;
                // A copy changed within its time's own tick would keep the time: only a time
                // older than that is trusted later (as far as the device's clock agrees).
                if (settled(file->mtime, QDateTime::currentMSecsSinceEpoch()) &&
                    (report.error =
                         m_database.rememberCopy(code, path, file->size, file->mtime, sha256,
                                                 QDateTime::currentMSecsSinceEpoch()))
                        .failed())
                    return report;
            }
            program.sha256 = sha256;
            if (sha256 == entry.sha256) {
                program.state = State::Current;
                program.deviceRevision = entry.revision;
            } else {
                if ((report.error = m_database.revisionWithContent(entry.program, sha256,
                                                                   &program.deviceRevision))
                        .failed())
                    return report;
                // A later revision than the approved one was changed at the machine (and
                // collected, or added but never approved): not outdated.
                program.state =
                    program.deviceRevision > 0 && program.deviceRevision < entry.revision
                        ? State::Outdated
                        : State::Modified;
            }
            report.programs.append(program);
        }
        for (const DirEntry &entry : listing) {
            if (entry.isDir || approvedHere.contains(ProgramName::key(entry.name)) ||
                DeviceSystemNames::contains(entry.name, Qt::CaseInsensitive))
                continue;
            bool known = false;
            if ((report.error = m_database.isProgram(entry.name, &known)).failed())
                return report;
            if (!known) {
                Program unknown;
                unknown.name = entry.name;
                unknown.state = State::Unknown;
                unknown.folder = folder.key();
                unknown.path = folder.key() + entry.name;
                unknown.size = entry.size;
                unknown.mtime = entry.mtime;
                report.programs.append(unknown);
            }
        }
    }
    return report;
}
