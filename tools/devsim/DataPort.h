#pragma once

#include "FaultTable.h"
#include "LinkProfile.h"
#include "RatePacer.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include <functional>

class DeviceStats;
class QTcpSocket;

// One data port of a device: listens on an ephemeral port of the device's address, takes
// exactly one connection and hands it to the subclass. Gives up after a while without
// traffic. Deletes itself when done.
class DataPort : public QObject
{
    Q_OBJECT
public:
    // The data port, or 0 when none could be opened. A "refuse" fault names a port that
    // nobody listens on.
    quint16 open();
    // The device's link: paces the data and may reset the connection. Before open().
    void setLink(const LinkProfile &link);

protected:
    DataPort(const QHostAddress &address, const Fault &fault, DeviceStats &stats, QObject *parent);

    // The connection arrived; m_socket is set and owned by this object.
    virtual void accepted() = 0;
    // No traffic for the idle limit.
    virtual void idleExpired() = 0;

    // Waits, at most once at a time, until wanted bytes may move, then calls resume().
    void waitForRate(qint64 wanted, const std::function<void()> &resume);
    // "stall N": from now on the connection stays open and nothing more moves, until the
    // peer closes or resets it (no idle limit). Counted once as "stalls".
    void goSilent();
    bool isSilent() const { return m_silent; }
    // Adds one to a counter of the device.
    void count(const QString &name);

    Fault m_fault;
    RatePacer m_pacer;
    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    QTimer m_idle;

private:
    void onConnection();
    void checkHangup();

    QHostAddress m_address;
    DeviceStats &m_stats;
    LinkProfile m_link;
    bool m_rateWait = false;
    bool m_silent = false;
    QTimer m_hangupWatch; // while silent
};
