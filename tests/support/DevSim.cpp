/*
 * Runs the simulator executable with one --device option per added device and reads its standard
 * output for a "control <port>" line and a "ready" line, then opens a TCP control channel to that
 * port on localhost. The fault, counter, capture and value methods all go through command(), which
 * writes one line and waits for one reply line. Before launching, start() takes lock files for
 * every address and U-code in a folder per network namespace, and stop() ends the process and
 * releases them. The static helpers run the same executable as a one-shot tool.
 */
#include "DevSim.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>

#ifndef VELKOR_DEVSIM_PATH
#error "VELKOR_DEVSIM_PATH must name the simulator executable"
#endif

// Bounds both connecting the control channel and the wait for each command's reply.
static const int controlTimeoutMs = 10000;

DevSim::DevSim()
{
    m_process.setProgram(QStringLiteral(VELKOR_DEVSIM_PATH));
    // Its own messages go to the test's output, where a failure needs them.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

DevSim::~DevSim()
{
    stop();
}

void DevSim::addDevice(const Device &device)
{
    m_devices.append(device);
}

QString DevSim::root(const QString &code) const
{
    return m_dir.path() + QLatin1Char('/') + code;
}

QString DevSim::address(const QString &code) const
{
    for (const Device &d : m_devices) {
        if (d.code == code)
            return d.address;
    }
    return QString();
}

bool DevSim::insideTestNamespace()
{
    return QNetworkInterface::interfaceFromName(QStringLiteral("velkor0")).isValid();
}

bool DevSim::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

bool DevSim::start(int timeoutMs)
{
    if (isRunning())
        return true;
    if (!insideTestNamespace()) {
        m_error = QStringLiteral("not inside the velkor network namespace; run the test with "
                                 "velkor_in_netns");
        return false;
    }
    if (!m_dir.isValid() || m_devices.isEmpty()) {
        m_error = QStringLiteral("no temporary folder or no device");
        return false;
    }
    // The lock wait is at least 120000 ms whatever the start timeout, so start(10000) may wait up
    // to two minutes for another test's simulator.
    if (!lockResources(qMax(timeoutMs, 120000)))
        return false;
    // The control port is not fixed here; it is taken from the "control <port>" line the simulator
    // prints before "ready".
    QStringList args = {QStringLiteral("--control"), QStringLiteral("0")};
    for (const Device &d : qAsConst(m_devices)) {
        QDir().mkpath(root(d.code));
        QStringList device = {QStringLiteral("code=") + d.code, QStringLiteral("type=") + d.type,
                              QStringLiteral("mode=") + QString::number(d.mode),
                              QStringLiteral("addr=") + d.address,
                              QStringLiteral("root=") + root(d.code)};
        device += d.extras;
        if (d.populate)
            device.append(QStringLiteral("populate"));
        args << QStringLiteral("--device") << device.join(QLatin1Char(','));
    }
    m_process.setArguments(args);
    // Only the simulator's standard output is read; its error channel is forwarded.
    m_process.start(QIODevice::ReadOnly);
    if (!m_process.waitForStarted(timeoutMs)) {
        m_error = QStringLiteral("cannot start %1: %2")
                      .arg(QStringLiteral(VELKOR_DEVSIM_PATH), m_process.errorString());
        return false;
    }
    // The ready deadline starts after the process has started, so the whole call can take the lock
    // wait plus about twice timeoutMs.
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("control "))
                m_controlPort = quint16(line.mid(8).toUInt());
            if (line == "ready") {
                m_control.connectToHost(QHostAddress::LocalHost, m_controlPort);
                if (!m_control.waitForConnected(controlTimeoutMs)) {
                    m_error = QStringLiteral("no control channel: ") + m_control.errorString();
                    stop();
                    return false;
                }
                return true;
            }
        }
        // Checked only after buffered lines are drained, so a "ready" written just before the
        // process ends is still seen.
        if (m_process.state() != QProcess::Running) {
            m_error = QStringLiteral("the simulator ended before it was ready (see its "
                                     "messages above)");
            return false;
        }
        // At least 1 ms, because a remaining time of -1 would make the wait unbounded.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    m_error = QStringLiteral("the simulator did not become ready in time");
    stop();
    return false;
}

