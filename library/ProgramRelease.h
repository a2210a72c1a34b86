#pragma once

#include "library/DeviceProgramStatus.h"
#include "library/LibraryError.h"
#include "link/Result.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>

class CFileSend;

// Sends the approved revisions to a device: what it misses or holds in an earlier revision.
// A copy changed at the machine is replaced only when the user confirmed it by name, and only
// once the library holds its bytes (collected first, waiting for review, when it had none);
// files the library does not know are never touched.
//
// plan() is the preview: what will be sent, replaced, held and why, with the device state
// each step was planned on. release() acts on a plan: the answering device must be the
// catalogued one, and right before each file the device must still hold what the plan saw
// (the same name, size and time; the content too where the time cannot tell); otherwise the
// file is held and named, nothing written. The bytes come from the library's content store,
// checked against their hash; each upload is read back and journalled.
//
// Both block on the device and the database: a window runs them on a worker. stop() may be
// called from any thread.
class ProgramRelease
{
    Q_DECLARE_TR_FUNCTIONS(ProgramRelease)

public:
    enum class Step {
        Send,            // missing on the device
        Replace,         // an earlier revision there
        ReplaceModified, // changed at the machine, and the user confirmed its replacement
        HoldModified,    // changed at the machine: kept unless confirmed by name
        Current,         // nothing to do
        Unknown,         // not the library's: never touched
    };

    struct Item
    {
        DeviceProgramStatus::Program program;
        Step step = Step::Current;
        // Where the revision goes: the device's copy, or the approved folder and its name.
        QString devicePath() const;
        bool writes() const
        {
            return step == Step::Send || step == Step::Replace || step == Step::ReplaceModified;
        }
    };

    struct Plan
    {
        QString device; // U-code
        QString ip;
        Result code;        // Ok, or why the device could not be planned for
        LibraryError error; // the library's own trouble
        QString problem;    // the whole reason in words, when not ok()
        QVector<Item> items;

        bool ok() const { return problem.isEmpty(); }
        int writes() const;
        // Turns the held modified copy at devicePath (as listed, compared without case) into
        // a confirmed replacement; false when the plan holds no such copy.
        bool confirm(const QString &devicePath);
    };

    enum class Done {
        Sent,   // written and read back
        Held,   // the device no longer showed what the plan saw: nothing written
        Failed, // tried and failed, or refused
        Stopped,
    };

    struct Outcome
    {
        QString device;
        QString program;
        int revision = 0;
        QString devicePath;
        Done done = Done::Failed;
        Result code;
        QString text; // what happened, in words
        // The revision a modified copy was collected as before it was replaced; 0 when none
        // was collected.
        int collected = 0;
    };

    using Progress = std::function<void(int done, int total, const QString &what)>;

    explicit ProgramRelease(const QString &libraryFolder);
    ~ProgramRelease();

    Plan plan(const QString &ip, const QString &code);
    // One outcome per writing step of the plan, in its order.
    QVector<Outcome> release(const Plan &plan, const Progress &progress = Progress());
    void stop();
    bool stopped() const { return m_stop.load(); }

    // The plan's line for an item: "发送 O1234 r3 到 /NC/O1234" and the like.
    static QString stepText(const Item &item);
    // The journal's local side for a revision's upload: its program and revision.
    static QString journalName(const QString &program, int revision);

private:
    // Whether the device still shows what the plan saw of the item; why not in *why.
    bool asPlanned(const QString &ip, const Item &item, QString *why);
    Outcome send(const Plan &plan, const Item &item);
    // Reads a modified copy the library has no revision of into the library (waiting for
    // review): Sent once it is safely there (*number the revision it is), else Held, Failed or
    // Stopped with why.
    Done collectFirst(const Plan &plan, const Item &item, int *number, QString *why);

    QString m_folder;
    std::atomic<bool> m_stop{false};
    QMutex m_sendMutex;
    CFileSend *m_send = nullptr; // the upload in hand, guarded by m_sendMutex
};
