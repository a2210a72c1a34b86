/*
 * Runs a line-based text control channel on the local host. Each non-blank line is one command and
 * gets one reply line starting with "ok" or "err". Some commands address the whole process (ping,
 * devices, busy, quit), and some a selection by code or "*" (fault, clear, reset). Others address
 * one device: counters, captured requests, firmware, storage root, mode, and set for
 * configuration. fault parses its line into a Fault and adds it to each selected device's fault
 * table, and the shared BusyDevices supplies the busy figures.
 */
#include "ControlServer.h"

#include "BusyDevices.h"
#include "SimDevice.h"
#include "TextEscape.h"

#include <QRegularExpression>
#include <QTcpSocket>

// A client that sends more than 1 MiB without a line feed is cut off.
static const int lineLimit = 1 << 20;

ControlServer::ControlServer(const QList<SimDevice *> &devices, BusyDevices *busy, QObject *parent)
    : QObject(parent), m_devices(devices), m_busy(busy)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ControlServer::onConnection);
}

bool ControlServer::start(quint16 port, QString *error)
{
    // Listens only on the loopback interface.
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        *error = QStringLiteral("cannot listen on control port %1: %2")
                     .arg(port)
                     .arg(m_server.errorString());
        return false;
    }
    return true;
}

void ControlServer::onConnection()
{
    // Takes every queued connection. Each socket is owned by the server and deleted when it
    // disconnects.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Answers each complete line in order; a trailing partial line waits for more bytes.
            while (socket->canReadLine()) {
                QString line = QString::fromUtf8(socket->readLine());
                // Both CR and LF are stripped, so CRLF lines work.
                while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
                    line.chop(1);
                // Blank lines get no reply.
                if (line.trimmed().isEmpty())
                    continue;
                socket->write(execute(line).toUtf8() + '\n');
            }
            if (socket->bytesAvailable() > lineLimit)
                socket->abort();
        });
    }
}

SimDevice *ControlServer::device(const QString &code) const
{
    // Codes are compared exactly. If two devices share a code, the first in the list wins.
    for (SimDevice *d : m_devices) {
        if (d->config().code == code)
            return d;
    }
    return nullptr;
}

QList<SimDevice *> ControlServer::selection(const QString &code) const
{
    // An empty code or "*" selects all devices, and an unknown code selects none.
    if (code.isEmpty() || code == QLatin1String("*"))
        return m_devices;
    if (SimDevice *d = device(code))
        return {d};
    return {};
}