void DevSim::stop()
{
    m_control.abort();
    // Terminate first, then kill if the process is still there after 5 s, waiting another 5 s.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Runs even when no process is running, so a start() that failed after locking frees its
    // locks.
    releaseLocks();
}

QSet<QString> &DevSim::codesHeldHere()
{
    // Shared by every DevSim of the process, without a mutex.
    static QSet<QString> codes;
    return codes;
}

void DevSim::releaseLocks()
{
    // Removes only this instance's codes from the shared set; other simulators of the process keep
    // theirs.
    for (const QString &name : qAsConst(m_heldCodes))
        codesHeldHere().remove(name);
    m_heldCodes.clear();
    // Destroying each QLockFile unlocks its file.
    m_locks.clear();
}

// One lock file per address and per U-code, taken in name order so that two tests never wait
// for each other crosswise. The folder is per network namespace: runs in other namespaces do
// not share a network and need not wait.
bool DevSim::lockResources(int timeoutMs)
{
    // The namespace link reads like "net:[N]"; only its digits are kept as the folder name, and
    // "default" is used if none are found.
    const QString netns = QFileInfo(QStringLiteral("/proc/self/ns/net")).symLinkTarget();
    QString space = netns;
    space.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const QString folder = QDir::tempPath() + QStringLiteral("/velkor-devsim-locks/") +
                           (space.isEmpty() ? QStringLiteral("default") : space);
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    QStringList names;
    for (const Device &d : qAsConst(m_devices)) {
        names << QStringLiteral("addr-") + d.address << QStringLiteral("code-") + d.code;
    }
    names.sort();
    names.removeDuplicates();
    // Clearing this instance's own entries first means the skip below applies only to codes held
    // by other simulators of this process.
    releaseLocks();
    for (const QString &name : qAsConst(names)) {
        // A second simulator of the same test may play a twin: a device with a U-code that
        // a simulator of this process already plays, at another address.
        if (name.startsWith(QLatin1String("code-")) && codesHeldHere().contains(name))
            continue;
        auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + name + ".lock");
        lock->setStaleLockTime(0); // stale only when its process is gone
        // tryLock keeps retrying until timeoutMs has passed.
        if (!lock->tryLock(timeoutMs)) {
            m_error =
                QStringLiteral("another simulator kept %1 for %2 ms").arg(name).arg(timeoutMs);
            // Frees the locks taken so far, so a failure never leaves a partial set held.
            releaseLocks();
            return false;
        }
        m_locks.push_back(std::move(lock));
        if (name.startsWith(QLatin1String("code-"))) {
            codesHeldHere().insert(name);
            m_heldCodes << name;
        }
    }
    return true;
}

