/*
 * Serves one command-port connection from first byte to close. onReadyRead collects bytes until
 * parseHeader accepts the 16-byte header and the body with its "*" has arrived. dispatch then
 * counts and captures the request, takes the fault for the tag, and adds up a delay from the
 * fault, the command's own work and the link. answer either plays the fault or runs CommandHandler
 * and frames the body through writeFramed. finish releases the busy count and deletes the session
 * once the socket is closed; m_busy, m_pending and m_gone decide when bytes are dropped and when
 * deletion may happen.
 */
#include "CommandSession.h"

#include "BusyDevices.h"
#include "CommandHandler.h"
#include "SimDevice.h"

#include <QTcpSocket>

#include <cctype>

// The request header and both reply headers, ACK and ERROR, are exactly this many bytes.
static const int headerSize = 16;
// A connection that has not completed a request within this many milliseconds is rejected.
static const int idleLimitMs = 15000;

CommandSession::CommandSession(QTcpSocket *socket, SimDevice &device)
    : QObject(&device), m_socket(socket), m_device(device)
{
    // The socket dies with the session, and the session belongs to the device.
    m_socket->setParent(this);
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleLimitMs);
    // The idle timer only rejects while no request has been taken.
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (!m_busy)
            reject();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &CommandSession::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_gone = true;
        // While a delayed answer is pending the session must stay, because the timer lambda
        // belongs to it. answer or finish deletes it later through m_gone.
        if (!m_pending)
            deleteLater();
    });
    m_idle.start();
    // Reads any bytes that arrived before the session was created.
    onReadyRead();
}

void CommandSession::onReadyRead()
{
    // After a request is taken, further client bytes are read and dropped.
    if (m_busy) {
        m_socket->readAll();
        return;
    }
    m_buffer += m_socket->readAll();
    if (m_length < 0) {
        if (m_buffer.size() < headerSize)
            return;
        if (!parseHeader())
            return;
    }
    // A whole frame is header, body and one "*": a length of 5 needs 22 bytes. Bytes after the
    // frame are never looked at.
    if (m_buffer.size() < headerSize + m_length + 1)
        return;
    const QByteArray raw = m_buffer.left(int(headerSize + m_length + 1));
    if (raw.at(raw.size() - 1) != '*') {
        reject();
        return;
    }
    m_busy = true;
    m_idle.stop();
    // The body is decoded as UTF-8 for the handler, while raw keeps the exact bytes for capture.
    dispatch(raw, QString::fromUtf8(raw.mid(headerSize, int(m_length))));
}

bool CommandSession::parseHeader()
{
    const QByteArray header = m_buffer.left(headerSize);
    const int comma = header.indexOf(',');
    // The header needs "#" first, a line feed last, at least one tag character before the comma
    // and at least one digit after it. "#DIR,0000000005\n" has its comma at 4 and gives tag DIR
    // and length 5.
    bool valid = header.at(0) == '#' && header.at(headerSize - 1) == '\n' && comma >= 2 &&
                 comma < headerSize - 2;
    if (valid) {
        for (int i = 1; i < comma; ++i)
            valid = valid && std::isalnum(uchar(header.at(i)));
        for (int i = comma + 1; i < headerSize - 1; ++i)
            valid = valid && header.at(i) >= '0' && header.at(i) <= '9';
    }
    if (!valid) {
        reject();
        return false;
    }
    m_tag = QString::fromLatin1(header.mid(1, comma - 1));
    m_length = header.mid(comma + 1, headerSize - 2 - comma).toLongLong();
    // An oversized request is still counted and its header captured, then answered TooLarge at
    // once. Returning false stops onReadyRead, and m_busy drops the body as it arrives.
    if (m_length > bodyLimit) {
        // Refused without reading the body.
        m_busy = true;
        m_idle.stop();
        m_device.stats().count(m_tag);
        m_device.stats().capture(m_tag, header);
        writeFramed("err\n" + QByteArray::number(DeviceError::TooLarge) + '\n', false);
        return false;
    }
    return true;
}

void CommandSession::reject()
{
    m_device.stats().count(QStringLiteral("bad_requests"));
    // Bad requests are counted under one name, and at most the first 4096 buffered bytes are kept.
    m_device.stats().capture(QStringLiteral("BAD"), m_buffer.left(4096));
    m_busy = true;
    // abort drops the connection without a reply, and m_busy stops any further parsing.
    m_socket->abort();
    finish();
}

void CommandSession::dispatch(const QByteArray &raw, const QString &text)
{
    // The device counts as busy from here until answer or finish.
    setAnswering(true);
    m_device.stats().count(m_tag);
    m_device.stats().capture(m_tag, raw);
    const Fault fault = m_device.faults().take(m_tag);
    // The delay= option applies to every kind; a delay fault adds its number on top.
    int delay = fault.delayMs + (fault.is("delay") ? int(fault.number()) : 0);
    // Only these kinds add the command's own work delay, such as FORMAT's formatDelayMs.
    const bool runs = !fault.isSet() || fault.is("delay") || fault.is("truncate") ||
                      fault.is("short") || fault.is("upper") || fault.is("drop") ||
                      fault.is("extra") || fault.is("refuse") || fault.is("keep") ||
                      fault.is("flip") || fault.is("port") || fault.is("trickle") ||
                      fault.is("reset");
    if (runs)
        delay += CommandHandler(m_device).workDelayMs(m_tag);
    const LinkProfile &link = m_device.config().link;
    // Link latency is added for every request, whatever the fault.
    delay += m_device.linkDelayMs();
    // A drawn link reset ends the session with no answer, before any delay.
    if (link.drawReset()) {
        m_device.stats().count(QStringLiteral("link_resets"));
        LinkProfile::resetConnection(m_socket);
        return finish();
    }
    // With no delay the answer goes out now. Otherwise m_pending keeps the session alive through a
    // disconnect until the timer fires.
    if (delay <= 0) {
        answer(text, fault);
        return;
    }
    m_pending = true;
    QTimer::singleShot(delay, this, [this, text, fault] { answer(text, fault); });
}