QString ControlServer::execute(const QString &line)
{
    // The command word is case-insensitive, but device codes are not.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = words.value(0).toLower();
    const QString code = words.value(1);
    const QString unknown = QStringLiteral("err unknown device %1").arg(code);

    if (command == QLatin1String("ping"))
        return QStringLiteral("ok");
    if (command == QLatin1String("devices")) {
        QStringList codes;
        for (SimDevice *d : qAsConst(m_devices))
            codes.append(d->config().code);
        return QStringLiteral("ok ") + codes.join(QLatin1Char(' '));
    }
    if (command == QLatin1String("fault"))
        return fault(line);
    if (command == QLatin1String("busy"))
        return QStringLiteral("ok %1 %2").arg(m_busy->now()).arg(m_busy->peak());
    if (command == QLatin1String("clear") || command == QLatin1String("reset")) {
        const QList<SimDevice *> devices = selection(code);
        if (devices.isEmpty())
            return unknown;
        // The peak restarts only when the reset covers as many devices as there are, because it
        // counts all of them together.
        if (command == QLatin1String("reset") && devices.size() == m_devices.size())
            m_busy->resetPeak();
        for (SimDevice *d : devices) {
            // The third word, uppercased, names the family to clear; it is empty when absent.
            if (command == QLatin1String("clear"))
                d->faults().clear(words.value(2).toUpper());
            else
                d->stats().reset();
        }
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("quit")) {
        // The reply is still written after the signal is emitted.
        emit quitRequested();
        return QStringLiteral("ok");
    }

    SimDevice *d = device(code);
    if (command == QLatin1String("counter") || command == QLatin1String("counters") ||
        command == QLatin1String("last") || command == QLatin1String("set") ||
        command == QLatin1String("firmware") || command == QLatin1String("root") ||
        command == QLatin1String("mode")) {
        // These commands need a known device. Any other command word is refused outright.
        if (!d)
            return unknown;
    } else {
        return QStringLiteral("err unknown command %1").arg(command);
    }

    if (command == QLatin1String("counter")) {
        if (words.size() < 3)
            return QStringLiteral("err usage: counter CODE NAME");
        return QStringLiteral("ok %1").arg(d->stats().counter(words.at(2)));
    }
    if (command == QLatin1String("counters"))
        return QStringLiteral("ok ") + d->stats().summary();
    if (command == QLatin1String("last")) {
        if (words.size() < 3)
            return QStringLiteral("err usage: last CODE FAMILY");
        // The last captured request of the family is sent as hex, so it fits on one line.
        return QStringLiteral("ok ") +
               QString::fromLatin1(d->stats().last(words.at(2).toUpper()).toHex());
    }
    if (command == QLatin1String("firmware")) {
        return QStringLiteral("ok %1 %2").arg(d->firmwareSize()).arg(d->softwareVersion());
    }
    if (command == QLatin1String("root"))
        return QStringLiteral("ok ") + d->storage().path();
    if (command == QLatin1String("mode"))
        return QStringLiteral("ok %1").arg(d->udiskMode());

    // set CODE KEY VALUE...: the rest of the line is the value, escapes allowed.
    if (words.size() < 3)
        return QStringLiteral("err usage: set CODE KEY VALUE");
    const QString key = words.at(2).toLower();
    static const QStringList fixed = {QStringLiteral("code"), QStringLiteral("addr"),
                                      QStringLiteral("address"), QStringLiteral("root"),
                                      QStringLiteral("nocase")};
    // These keys cannot change at run time.
    if (fixed.contains(key))
        return QStringLiteral("err %1 cannot change while running").arg(key);
    // The value is whatever follows the third word and at most one space, so further spaces are
    // kept: "set A wifi  x" gives " x".
    const QRegularExpression head(QStringLiteral("^\\s*\\S+\\s+\\S+\\s+\\S+ ?"));
    const QString value =
        QString::fromUtf8(TextEscape::unescape(line.mid(head.match(line).capturedEnd())));
    QString error;
    // apply checks the key and value and returns its own error text.
    if (!d->config().apply(key, value, &error))
        return QStringLiteral("err ") + error;
    return QStringLiteral("ok");
}

// fault CODE FAMILY KIND [times=N] [delay=MS] [ARG...]
QString ControlServer::fault(const QString &line)
{
    // The groups are: device selection, family, kind, any times= and delay= options, then the
    // argument after one space.
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*\\S+\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)((?:\\s+(?:times|delay)=\\d+)*)(?: (.*))?$"));
    const QRegularExpressionMatch m = pattern.match(line);
    if (!m.hasMatch())
        return QStringLiteral("err usage: fault CODE FAMILY KIND [times=N] [delay=MS] [ARG]");
    const QString family = m.captured(2).toUpper();
    Fault f;
    f.kind = m.captured(3).toLower();
    f.arg = TextEscape::unescape(m.captured(5));
    const QStringList options = m.captured(4).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &option : options) {
        // times= of 0 or less becomes -1, and delay= is taken as given.
        const int value = option.section(QLatin1Char('='), 1).toInt();
        if (option.startsWith(QLatin1String("times=")))
            f.times = value > 0 ? value : -1;
        else
            f.delayMs = value;
    }
    // The kind is checked before the device, so an unknown kind is reported even for an unknown
    // code.
    if (f.kind != QLatin1String("none") && !FaultTable::isKnownKind(family, f.kind))
        return QStringLiteral("err unknown fault %1 for %2").arg(f.kind, family);
    if (f.kind == QLatin1String("none"))
        f.kind = QStringLiteral("delay"); // behave normally, after delay= if given
    const QList<SimDevice *> devices = selection(m.captured(1));
    if (devices.isEmpty())
        return QStringLiteral("err unknown device %1").arg(m.captured(1));
    for (SimDevice *d : devices)
        d->faults().add(family, f);
    return QStringLiteral("ok");
}
