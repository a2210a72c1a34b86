/*
 * Receives one upload on its data port. accepted() opens a hidden temporary file beside the target
 * and hooks the socket; onReadyRead() copies paced chunks into it, shaped by the configured fault;
 * finish() settles the outcome once, guarded by m_done. A complete upload is renamed over the
 * target at once by place(), or, with a write rate set, copied into the target in place by a 20 ms
 * timer (startSlowWrite, writeSome). An incomplete one only loses its temporary file. On every way
 * out the object removes itself with deleteLater.
 */
#include "UploadReceiver.h"

#include "StorageRoot.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTcpSocket>

UploadReceiver::UploadReceiver(const QHostAddress &address, const QString &target, qint64 size,
                               qint64 mtime, const Fault &fault, DeviceStats &stats,
                               QObject *parent)
    : DataPort(address, fault, stats, parent), m_target(target), m_size(size), m_mtime(mtime)
{}

UploadReceiver::~UploadReceiver()
{
    // Open here means unfinished: a half upload, or one a slow writer had not yet stored.
    if (m_file.isOpen()) {
        m_file.close();
        QFile::remove(m_temporary);
    }
}

void UploadReceiver::accepted()
{
    m_temporary = StorageRoot::temporaryPathFor(m_target);
    m_file.setFileName(m_temporary);
    // A temporary file that cannot be opened ends the upload as incomplete before any byte is
    // read; finish then finds the file closed and only schedules deletion.
    if (!m_file.open(QIODevice::WriteOnly)) {
        finish(false);
        return;
    }
    connect(m_socket, &QTcpSocket::readyRead, this, &UploadReceiver::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        // Bytes already here still count, even when the rate lets them in only later.
        m_peerClosed = true;
        onReadyRead();
    });
    m_idle.start();
    // Bytes that arrived with the connection are read now rather than waiting for the next
    // readyRead.
    onReadyRead();
}

void UploadReceiver::onReadyRead()
{
    // Nothing is read after finish, or before the temporary file is open.
    if (m_done || !m_socket || !m_file.isOpen())
        return;
    // While the port is silent, bytes stay unread; only a peer that has closed ends it, as
    // incomplete.
    if (isSilent()) {
        if (m_peerClosed)
            finish(false);
        return;
    }
    m_idle.start();
    // Each fault's number is a byte offset into the upload, counted in bytes received.
    const qint64 dropAt = m_fault.is("drop") ? m_fault.number() : -1;
    const qint64 stallAt = m_fault.is("stall") ? m_fault.number() : -1;
    // "keep N": a device that takes every byte and reports success, but stores only N.
    const qint64 keep = m_fault.is("keep") ? m_fault.number() : -1;
    // "flip N": one that keeps every byte count but stores byte N inverted.
    const qint64 flipAt = m_fault.is("flip") ? m_fault.number() : -1;
    while (m_socket->bytesAvailable() > 0 && m_received < m_size) {
        const qint64 allowed = m_pacer.allowance();
        if (allowed <= 0) {
            // Unread bytes stay in the small buffers and hold the sender back.
            waitForRate(qMin<qint64>(16 * 1024, m_size - m_received), [this] { onReadyRead(); });
            return;
        }
        // A read is bounded by the bytes still due, 1 MiB and the pacer's allowance, and drop and
        // stall clip it to stop exactly at their offset. Example: size 10000, received 4000, drop
        // 5000, allowance 8000 → want 1000.
        qint64 want = qMin(qMin<qint64>(m_size - m_received, 1 << 20), allowed);
        if (dropAt >= 0)
            want = qMin(want, dropAt - m_received);
        if (stallAt >= 0)
            want = qMin(want, stallAt - m_received);
        // want reaches 0 once the drop or stall offset is reached; the checks after the loop act
        // on it.
        if (want <= 0)
            break;
        QByteArray chunk = m_socket->read(want);
        if (chunk.isEmpty())
            break;
        // Only the chunk that contains the flip offset is changed, so exactly one byte is
        // inverted.
        if (flipAt >= m_received && flipAt < m_received + chunk.size())
            chunk[int(flipAt - m_received)] = char(~chunk.at(int(flipAt - m_received)));
        // With keep, only the part of the chunk below the keep offset is written, yet m_received
        // counts the whole chunk, so the upload still completes. Example: keep 100, received 80,
        // chunk 50 → 20 stored; later chunks store 0.
        const qint64 stored =
            keep < 0 ? chunk.size() : qBound<qint64>(0, keep - m_received, chunk.size());
        if (m_file.write(chunk.constData(), stored) != stored) {
            finish(false);
            return;
        }
        m_received += chunk.size();
        m_pacer.moved(chunk.size());
    }
    // A drop offset reached short of the full size aborts the connection.
    if (dropAt >= 0 && m_received >= dropAt && m_received < m_size) {
        finish(false);
        return;
    }
    // A stall stops reading at its offset and goes silent; if the peer has already closed, the
    // last branch below ends it as incomplete instead.
    if (stallAt >= 0 && m_received >= stallAt && m_received < m_size && !m_peerClosed) {
        goSilent();
        return;
    }
    // Only the announced byte count completes an upload; the loop never reads past m_size.
    if (m_received == m_size)
        finish(true);
    else if (m_peerClosed)
        finish(false);
}

