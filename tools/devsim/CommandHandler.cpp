/*
 * Turns one parsed command-port request into the reply body that CommandSession frames. handle()
 * splits the request text into lines and routes on the tag to one method per command family. Each
 * method reads its arguments by line position and answers "ok\n" plus fields, or "err\n" plus a
 * number. File operations go through the device's StorageRoot, and its nonzero return codes become
 * the error number. NF and RF move no file data here: they open an UploadReceiver or
 * DownloadSender parented to the device and reply with its port, passing the data-port fault on.
 */
#include "CommandHandler.h"

#include "DownloadSender.h"
#include "SimDevice.h"
#include "UploadReceiver.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

// Success replies start with "ok\n". Any rest is appended unchanged, so callers supply its line
// feeds.
static QByteArray ok(const QByteArray &rest = QByteArray())
{
    return rest.isEmpty() ? QByteArray("ok\n") : "ok\n" + rest;
}

// Error replies carry the code on its own line; err(3) gives "err\n3\n".
static QByteArray err(int number)
{
    return "err\n" + QByteArray::number(number) + '\n';
}

// Missing lines read as an empty string, so a request with too few lines sees empty fields instead
// of going out of range.
static QString line(const QStringList &lines, int index)
{
    return index < lines.size() ? lines.at(index) : QString();
}

// Times travel as unsigned seconds; 4294967295 means "none".
static qint64 timeField(const QString &text)
{
    bool valid = false;
    const qint64 value = text.toLongLong(&valid);
    // Text that is not a number, is zero or negative, or is 4294967295 or above becomes 0. For
    // example, "100" gives 100, while "-5" and "4294967295" give 0.
    return valid && value > 0 && value < 0xFFFFFFFFLL ? value : 0;
}

static quint32 secs(const QDateTime &time)
{
    // Clamps to 0..4294967294, so a real time never reads as "none". An invalid time is sent as 0.
    return time.isValid() ? quint32(qBound<qint64>(0, time.toSecsSinceEpoch(), 0xFFFFFFFELL)) : 0;
}

QByteArray CommandHandler::handle(const QString &tag, const QString &text, const Fault &dataFault)
{
    // The text is split on line feeds, so a trailing line feed yields a final empty line.
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (tag == QLatin1String("DIR"))
        return listDir(lines);
    if (tag == QLatin1String("DEL"))
        return deletePaths(lines);
    if (tag == QLatin1String("RN"))
        return rename(lines);
    if (tag == QLatin1String("NF"))
        return newFile(lines, dataFault);
    if (tag == QLatin1String("RF"))
        return readFile(lines, dataFault);
    if (tag == QLatin1String("MODE"))
        return setMode(lines);
    if (tag == QLatin1String("RST"))
        return ok();
    if (tag == QLatin1String("INFO"))
        return info();
    if (tag == QLatin1String("VER"))
        return version();
    if (tag == QLatin1String("FORMAT"))
        return format(lines);
    // An unknown tag gets the not-found reply instead of a numbered error.
    return "err\nCMDNOFOUND\n";
}

int CommandHandler::workDelayMs(const QString &tag) const
{
    // Only FORMAT on a device with a card takes time, the configured formatDelayMs.
    if (tag == QLatin1String("FORMAT") && m_device.config().hasCard())
        return m_device.config().formatDelayMs;
    return 0;
}

QByteArray CommandHandler::listDir(const QStringList &lines)
{
    // The folder path is the whole text; a trailing line feed is tolerated.
    QByteArray entries;
    if (const int e = m_device.storage().list(line(lines, 0), &entries))
        return err(e);
    return ok(entries);
}

QByteArray CommandHandler::deletePaths(const QStringList &lines)
{
    // Each non-empty line is deleted as a path, and work goes on after failures; only the first
    // error is reported. For "a\nb\nc" where b fails with 3 and c with 5, a is still removed and
    // the reply is "err\n3\n".
    int first = 0;
    for (const QString &path : lines) {
        if (path.isEmpty())
            continue;
        const int e = m_device.storage().remove(path);
        if (e && !first)
            first = e;
    }
    return first ? err(first) : ok();
}

QByteArray CommandHandler::rename(const QStringList &lines)
{
    const QString from = line(lines, 0);
    const QString to = line(lines, 1);
    if (from.isEmpty() || to.isEmpty())
        return err(DeviceError::Invalid);
    const int e = m_device.storage().rename(from, to);
    return e ? err(e) : ok();
}