void CommandSession::answer(const QString &text, const Fault &fault)
{
    // Before any byte of the answer leaves: the caller cannot be on to its next request yet.
    setAnswering(false);
    if (fault.is("silent")) {
        // Holds the connection open and never answers; the client's close ends the session.
        m_pending = false;
        // If the client already left, the session deletes itself here. Otherwise the disconnect
        // handler does, since m_pending is now false.
        if (m_gone)
            deleteLater();
        return;
    }
    // These kinds answer without running the command.
    if (fault.is("busy"))
        return writeFramed("busy", false);
    if (fault.is("err"))
        return writeFramed("err\n" + (fault.arg.isEmpty() ? QByteArray("5") : fault.arg), false);
    if (fault.is("error"))
        return writeFramed(fault.arg.isEmpty() ? QByteArray("err") : fault.arg, true);
    if (fault.is("body"))
        return writeFramed(fault.arg, false);
    if (fault.is("close")) {
        m_socket->disconnectFromHost();
        return finish();
    }
    if (fault.is("raw")) {
        m_socket->write(fault.arg);
        m_socket->disconnectFromHost();
        return finish();
    }
    if (fault.is("badheader")) {
        // Writes the given header bytes, or a default header, then "ok*", then closes.
        m_socket->write(fault.arg.isEmpty() ? QByteArray("#ACK,00000000002") : fault.arg);
        m_socket->write("ok*");
        m_socket->disconnectFromHost();
        return finish();
    }

    // Only data-port kinds reach the handler, which passes them to the data connection opened by
    // NF or RF.
    Fault dataFault;
    if (fault.is("drop") || fault.is("extra") || fault.is("refuse") || fault.is("keep") ||
        fault.is("flip") || fault.is("port") || fault.is("stall") || fault.is("reset"))
        dataFault = fault;
    QByteArray body = CommandHandler(m_device).handle(m_tag, text, dataFault);

    // upper only rewrites a successful reply's leading "ok".
    if (fault.is("upper") && body.startsWith("ok"))
        body.replace(0, 2, "OK");
    if (fault.is("short")) {
        // Keep fewer lines than the family needs (the first N lines when a number is given).
        QList<QByteArray> lines = body.split('\n');
        // Trailing empty lines go first. Then N lines are kept, by default two fewer than remain
        // but at least one: "ok\n3\n4\n5\n6\n" keeps 3 lines and sends "ok\n3\n4".
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        const int keep = int(fault.number(qMax(1, lines.size() - 2)));
        body = lines.mid(0, keep).join('\n');
    }
    if (fault.is("trickle")) {
        // The header at once, then the body and its "*" a byte at a time.
        m_pending = true;
        m_socket->write("#ACK," + QByteArray::number(body.size()).rightJustified(10, '0') + '\n');
        trickle(body + '*', int(fault.number(2000)));
        return;
    }
    if (fault.is("truncate")) {
        // The header announces the full size, but only half the body is sent, with no "*": an
        // 11-byte body sends 5 bytes.
        m_socket->write("#ACK," + QByteArray::number(body.size()).rightJustified(10, '0') + '\n' +
                        body.left(body.size() / 2));
        m_socket->disconnectFromHost();
        return finish();
    }
    writeFramed(body, false);
}

void CommandSession::writeFramed(const QByteArray &body, bool error)
{
    // ERROR uses 8 length digits and ACK uses 10, so both headers come to 16 bytes with the line
    // feed.
    QByteArray reply =
        error ? QByteArray("#ERROR,") + QByteArray::number(body.size()).rightJustified(8, '0')
              : QByteArray("#ACK,") + QByteArray::number(body.size()).rightJustified(10, '0');
    reply += '\n' + body + '*';
    // When the client is gone nothing is written and no reply is counted, but the session still
    // finishes.
    if (!m_gone) {
        m_device.stats().count(QStringLiteral("replies"));
        m_socket->write(reply);
        m_socket->disconnectFromHost();
    }
    finish();
}

void CommandSession::trickle(const QByteArray &rest, int intervalMs)
{
    // Stops once every byte is sent or the client has left, closing the socket if it is still
    // there.
    if (m_gone || rest.isEmpty()) {
        if (!m_gone)
            m_socket->disconnectFromHost();
        return finish();
    }
    // Each step writes one byte and schedules the next, carrying its own copy of the remaining
    // bytes.
    QTimer::singleShot(intervalMs, this, [this, rest, intervalMs] {
        if (!m_gone)
            m_socket->write(rest.left(1));
        trickle(rest.mid(1), intervalMs);
    });
}

void CommandSession::setAnswering(bool answering)
{
    // Does nothing when the state is unchanged or the device has no BusyDevices, so each session
    // enters and leaves at most once.
    if (answering == m_answering || !m_device.busy())
        return;
    m_answering = answering;
    if (answering)
        m_device.busy()->enter(&m_device);
    else
        m_device.busy()->leave(&m_device);
}

void CommandSession::finish()
{
    setAnswering(false);
    m_pending = false;
    // Deletes now only if the socket is already closed. Otherwise the disconnected handler deletes
    // it, since m_pending is cleared here.
    if (m_gone || m_socket->state() == QAbstractSocket::UnconnectedState)
        deleteLater();
}
