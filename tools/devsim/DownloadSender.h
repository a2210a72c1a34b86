#pragma once

#include "DataPort.h"

#include <QFile>

// The data port of one download: accepts one connection, sends exactly the announced number
// of raw bytes (or what a fault asks for) and closes. Deletes itself.
class DownloadSender : public DataPort
{
    Q_OBJECT
public:
    DownloadSender(const QHostAddress &address, const QString &source, qint64 size,
                   const Fault &fault, DeviceStats &stats, QObject *parent);

private:
    void accepted() override;
    void idleExpired() override;
    void pump();
    void finish();

    QFile m_file;
    qint64 m_toSend = 0;  // bytes of the file still to send
    qint64 m_padding = 0; // bytes beyond the announced size still to send
    bool m_done = false;
    bool m_resetDue = false; // "reset N": the N bytes went out, the reset follows
};