QByteArray CommandHandler::newFile(const QStringList &lines, const Fault &dataFault)
{
    const QString path = line(lines, 0);
    // Needs a path and at least a size line. A path ending in "/" makes a folder and ignores the
    // rest.
    if (path.isEmpty() || lines.size() < 2)
        return err(DeviceError::Invalid);
    StorageRoot &storage = m_device.storage();
    if (path.endsWith(QLatin1Char('/'))) {
        const int e = storage.makeFolder(path);
        return e ? err(e) : ok();
    }
    bool valid = false;
    const qint64 size = line(lines, 1).toLongLong(&valid);
    // The size must fit the 32-bit field: 0 to 4294967295 bytes.
    if (!valid || size < 0 || size > 0xFFFFFFFFLL)
        return err(DeviceError::Invalid);
    // The modification time comes from the fourth line. An absent or "none" time gives 0.
    const qint64 mtime = timeField(line(lines, 3));
    // Empty files are created at once, with no data connection.
    if (size == 0) {
        const int e = storage.makeEmptyFile(path, mtime);
        return e ? err(e) : ok();
    }

    QString target;
    if (const int e = storage.resolve(path, &target))
        return err(e);
    if (storage.isRoot(target) || QFileInfo(target).isDir())
        return err(DeviceError::IsFolder);
    const qint64 capacity = m_device.config().capacity() * 1024 * 1024;
    // Capacity counts megabytes. Capacity 8 is 8388608 bytes, so with 8388000 bytes used, a size
    // of 608 fits and 609 gets NoSpace.
    if (size > capacity - storage.usedBytes())
        return err(DeviceError::NoSpace);
    // Missing parent folders of the target are created first. If that fails, the reply is
    // NotFolder.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return err(DeviceError::NotFolder);
    // A device that does not keep the times it is sent stamps the file when it stores it.
    const qint64 kept = m_device.config().noTimes ? 0 : mtime;
    // The receiver is parented to the device, so it outlives this handler and the command
    // connection.
    auto *receiver = new UploadReceiver(m_device.address(), target, size, kept, dataFault,
                                        m_device.stats(), &m_device);
    receiver->setLink(m_device.config().link);
    receiver->setWriteRate(qint64(m_device.config().writeRateKBps) * 1000);
    const quint16 port = receiver->open();
    // Port 0 from open() means no data port could be opened.
    if (!port)
        return err(DeviceError::Io);
    return "ok\n" + QByteArray::number(port);
}

QByteArray CommandHandler::readFile(const QStringList &lines, const Fault &dataFault)
{
    QString source;
    if (const int e = m_device.storage().resolve(line(lines, 0), &source))
        return err(e);
    const QFileInfo info(source);
    if (!info.exists())
        return err(DeviceError::NotFound);
    if (info.isDir())
        return err(DeviceError::IsFolder);
    // Files whose size does not fit the 32-bit field are not served.
    if (info.size() > 0xFFFFFFFFLL)
        return err(DeviceError::TooLarge);
    auto *sender = new DownloadSender(m_device.address(), source, info.size(), dataFault,
                                      m_device.stats(), &m_device);
    sender->setLink(m_device.config().link);
    const quint16 port = sender->open();
    if (!port)
        return err(DeviceError::Io);
    const quint32 modified = secs(info.lastModified());
    // Creation time falls back to the modification time where the file system gives no birth time.
    const quint32 created = info.birthTime().isValid() ? secs(info.birthTime()) : modified;
    // Reply lines, in order: size, data port, last access, modification time and creation time,
    // all in seconds.
    return "ok\n" + QByteArray::number(info.size()) + '\n' + QByteArray::number(port) + '\n' +
           QByteArray::number(secs(info.lastRead())) + '\n' + QByteArray::number(modified) + '\n' +
           QByteArray::number(created);
}

QByteArray CommandHandler::setMode(const QStringList &lines)
{
    // The mode is read from the second line; the first line is not looked at.
    const QString mode = line(lines, 1);
    if (mode == QLatin1String("1") || mode == QLatin1String("0"))
        m_device.setUdiskMode(mode.toInt());
    else if (mode != QLatin1String("-1")) // -1 asks for the mode in force
        return err(DeviceError::Invalid);
    // Each accepted form replies with the mode now in force, so "0" on the second line answers
    // "ok\n0".
    return "ok\n" + QByteArray::number(m_device.udiskMode());
}

QByteArray CommandHandler::info()
{
    const DeviceConfig &c = m_device.config();
    const qint64 total = c.capacity();
    // Used space is rounded up to whole megabytes: 1 byte gives 1, and 1048577 bytes give 2.
    const qint64 used = (m_device.storage().usedBytes() + 1024 * 1024 - 1) / (1024 * 1024);
    // Free never goes below 0, even when rounding puts used above the capacity.
    const qint64 free = qMax<qint64>(0, total - used);
    return "ok\n" + c.address.toUtf8() + '\n' + c.wifi.toUtf8() + '\n' + c.extra.toUtf8() + '\n' +
           QByteArray::number(total) + '\n' + QByteArray::number(used) + '\n' +
           QByteArray::number(free) + '\n' + QByteArray::number(c.signal) + '\n';
}

QByteArray CommandHandler::version()
{
    const DeviceConfig &c = m_device.config();
    return "ok\n" + c.hardware.toUtf8() + '\n' + m_device.softwareVersion().toUtf8() + '\n' +
           c.code.toUtf8() + '\n' + c.remark.toUtf8() + '\n' + c.type.toUtf8() + '\n';
}

QByteArray CommandHandler::format(const QStringList &lines)
{
    if (!m_device.config().hasCard())
        return "err\nCMDNOFOUND";
    // Only one layout name is accepted, and only on the first line.
    if (line(lines, 0) != QLatin1String("cf:win_default_2g"))
        return "err\n71\n"; // the card head does not know the layout
    // clear() reports success as a bool, and a failure has its own fixed code.
    return m_device.storage().clear() ? ok() : "err\n78\n";
}
