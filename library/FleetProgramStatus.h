#pragma once

#include "library/DeviceProgramStatus.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

// DeviceProgramStatus for many devices at once: each device is checked on one of up to
// kMaxAtOnce threads of its own (well within the fleet probe's bound on devices talked to at
// once). The threads share kDatabaseConnections connections to the library, taken only to
// read and to write, never while a device is talked to: on the plant database, where every PC
// refreshing counts against the server's limit on clients, a refresh holds a few. A device
// that does not answer holds one thread until its exchange gives up and delays no other. Answers
// come to the owner's thread as each device ends; nothing here waits on a device.
//
// A new start() drops what the last one still had to tell; destroying the object leaves
// threads in flight to end on their own (ThreadStop::letGo).
class FleetProgramStatus : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxAtOnce = 32;
    static constexpr int kDatabaseConnections = 4;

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
    // The connections to the library the last start() made so far (at most
    // kDatabaseConnections), as of the last device checked.
    int databaseConnections() const;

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
