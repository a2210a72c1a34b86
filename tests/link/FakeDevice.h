#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/socket.h>

// A bare device on the command port, served from a thread of its own because the client's
// calls block. Each connection: read one framed request, then send the canned reply bytes
// and close (or stay silent until the client goes). What arrived is kept for the test.
// The server's objects live and die in its thread; the test talks to it only through the
// standard mutex below, so that ThreadSanitizer sees every hand-over.
// A reply as a device frames it: head ("#ACK," or "#ERROR,"), the body length padded so that
// the header is 16 bytes, a line feed, the body and "*".
inline QByteArray frame(const QByteArray &head, const QByteArray &body)
{
    const int width = 16 - head.size() - 1;
    return head + QByteArray::number(body.size()).rightJustified(width, '0') + '\n' + body + '*';
}

inline QByteArray ack(const QByteArray &body)
{
    return frame("#ACK,", body);
}

class FakeDevice
{
public:
    static constexpr quint16 kPort = 87;

    explicit FakeDevice(const QString &address)
    {
        m_thread = std::thread([this, address] { run(address); });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_started; });
    }

    ~FakeDevice()
    {
        m_stop = true;
        m_thread.join();
    }

    bool isListening() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_listening;
    }

    // Bytes sent back to every later request; forgets what arrived before.
    void setReply(const QByteArray &bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reply = bytes;
        m_silent = false;
        m_reset = false;
        m_request.clear();
        m_haveRequest = false;
        ++m_generation;
    }
    // Later connections get these bytes, then a reset instead of a close.
    void setResetAfter(const QByteArray &bytes)
    {
        setReply(bytes);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reset = true;
    }
    // Later connections get no answer at all.
    void setSilent()
    {
        setReply(QByteArray());
        std::lock_guard<std::mutex> lock(m_mutex);
        m_silent = true;
    }

    // What the client sent on a connection opened since the last setReply: the whole request,
    // or what had arrived when the client closed. Empty when nothing came in time.
    QByteArray takeRequest(int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return m_haveRequest; });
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
    struct Connection
    {
        QByteArray received;
        bool answered = false;
        int generation = 0;
    };

    void run(const QString &address)
    {
        QEventLoop loop;
        QTcpServer server;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                serve(socket);
        });
        const bool listening = server.listen(QHostAddress(address), kPort);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_listening = listening;
            m_started = true;
        }
        m_changed.notify_all();

        QTimer stopCheck;
        QObject::connect(&stopCheck, &QTimer::timeout, &loop, [this, &loop] {
            if (m_stop)
                loop.quit();
        });
        stopCheck.start(10);
        loop.exec();
    }

    void serve(QTcpSocket *socket)
    {
        auto connection = std::make_shared<Connection>();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            connection->generation = m_generation;
        }
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, connection] {
            connection->received.append(socket->readAll());
            if (connection->answered || !isComplete(connection->received))
                return;
            connection->answered = true;
            QByteArray reply;
            bool reset = false;
            if (store(*connection, &reply, &reset)) {
                socket->write(reply);
                if (!reset) {
                    socket->disconnectFromHost();
                    return;
                }
                socket->waitForBytesWritten(2000);
                const struct linger now = {1, 0};
                ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now,
                             sizeof now);
                socket->abort();
            }
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, connection] {
            connection->received.append(socket->readAll());
            if (!connection->answered)
                store(*connection);
            socket->deleteLater();
        });
    }

    // Keeps a request of the current generation. True when a reply is to be sent.
    bool store(const Connection &connection, QByteArray *reply = nullptr, bool *reset = nullptr)
    {
        bool answer = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (connection.generation != m_generation)
                return false;
            // Deep copies: Qt's shared byte arrays would hand one buffer across threads.
            m_request = QByteArray(connection.received.constData(), connection.received.size());
            m_haveRequest = true;
            if (reply)
                *reply = QByteArray(m_reply.constData(), m_reply.size());
            if (reset)
                *reset = m_reset;
            answer = !m_silent;
        }
        m_changed.notify_all();
        return answer;
    }

    std::thread m_thread;
    std::atomic<bool> m_stop{false};

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_listening = false;
    QByteArray m_reply;
    bool m_silent = false;
    bool m_reset = false;
    QByteArray m_request;
    bool m_haveRequest = false;
    int m_generation = 0;
};
