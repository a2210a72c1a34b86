#pragma once

#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QWaitCondition>

#include <QElapsedTimer>

// A bare device on the command port, served from a thread of its own because the client's
// calls block. Each connection: read one framed request, then send the canned reply bytes
// and close (or stay silent until the client goes). What arrived is kept for the test.
class FakeDevice
{
public:
    static constexpr quint16 kPort = 87;

    explicit FakeDevice(const QString &address)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context,
            [this, address] {
                m_server = new QTcpServer(&m_context);
                QObject::connect(m_server, &QTcpServer::newConnection, &m_context,
                                 [this] { accept(); });
                m_listening = m_server->listen(QHostAddress(address), kPort);
            },
            Qt::BlockingQueuedConnection);
    }

    ~FakeDevice()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    bool isListening() const { return m_listening; }

    // Bytes sent back to every later request; forgets what arrived before.
    void setReply(const QByteArray &bytes)
    {
        QMutexLocker lock(&m_mutex);
        m_reply = bytes;
        m_silent = false;
        m_request.clear();
        m_haveRequest = false;
        ++m_generation;
    }
    // Later connections get no answer at all.
    void setSilent()
    {
        QMutexLocker lock(&m_mutex);
        m_reply.clear();
        m_silent = true;
        m_request.clear();
        m_haveRequest = false;
        ++m_generation;
    }

    // What the client sent on a connection opened since the last setReply: the whole request,
    // or what had arrived when the client closed. Empty when nothing came in time.
    QByteArray takeRequest(int timeoutMs = 5000)
    {
        QMutexLocker lock(&m_mutex);
        QElapsedTimer timer;
        timer.start();
        while (!m_haveRequest && timer.elapsed() < timeoutMs)
            m_arrived.wait(&m_mutex, ulong(qMax<qint64>(1, timeoutMs - timer.elapsed())));
        m_haveRequest = false;
        return m_request;
    }

    // A framed request is complete once the header's length plus the "*" arrived.
    static bool isComplete(const QByteArray &data)
    {
        const int lineEnd = data.indexOf('\n');
        if (data.size() < 16 || lineEnd < 0)
            return false;
        const int comma = data.lastIndexOf(',', lineEnd);
        bool ok = false;
        const qint64 length = data.mid(comma + 1, lineEnd - comma - 1).toLongLong(&ok);
        return ok && data.size() >= lineEnd + 1 + length + 1;
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            int generation = 0;
            {
                QMutexLocker lock(&m_mutex);
                generation = m_generation;
            }
            auto *received = new QByteArray;
            auto *answered = new bool(false);
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket, received, answered, generation] {
                                 received->append(socket->readAll());
                                 if (*answered || !isComplete(*received))
                                     return;
                                 *answered = true;
                                 QByteArray reply;
                                 if (store(*received, generation, &reply)) {
                                     socket->write(reply);
                                     socket->disconnectFromHost();
                                 }
                             });
            QObject::connect(socket, &QTcpSocket::disconnected, socket,
                             [this, socket, received, answered, generation] {
                                 received->append(socket->readAll());
                                 if (!*answered)
                                     store(*received, generation);
                                 socket->deleteLater();
                             });
            QObject::connect(socket, &QObject::destroyed, [received, answered] {
                delete received;
                delete answered;
            });
        }
    }

    // Keeps a request of the current generation. True when a reply is to be sent.
    bool store(const QByteArray &request, int generation, QByteArray *reply = nullptr)
    {
        QMutexLocker lock(&m_mutex);
        if (generation != m_generation)
            return false;
        m_request = request;
        m_haveRequest = true;
        m_arrived.wakeAll();
        if (reply)
            *reply = m_reply;
        return !m_silent;
    }

    QThread m_thread;
    QObject m_context;
    QTcpServer *m_server = nullptr;
    bool m_listening = false;

    QMutex m_mutex;
    QWaitCondition m_arrived;
    QByteArray m_reply;
    bool m_silent = false;
    QByteArray m_request;
    bool m_haveRequest = false;
    int m_generation = 0;
};
