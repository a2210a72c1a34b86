#pragma once

#include "library/LibraryError.h"
#include "link/Result.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

class LibraryDatabase;
class LibraryDatabasePool;

// What one device holds of the programs approved for it, worked out from the listings of
// the approved folders and content identity: a file is read back (hashed, nothing kept)
// once, and its hash trusted while the device lists it with the same size and time. A
// listing without a time, or a time too recent to tell a later change (kRacyMs), is read
// back every time.
//
// Blocks on the device and the database: a window runs it on a worker. The database is asked
// before the device is talked to and after, never meanwhile: with a pool, many devices checked
// at once hold only the pool's connections. Every file of the approved folders that the
// library does not know is told as Unknown; the device's own system files are left out.
class DeviceProgramStatus
{
public:
    enum class State {
        Current,  // the approved bytes
        Outdated, // the bytes of an earlier revision
        Modified, // bytes no revision has, or a later one than approved: changed at the machine
        Missing,
        Unknown, // a file the library has no program for
    };

    struct Program
    {
        QString name; // the program's, or the unknown file's as the device lists it
        State state = State::Missing;
        int approvedRevision = 0; // 0 for an unknown file
        int deviceRevision = 0;   // the revision the device holds; 0 when none
        // Where it is or belongs, and what the listing showed of the device's copy (a
        // release acts only while the device still shows that).
        QString folder;
        QString path; // the device's copy, as listed; empty when missing
        quint32 size = 0;
        quint32 mtime = 0;
        QByteArray sha256;         // of the device's copy, when it is an approved program's
        QByteArray approvedSha256; // of the approved revision
        QString group;             // the group whose approval covers it; empty for the device's
    };

    struct Report
    {
        Result code;        // Ok, or what kept the device from answering
        LibraryError error; // the library's own trouble
        QVector<Program> programs;

        bool ok() const { return code == Result(ResultCode::Ok) && !error.failed(); }
    };

    // How much older than this PC's clock a listed time must be to be trusted: device
    // times have a tick of up to 2 s (FAT), and a change within the tick keeps the time.
    static constexpr qint64 kRacyMs = 3000;
    // Whether a copy listed with this time (seconds, 0 for none) may be remembered by it now.
    static bool settled(quint32 mtime, qint64 nowMs);

    explicit DeviceProgramStatus(LibraryDatabase &database);
    explicit DeviceProgramStatus(LibraryDatabasePool &pool);

    // The device at ip, whose U-code is code.
    Report check(const QString &ip, const QString &code);

    // "current", "outdated", "modified", "missing", "unknown".
    static QString stateKey(State state);
    // 已是批准版本, 版本较旧, 机床上已修改, 缺少, 不在程序库中.
    static QString stateText(State state);

private:
    using Work = std::function<LibraryError(LibraryDatabase &)>;
    std::function<LibraryError(const Work &)> m_use;
};