void UploadReceiver::finish(bool complete)
{
    // The disconnected handler, the idle timer and onReadyRead can each reach finish, so later
    // calls return here.
    if (m_done)
        return;
    m_done = true;
    count(complete ? QStringLiteral("uploads_complete") : QStringLiteral("uploads_incomplete"));
    m_idle.stop();
    m_server.close();
    if (m_socket) {
        // Dropping this object's connections first keeps the disconnected handler from running
        // onReadyRead again while the socket closes.
        m_socket->disconnect(this);
        // A complete upload closes gracefully; an incomplete one is aborted, discarding whatever
        // is still pending.
        if (complete)
            m_socket->disconnectFromHost();
        else
            m_socket->abort();
    }
    if (!m_file.isOpen()) {
        deleteLater();
        return;
    }
    m_file.close();
    // A target that is a folder is never replaced; the temporary file is removed below.
    if (complete && !QFileInfo(m_target).isDir()) {
        if (m_writeRate > 0) {
            // Returns before the removal below, because writeSome still reads the temporary file.
            startSlowWrite();
            return;
        }
        place();
    }
    QFile::remove(m_temporary); // gone already when placed
    deleteLater();
}

void UploadReceiver::place()
{
    // The old target goes first, because QFile::rename does not overwrite an existing file.
    QFile::remove(m_target);
    if (m_file.rename(m_target))
        stampTarget();
}

void UploadReceiver::stampTarget()
{
    // An mtime of 0 or less leaves the file with the time it was written.
    if (m_mtime <= 0)
        return;
    QFile done(m_target);
    // The file is opened because setFileTime works only on an open file.
    if (done.open(QIODevice::ReadWrite))
        done.setFileTime(QDateTime::fromSecsSinceEpoch(m_mtime), QFileDevice::FileModificationTime);
}

void UploadReceiver::startSlowWrite()
{
    // The target is written in place, from its first byte, as the device's own storage would.
    m_written.setFileName(m_target);
    // If either file fails to open, the write is given up; the upload was already counted
    // complete.
    if (!m_file.open(QIODevice::ReadOnly) || !m_written.open(QIODevice::WriteOnly)) {
        m_file.close();
        QFile::remove(m_temporary);
        deleteLater();
        return;
    }
    m_writeClock.start();
    m_writeTimer.setInterval(20);
    connect(&m_writeTimer, &QTimer::timeout, this, &UploadReceiver::writeSome);
    m_writeTimer.start();
}

void UploadReceiver::writeSome()
{
    // due is what the write rate allows since the slow write began, capped at the size. Example:
    // 1000 bytes a second, 2500 ms elapsed → 2500 bytes due.
    const qint64 due = qMin(m_size, m_writeRate * m_writeClock.elapsed() / 1000);
    if (due > m_writtenBytes) {
        const QByteArray bytes = m_file.read(due - m_writtenBytes);
        m_written.write(bytes);
        m_written.flush();
        m_writtenBytes += bytes.size();
        if (bytes.isEmpty())
            m_writtenBytes = m_size; // the temporary file went: nothing more to write
    }
    // Until every byte is written, the timer keeps calling back every 20 ms.
    if (m_writtenBytes < m_size)
        return;
    m_writeTimer.stop();
    m_written.close();
    m_file.close();
    QFile::remove(m_temporary);
    stampTarget();
    deleteLater();
}
