#pragma once

#include "link/BroadCastFindDevRetDef.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

// Asks one known address for the identity record, without a thread of its own: a
// non-blocking connection to the identity port, run by the owner's event loop, so that one
// thread can check hundreds of devices at once. A refused or unreachable connection is tried
// again once its slice is over (the device may be starting); once connected, the device sends
// its record unasked within CBorcastFindIp::kIdentityWaitMs. The results and their reasons are
// those of CBorcastFindIp's connection mode.
//
// finished comes once, with found set or a reason; never after cancel(). Like that search, the
// check never gives up by itself while nothing answers: the owner decides how long to wait.
// Belongs to the thread it was made on.
class IdentityCheck : public QObject
{
    Q_OBJECT
public:
    IdentityCheck(const QString &address, int sliceMs, QObject *parent = nullptr);

    void start();
    // Drops the connection; safe inside a slot connected to finished.
    void cancel();

signals:
    void finished(const BroadCastFindDevRetDef &result);

private:
    void attempt();
    void connectionFailed();
    void readRecord();
    void answerMissing();
    void finish(bool found, const QString &errorText);

    QString m_address;
    int m_sliceMs;
    QTcpSocket m_socket;
    QTimer m_nextAttempt;
    QTimer m_answerWait;
    QElapsedTimer m_slice;
    QByteArray m_received;
    BroadCastFindDevRetDef m_result;
    bool m_done = false;
};
