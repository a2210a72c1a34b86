/*
 * Carries one request and one reply over a TCP connection to the device's command port. open()
 * only stores the address, tag and time-out. sendCommand() connects through ensureConnected() at
 * most once, frames the text with frameRequest() and sends it. receiveReply() reads a 16-byte
 * header, checks it, then reads exactly the announced body plus its '*'. exchange() joins the two
 * steps and splits the body into lines, and request() reads the status word. A process-wide limit
 * from setReplyLimit() overrides the connect and receive time-outs of every link.
 */
#include "link/CUdiskLink.h"

#include "link/LinkLog.h"

#include <atomic>
#include <cstring>
#include <memory>

namespace {

// Every reply header is read as exactly this many bytes; the request header from frameHeader is
// also 16 bytes: '#', tag, ',', zero-padded length and '\n'.
constexpr int kHeaderBytes = 16;

// Checks a reply header as read (up to its first zero byte). Returns 0 and fills length and
// errorReply, or -3. Substring matching on purpose: devices differ in where they pad.
int checkReplyHeader(const QByteArray &header, qint64 *length, bool *errorReply)
{
    // Example: "#ACK,0000000012\n" has a newline and "#ACK,", splits into "#ACK" and
    // "0000000012\n", loses its newline and yields 12; a second comma anywhere gives three pieces
    // and fails.
    if (!header.contains('\n'))
        return -3;
    *errorReply = header.contains("#ERROR,");
    if (!*errorReply && !header.contains("#ACK,"))
        return -3;
    const QList<QByteArray> pieces = header.split(',');
    if (pieces.size() != 2)
        return -3;
    QByteArray digits = pieces.at(1);
    digits.replace('\n', QByteArray());
    // Digits only: a sign or blanks would make the framing ambiguous.
    if (digits.isEmpty())
        return -3;
    qint64 value = 0;
    for (const char c : qAsConst(digits)) {
        if (c < '0' || c > '9')
            return -3;
        value = value * 10 + (c - '0');
        // Checked after each digit, so a long run of digits is refused before the value can
        // overflow.
        if (value > CUdiskLink::kMaxReplyBytes)
            return -3;
    }
    *length = value;
    return 0;
}

} // namespace

CUdiskLink::~CUdiskLink()
{
    close();
}

namespace {

// Shared by all links in the process and read at open() and at each receive; it is atomic, so a
// store and loads on different threads do not race.
std::atomic<int> g_replyLimitMs{0};

} // namespace

void CUdiskLink::setReplyLimit(int milliseconds)
{
    g_replyLimitMs.store(milliseconds);
}

void CUdiskLink::open(const QString &ip, const QString &tag, int connectTimeoutMs)
{
    // Closing first drops any connection from an earlier open(), and the clock restarts so logged
    // times count from this call.
    close();
    m_clock.start();
    const int limit = g_replyLimitMs.load();
    m_connectTimeoutMs = limit > 0 ? limit : connectTimeoutMs;
    m_connectTried = false;
    m_ip = ip;
    m_tag = tag;
}

int CUdiskLink::ensureConnected()
{
    // m_connectTried makes a failed connect final until the next open(): later sends return -1 at
    // once instead of waiting out the time-out again.
    if (m_socket == Sockets::kInvalid && !m_connectTried) {
        m_connectTried = true;
        m_socket = Sockets::connectCommand(m_ip, kCommandPort, m_connectTimeoutMs);
    }
    return m_socket;
}

QByteArray CUdiskLink::frameHeader(const QString &tag, qint64 payloadLength)
{
    QByteArray header = "#" + tag.toUtf8() + ",";
    // Example: tag "RF" gives "#RF," (4 bytes), width 11, and length 24 gives "#RF,00000000024\n";
    // a tag of 13 or more UTF-8 bytes leaves no width.
    const int width = 15 - header.size();
    if (width <= 0 || payloadLength < 0)
        return QByteArray();
    const QByteArray digits = QByteArray::number(payloadLength);
    if (digits.size() > width)
        return QByteArray();
    header += QByteArray(width - digits.size(), '0') + digits + '\n';
    return header;
}

QByteArray CUdiskLink::frameRequest(const QString &tag, const QString &text)
{
    QByteArray payload = text.toUtf8();
    // The text ends at its first zero byte, as a C string would.
    const int zero = payload.indexOf('\0');
    if (zero >= 0)
        payload.truncate(zero);
    // The limit is checked after the cut at the first zero, so it applies to the bytes actually
    // sent.
    if (payload.size() > kMaxCommandBytes)
        return QByteArray();
    QByteArray request = frameHeader(tag, payload.size());
    if (request.isEmpty())
        return request;
    request.reserve(request.size() + payload.size() + 1);
    request += payload;
    // The payload's length excludes this terminator; replies are expected to end with the same
    // '*'.
    request += '*';
    return request;
}

int CUdiskLink::sendCommand(const QString &text, int sendTimeoutMs)
{
    if (ensureConnected() == Sockets::kInvalid)
        return -1;
    if (!Sockets::setSendTimeout(m_socket, sendTimeoutMs))
        return -1;
    const QByteArray request = frameRequest(m_tag, text);
    if (request.isEmpty())
        return -1;
    // A partial send returns -1 just like a failed one.
    return sendAll(request.constData(), request.size()) == request.size() ? 0 : -1;
}