QString DevSim::command(const QString &line)
{
    if (m_control.state() != QAbstractSocket::ConnectedState)
        return QString();
    m_control.readAll(); // a late answer to an earlier command that timed out
    // Each command is one line ending in a line feed, which is why escape() encodes line feeds
    // inside arguments.
    m_control.write(line.toUtf8() + '\n');
    if (!m_control.waitForBytesWritten(controlTimeoutMs))
        return QString();
    QDeadlineTimer deadline(controlTimeoutMs);
    // Each wait gets only the remaining time, so the reply wait stays within controlTimeoutMs in
    // total.
    while (!m_control.canReadLine()) {
        if (deadline.hasExpired() ||
            !m_control.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return QString();
    }
    return QString::fromUtf8(m_control.readLine()).trimmed();
}

// Keeps an argument as one space-free word of a command line: backslash doubles, line feed becomes
// \n, space becomes \s, and other bytes below 0x21 or from 0x7F up become two lowercase hex
// digits, so 0x07 gives "\x07" and 0xFF gives "\xff". "ok", line feed, "2" becomes the five
// characters ok\n2.
QByteArray DevSim::escape(const QByteArray &bytes)
{
    QByteArray out;
    for (const char c : bytes) {
        const uchar u = uchar(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == ' ')
            out += "\\s";
        else if (u < 0x21 || u >= 0x7F)
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

bool DevSim::setFault(const QString &code, const QString &family, const QString &kind,
                      const QByteArray &arg, int times, int delayMs)
{
    // setFault("K7P", "DIR", "busy", {}, 1) sends "fault K7P DIR busy times=1"; times and delay of
    // 0 are left out.
    QString line = QStringLiteral("fault %1 %2 %3").arg(code, family, kind);
    if (times > 0)
        line += QStringLiteral(" times=%1").arg(times);
    if (delayMs > 0)
        line += QStringLiteral(" delay=%1").arg(delayMs);
    if (!arg.isEmpty())
        line += QLatin1Char(' ') + QString::fromLatin1(escape(arg));
    return command(line) == QLatin1String("ok");
}

bool DevSim::clearFaults(const QString &code, const QString &family)
{
    // With both arguments empty the line "clear * " is trimmed to "clear *".
    return command(QStringLiteral("clear %1 %2")
                       .arg(code.isEmpty() ? QStringLiteral("*") : code, family)
                       .trimmed()) == QLatin1String("ok");
}

qint64 DevSim::counter(const QString &code, const QString &name)
{
    const QString reply = command(QStringLiteral("counter %1 %2").arg(code, name));
    // "ok 3" gives 3; an "err" reply and a failed channel both give -1.
    return reply.startsWith(QLatin1String("ok ")) ? reply.mid(3).toLongLong() : -1;
}

int DevSim::busyDevicesPeak()
{
    const QStringList words = command(QStringLiteral("busy")).split(QLatin1Char(' '));
    // The count is the third space-separated word of an "ok" reply; if that word is missing, toInt
    // gives 0.
    return words.value(0) == QLatin1String("ok") ? words.value(2).toInt() : -1;
}

QByteArray DevSim::lastRequest(const QString &code, const QString &family)
{
    const QString reply = command(QStringLiteral("last %1 %2").arg(code, family));
    // mid(2) keeps the space after "ok", which fromHex skips as a non-hex character; a bare "ok"
    // gives the same empty result as a failure.
    return reply.startsWith(QLatin1String("ok")) ? QByteArray::fromHex(reply.mid(2).toLatin1())
                                                 : QByteArray();
}

bool DevSim::resetCounters(const QString &code)
{
    return command(QStringLiteral("reset %1").arg(code.isEmpty() ? QStringLiteral("*") : code)) ==
           QLatin1String("ok");
}

bool DevSim::setValue(const QString &code, const QString &key, const QString &value)
{
    // The value is escaped so spaces and line feeds stay inside the last word.
    return command(QStringLiteral("set %1 %2 %3")
                       .arg(code, key, QString::fromUtf8(escape(value.toUtf8())))) ==
           QLatin1String("ok");
}

static bool runTool(const QStringList &args)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral(VELKOR_DEVSIM_PATH), args);
    // Success needs the tool to finish within 30 s with a normal exit and code 0; a timeout or
    // crash gives false.
    return tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

bool DevSim::makeFirmware(const QString &path, const QString &version, qint64 size, quint32 magic,
                          int limit)
{
    // The magic is passed as hexadecimal digits without a prefix.
    QStringList args = {QStringLiteral("--make-firmware"),
                        path,
                        QStringLiteral("--firmware-version"),
                        version,
                        QStringLiteral("--magic"),
                        QString::number(magic, 16),
                        QStringLiteral("--limit"),
                        QString::number(limit)};
    // A negative size leaves out --size.
    if (size >= 0)
        args << QStringLiteral("--size") << QString::number(size);
    return runTool(args);
}

bool DevSim::populate(const QString &root)
{
    return runTool({QStringLiteral("--populate"), root});
}
