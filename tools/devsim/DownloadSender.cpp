/*
 * Serves one download over a DataPort. Once the connection is accepted, pump() writes the file in
 * chunks, driven again by each bytesWritten and held back by the rate pacer. At the end it closes,
 * goes silent or resets, as the fault says. finish() is the single end point, is guarded by m_done
 * and deletes the object.
 */
#include "DownloadSender.h"

#include "LinkProfile.h"

#include <QTcpSocket>
#include <QTimer>

static const qint64 chunkSize = 1024 * 1024;
// "reset N" resets this long after the N bytes went out: the client has long finished
// connecting and is reading, as when a device drops a transfer midway.
static const int resetAfterMs = 200;

DownloadSender::DownloadSender(const QHostAddress &address, const QString &source, qint64 size,
                               const Fault &fault, DeviceStats &stats, QObject *parent)
    : DataPort(address, fault, stats, parent), m_file(source)
{
    m_toSend = size;
    // "drop", "stall" and "reset" send only the first N bytes, clamped to the file size. For
    // example, a size of 1000 with "drop 5000" sends all 1000.
    if (m_fault.is("drop") || m_fault.is("stall") || m_fault.is("reset"))
        m_toSend = qBound<qint64>(0, m_fault.number(), size);
    if (m_fault.is("extra"))
        m_padding = qMax<qint64>(1, m_fault.number(1));
}

void DownloadSender::idleExpired()
{
    if (m_socket)
        m_socket->abort();
    finish();
}

void DownloadSender::accepted()
{
    connect(m_socket, &QTcpSocket::bytesWritten, this, &DownloadSender::pump);
    connect(m_socket, &QTcpSocket::disconnected, this, &DownloadSender::finish);
    // The file is opened only when there is something to send, so a zero-byte download needs no
    // readable source.
    if (m_toSend > 0 && !m_file.open(QIODevice::ReadOnly)) {
        m_socket->abort();
        finish();
        return;
    }
    m_idle.start();
    pump();
}

void DownloadSender::pump()
{
    if (m_done || !m_socket || isSilent())
        return;
    m_idle.start();
    // Paced, the socket is given only what the rate allows, and nothing piles up in it.
    const qint64 queueLimit = m_pacer.paced() ? 1 : 4 * chunkSize;
    // The loop stops at the queue limit, and the next bytesWritten calls pump() again.
    while (m_socket->bytesToWrite() < queueLimit && (m_toSend > 0 || m_padding > 0)) {
        const qint64 allowed = m_pacer.allowance();
        if (allowed <= 0) {
            // The wait covers up to 16 KiB or what remains, whichever is less. A second request
            // while one wait is pending is ignored.
            waitForRate(qMin<qint64>(16 * 1024, m_toSend + m_padding), [this] { pump(); });
            return;
        }
        QByteArray chunk;
        if (m_toSend > 0) {
            const qint64 wanted = qMin(qMin(m_toSend, chunkSize), allowed);
            chunk = m_file.read(wanted);
            if (chunk.isEmpty()) // the file shrank since the request: keep the promise
                chunk = QByteArray(int(wanted), '\0');
            m_toSend -= chunk.size();
        } else {
            chunk = QByteArray(int(qMin(qMin(m_padding, chunkSize), allowed)), 'X');
            m_padding -= chunk.size();
        }
        m_pacer.moved(chunk.size());
        m_socket->write(chunk);
    }
    // The ending is chosen only once every byte has left the socket. Later bytesWritten calls come
    // back here, so m_resetDue keeps a second reset timer from starting.
    if (m_toSend == 0 && m_padding == 0 && m_socket->bytesToWrite() == 0) {
        if (m_fault.is("stall")) {
            goSilent();
        } else if (m_fault.is("reset")) {
            if (!m_resetDue) {
                m_resetDue = true;
                QTimer::singleShot(resetAfterMs, this, [this] {
                    if (m_socket)
                        LinkProfile::resetConnection(m_socket);
                    finish();
                });
            }
        } else {
            // The disconnected signal that follows calls finish().
            m_socket->disconnectFromHost();
        }
    }
}

void DownloadSender::finish()
{
    // Several paths can end the transfer (disconnection, idle limit, reset timer, failed open),
    // and only the first does the cleanup.
    if (m_done)
        return;
    m_done = true;
    m_idle.stop();
    m_server.close();
    m_file.close();
    deleteLater();
}
