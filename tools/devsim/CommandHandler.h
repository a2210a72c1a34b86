#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class SimDevice;
struct Fault;

// Carries out one command of the command port and words the reply body. Data-port faults
// (drop, extra, refuse) travel on to the data connection that NF and RF open.
class CommandHandler
{
public:
    explicit CommandHandler(SimDevice &device) : m_device(device) {}

    QByteArray handle(const QString &tag, const QString &text, const Fault &dataFault);
    // How long the command takes on the device before it answers.
    int workDelayMs(const QString &tag) const;

private:
    QByteArray listDir(const QStringList &lines);
    QByteArray deletePaths(const QStringList &lines);
    QByteArray rename(const QStringList &lines);
    QByteArray newFile(const QStringList &lines, const Fault &dataFault);
    QByteArray readFile(const QStringList &lines, const Fault &dataFault);
    QByteArray setMode(const QStringList &lines);
    QByteArray info();
    QByteArray version();
    QByteArray format(const QStringList &lines);

    SimDevice &m_device;
};
