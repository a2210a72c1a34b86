#pragma once

#include "library/DeviceProgramStatus.h"
#include "library/MachineRequest.h"
#include "library/ProgramRelease.h"
#include "link/DirEntry.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>

#include <atomic>
#include <functional>

// What the request service does at one device in one visit: the device's status (a listing
// of each folder it has approvals for; copies whose size and time are known are not read),
// then each copy changed at the machine that no revision holds yet is collected into the
// library, then each request file found in those folders is served: claimed in the library
// (one service serves it, whatever the number watching), the approved revision sent with
// the check by content, and the request replaced by the answer, while the device still holds
// it as listed. No copy is collected, no request read and nothing written before the device
// answering proved to be this one (asked only then: a quiet visit costs its listings alone).
//
// A copy is collected only once two visits in a row listed it alike: a device writes a file
// in place, so a copy seen once may be another PC's upload still under way.
//
// A file dealt with (answered, no request, taken by another service) is remembered by its
// listing and not read again while it stays as it was: a visit with nothing to do reads no
// file. Blocks on the device and the database: the service runs visits on its lanes. One
// object per device, used by one thread at a time.
class LibraryDatabasePool;

class MachineRequestDevice
{
    Q_DECLARE_TR_FUNCTIONS(MachineRequestDevice)

public:
    // A line for the log, in the user's words.
    using Say = std::function<void(const QString &text)>;

    MachineRequestDevice(const QString &libraryFolder, const QString &code, const QString &ip);

    QString code() const { return m_code; }
    QString ip() const { return m_ip; }
    // Whether the last visit found the device unreachable, or another device at its address.
    bool inTrouble() const { return !m_trouble.isEmpty() || m_identity < 0; }

    // False when a copy changed at the machine waits for another look before it is collected.
    // The status reads the library through pool, held only between device exchanges.
    bool visit(const MachineRequest &rules, const std::atomic<bool> &stop, const Say &say,
               LibraryDatabasePool &pool);

    // The journal's local side of an answered request: "request:O1234 (SENT O1234 R3 …)".
    static QString journalName(const QString &program, const QString &answer);

private:
    struct Listed
    {
        quint32 size = 0;
        quint32 mtime = 0;
        bool operator==(const Listed &o) const { return size == o.size && mtime == o.mtime; }
    };

    void collect(DeviceProgramStatus::Program &program, const Say &say);
    // False when the request waits for a later visit.
    bool serve(const MachineRequest &rules, const DeviceProgramStatus::Program &request,
               const DeviceProgramStatus::Report &report, const Say &say);
    // Sends the approved program; the answer's line, and what happened in words in *text.
    QString send(const QString &program, const DeviceProgramStatus::Report &report, QString *text);
    // Why a send failed, in the few upper-case words of a FAILED answer.
    static QString failureReason(const ProgramRelease::Outcome &outcome);
    // The request's bytes, downloaded; false with the reason in *why.
    bool read(const QString &devicePath, QByteArray *bytes, QString *why);
    // Writes the answer over the request while the device still lists it as seen; false
    // with the reason in *why.
    bool answer(const DeviceProgramStatus::Program &request, const QString &program,
                const QString &line, QString *why);
    // Whether the device answering is this one, asked once a visit before the first file is
    // read or written (an address may have gone to another device); the reason told when not.
    bool answering(const Say &say);
    // The file as the device lists it now; false when it is not there or the folder failed.
    bool listNow(const QString &devicePath, DirEntry *entry);

    QString m_folder;
    QString m_code;
    QString m_ip;
    // Files of the device dealt with, by ProgramName::key of their path, as they were listed.
    QHash<QString, Listed> m_done;
    // Copies whose collection failed, as listed: tried again once they change.
    QHash<QString, Listed> m_notCollected;
    // Copies changed at the machine and not collected yet, as the last visit listed them.
    QHash<QString, Listed> m_changed;
    QString m_trouble;     // what was last told about the device not answering
    int m_identity = 0;    // this visit: 0 not asked yet, 1 this device, -1 another
    QString m_otherDevice; // what was last told about another device answering
};