int CUdiskLink::receiveReply(QString *body, int receiveTimeoutMs)
{
    if (m_socket == Sockets::kInvalid)
        return -1;
    // A set limit replaces the caller's time-out and also becomes the whole deadline; otherwise
    // the deadline is the longer of the two, e.g. 2000 ms per read but 30000 ms overall.
    if (const int limit = g_replyLimitMs.load())
        receiveTimeoutMs = limit;
    const QDeadlineTimer deadline(g_replyLimitMs.load() > 0 ? receiveTimeoutMs
                                                            : qMax(receiveTimeoutMs, kMaxReplyMs));
    // One byte more than is read and zeroed, so QByteArray(header) stops at the first zero or
    // after the 16th byte.
    char header[kHeaderBytes + 1] = {};
    Sockets::IoError error = Sockets::IoError::None;
    if (receiveAll(header, kHeaderBytes, receiveTimeoutMs, deadline, &error) != kHeaderBytes)
        return error == Sockets::IoError::Aborted ? -6 : -2;
    qint64 length = 0;
    bool errorReply = false;
    if (checkReplyHeader(QByteArray(header), &length, &errorReply) != 0)
        return -3;

    // One allocation for the whole body; the spare zero bytes end it as a C string.
    const qint64 wanted = length + 1;
    // Example: length 12 reads 13 bytes (body and '*') into a zeroed buffer of 21, so strlen
    // always finds a zero; kMaxReplyBytes caps the allocation.
    std::unique_ptr<char[]> buffer(new char[size_t(length + 9)]());
    if (receiveAll(buffer.get(), wanted, receiveTimeoutMs, deadline, &error) != wanted)
        return error == Sockets::IoError::Aborted ? -6 : -4;
    // A zero byte inside the body cuts the text there, and the '*' check then fails with -4.
    QString text = QString::fromUtf8(buffer.get(), int(std::strlen(buffer.get())));
    if (!text.endsWith(QLatin1Char('*')))
        return -4;
    text.chop(1);
    if (body)
        *body = text;
    return errorReply ? -5 : 0;
}

qint64 CUdiskLink::sendAll(const char *data, qint64 count)
{
    return Sockets::sendAll(m_socket, data, count);
}

qint64 CUdiskLink::receiveAll(char *buffer, qint64 count, int readTimeoutMs,
                              const QDeadlineTimer &deadline, Sockets::IoError *error)
{
    return Sockets::receiveAll(m_socket, buffer, count, readTimeoutMs, deadline, error);
}

void CUdiskLink::close()
{
    Sockets::close(m_socket);
}

// Marking the connect as tried keeps ensureConnected() from replacing the handed-over socket.
void CUdiskLink::setSocket(Sockets::Handle socket)
{
    close();
    m_clock.start();
    m_connectTried = true;
    m_socket = socket;
}

CUdiskLink::Exchange CUdiskLink::exchange(const QString &text, int sendTimeoutMs,
                                          int receiveTimeoutMs, QStringList *lines)
{
    // Refused before connecting: a request that would not fit is no network failure.
    if (frameRequest(m_tag, text).isEmpty()) {
        // lines are logged as the caller passed them, since nothing was received.
        logFailure(Exchange::TooLong, *lines);
        return Exchange::TooLong;
    }
    Exchange result = Exchange::NotSent;
    if (sendCommand(text, sendTimeoutMs) == 0) {
        QString body;
        const int received = receiveReply(&body, receiveTimeoutMs);
        // Only 0 counts as a reply: an "#ERROR," header (-5), a malformed header and a short body
        // all become NoReply, and their body is dropped.
        result = received == 0    ? Exchange::Ok
                 : received == -6 ? Exchange::Reset
                                  : Exchange::NoReply;
        if (result == Exchange::Ok)
            *lines = body.split(QLatin1Char('\n'));
    }
    logFailure(result, *lines);
    return result;
}

void CUdiskLink::logFailure(Exchange exchange, const QStringList &lines) const
{
    if (!lcLink().isWarningEnabled())
        return;
    Result code = failureOf(exchange);
    // A completed exchange is logged only for "busy" or "err"; any other status returns without a
    // log.
    if (exchange == Exchange::Ok) {
        const QString status = lines.value(0);
        if (status == QLatin1String("busy"))
            code = ResultCode::Busy;
        else if (status == QLatin1String("err"))
            code = deviceError(lines);
        else
            return;
    }
    qCWarning(lcLink).noquote() << QStringLiteral("%1 %2 failed after %3 ms: %4 %5")
                                       .arg(m_tag, m_ip, QString::number(m_clock.elapsed()),
                                            ResultCode::describe(code), ResultCode::text(code));
}

Result CUdiskLink::request(const QString &text, int sendTimeoutMs, int receiveTimeoutMs,
                           QStringList *lines)
{
    const Exchange done = exchange(text, sendTimeoutMs, receiveTimeoutMs, lines);
    if (done != Exchange::Ok)
        return failureOf(done);
    const QString &status = lines->first();
    if (status == QLatin1String("busy"))
        return ResultCode::Busy;
    if (status == QLatin1String("err"))
        return deviceError(*lines);
    return ResultCode::Ok;
}

int CUdiskLink::failureOf(Exchange exchange)
{
    switch (exchange) {
    case Exchange::Ok:
        return ResultCode::Ok;
    case Exchange::NotSent:
        return ResultCode::NotSent;
    case Exchange::NoReply:
        return ResultCode::NoReply;
    case Exchange::Reset:
        return ResultCode::ConnectionReset;
    case Exchange::TooLong:
        return ResultCode::DevicePathTooLong;
    }
    // Falls back to NotSent for any value the switch does not name.
    return ResultCode::NotSent;
}

Result CUdiskLink::deviceError(const QStringList &lines)
{
    // Example: "err","17" gives 17; "err" alone, "err","-3" or "err","x" each give NoReply.
    if (lines.size() < 2)
        return ResultCode::NoReply;
    bool ok = false;
    const qint64 number = lines.at(1).trimmed().toLongLong(&ok);
    if (!ok || number <= 0)
        return ResultCode::NoReply;
    return Result::fromDevice(number);
}
