#pragma once

#include "FaultTable.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;
class SimDevice;

// One connection on the command port: reads one framed request ("#" + tag + "," + padded
// length + "\n", body, "*"), answers one framed reply and closes. Anything malformed closes
// this connection only. Deletes itself when the connection is gone.
class CommandSession : public QObject
{
    Q_OBJECT
public:
    static const qint64 bodyLimit = 4 * 1024 * 1024;

    CommandSession(QTcpSocket *socket, SimDevice &device);

private:
    void onReadyRead();
    bool parseHeader();
    void reject();
    void dispatch(const QByteArray &raw, const QString &text);
    void answer(const QString &text, const Fault &fault);
    void writeFramed(const QByteArray &body, bool error);
    // Writes rest a byte every intervalMs, then closes (the "trickle" fault).
    void trickle(const QByteArray &rest, int intervalMs);
    void finish();
    // The request counts among the process's busy devices until it is answered.
    void setAnswering(bool answering);

    QTcpSocket *m_socket;
    SimDevice &m_device;
    QByteArray m_buffer;
    QString m_tag;
    qint64 m_length = -1; // body length once the header is read
    bool m_busy = false;  // a request was taken; further bytes are ignored
    bool m_gone = false;
    bool m_pending = false;   // a delayed answer is due
    bool m_answering = false; // counted in the device's BusyDevices
    QTimer m_idle;
};
