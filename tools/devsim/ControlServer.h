#pragma once

#include <QList>
#include <QObject>
#include <QTcpServer>

class BusyDevices;
class QTcpSocket;
class SimDevice;

// Line-based control channel on 127.0.0.1: each command line gets one reply line, "ok" with
// optional values or "err <reason>". The commands are listed in README.md.
class ControlServer : public QObject
{
    Q_OBJECT
public:
    ControlServer(const QList<SimDevice *> &devices, BusyDevices *busy, QObject *parent = nullptr);

    bool start(quint16 port, QString *error);
    quint16 port() const { return m_server.serverPort(); }

    // Runs one command line and returns the reply line (without its line feed).
    QString execute(const QString &line);

signals:
    void quitRequested();

private:
    void onConnection();
    SimDevice *device(const QString &code) const;
    QList<SimDevice *> selection(const QString &code) const;
    QString fault(const QString &line);

    QList<SimDevice *> m_devices;
    BusyDevices *m_busy;
    QTcpServer m_server;
};
