#pragma once

#include "library/DeviceProgramStatus.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

// DeviceProgramStatus for many devices at once: each device is checked on one of up to
// kMaxAtOnce threads of its own (well within the fleet probe's bound on devices talked to at
// once), each thread with its own connection to the library. A device that does not answer
// holds one thread until its exchange gives up and delays no other. Answers come to the
// owner's thread as each device ends; nothing here waits on a device.
//
// A new start() drops what the last one still had to tell; destroying the object leaves
// threads in flight to end on their own (ThreadStop::letGo).
class FleetProgramStatus : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxAtOnce = 32;

    struct Device
    {
        QString code; // U-code
        QString ip;
    };

    explicit FleetProgramStatus(QObject *parent = nullptr);
    ~FleetProgramStatus() override;

    // The library in folder (ProgramLibrary's).
    void start(const QString &libraryFolder, const QVector<Device> &devices);
    bool isRunning() const { return m_pending > 0; }

signals:
    void deviceChecked(const QString &code, const DeviceProgramStatus::Report &report);
    // Every device of the last start() answered.
    void finished();

private:
    struct Shared;
    void answer(const std::shared_ptr<Shared> &from, const QString &code,
                const DeviceProgramStatus::Report &report);
    void cut();

    std::shared_ptr<Shared> m_shared;
    int m_pending = 0;
};
