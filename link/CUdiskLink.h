#pragma once

#include "link/Result.h"
#include "platform/Sockets.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

// Base of every command object: one TCP connection to the device's command port, one
// framed request and one framed reply. Built on the stack for one operation; the
// constructor of a family names the device, its execute operation checks what it is to send,
// connects and talks, the destructor closes. A request that may not travel (DevicePath) is
// refused before the device hears of it, connection included.
class CUdiskLink
{
public:
    static constexpr quint16 kCommandPort = 87;
    static constexpr int kConnectTimeoutMs = 2200;
    static constexpr int kMaxCommandBytes = 10239;
    static constexpr int kMaxReplyBytes = 4194304;
    // However slowly a device answers, one reply is waited for no longer than this (or the
    // receive time-out, when that is longer).
    static constexpr int kMaxReplyMs = 30000;

    CUdiskLink() = default;
    virtual ~CUdiskLink();
    CUdiskLink(const CUdiskLink &) = delete;
    CUdiskLink &operator=(const CUdiskLink &) = delete;

    // How long any connection and any reply are waited for from now on, in place of each
    // family's own time-outs (0, the default: their own); a command line's --timeout.
    static void setReplyLimit(int milliseconds);

    // Stores the address, tag and time-out; the connection is made by the first send.
    void open(const QString &ip, const QString &tag, int connectTimeoutMs);
    // Connects now unless a connection was tried already; returns the socket or -1.
    int ensureConnected();
    // 0 when the whole framed request went out, else -1 (nothing is sent for a text over
    // kMaxCommandBytes UTF-8 bytes or a tag too long for the header).
    int sendCommand(const QString &text, int sendTimeoutMs);
    // 0 "#ACK," reply, -5 "#ERROR," reply (body filled in both cases), -1 no socket,
    // -2 short header, -3 malformed header, -4 short or unterminated body, -6 the device reset
    // the connection before the reply was whole.
    int receiveReply(QString *body, int receiveTimeoutMs);
    qint64 sendAll(const char *data, qint64 count);
    qint64 receiveAll(char *buffer, qint64 count, int readTimeoutMs, const QDeadlineTimer &deadline,
                      Sockets::IoError *error = nullptr);
    void close();

    int socket() const { return m_socket; }
    QString tag() const { return m_tag; }

    // The request header for a tag and payload length, or an empty array when the tag
    // leaves no room for the length digits.
    static QByteArray frameHeader(const QString &tag, qint64 payloadLength);
    // The whole text request (header, UTF-8 text, "*"), or an empty array when it may not
    // be sent (text over kMaxCommandBytes, or no room for the length in the header).
    static QByteArray frameRequest(const QString &tag, const QString &text);

protected:
    enum class Exchange { Ok, NotSent, NoReply, Reset, TooLong };
    // Sends text, reads one "#ACK," reply and splits its body into lines (empty kept).
    // Every exchange that fails, or that the device answers "busy" or "err", is logged to
    // velkor.link with the address, tag, result and the time since open().
    Exchange exchange(const QString &text, int sendTimeoutMs, int receiveTimeoutMs,
                      QStringList *lines);
    // The result of an exchange that did not complete: NotSent, NoReply, ConnectionReset or
    // DevicePathTooLong.
    static int failureOf(Exchange exchange);
    // The result of an error word: the device's positive number on the line after it, or
    // NoReply when that line is missing or holds no positive number (never Ok: a failure
    // must not read as success).
    static Result deviceError(const QStringList &lines);
    // The usual reading of a reply: NotSent, NoReply, Busy for "busy", deviceError() for
    // "err"; Ok when the status word is another one, left in lines for the family to read.
    // lines holds the reply body whenever one arrived.
    Result request(const QString &text, int sendTimeoutMs, int receiveTimeoutMs,
                   QStringList *lines);
    // Takes over an already connected socket (socket pairs in tests and fuzzing).
    void setSocket(Sockets::Handle socket);

private:
    void logFailure(Exchange exchange, const QStringList &lines) const;

    int m_connectTimeoutMs = kConnectTimeoutMs;
    bool m_connectTried = false;
    QString m_ip;
    QElapsedTimer m_clock;
    Sockets::Handle m_socket = Sockets::kInvalid;
    QString m_tag;
};
