/*
 * Carries a list of local paths inside a text message and checks them before sending. toMessage
 * writes the prefix followed by a compact JSON array of the paths, and fromMessage accepts only
 * that shape. problems() gives one line for each unusable path, refusal() joins those lines under
 * a heading, and byFolder() groups the paths by their folder.
 */
#include "files/SendList.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QLatin1String kPrefix("velkor-send:");

// A folder must be listed as well as entered; a file opened.
bool readable(const QFileInfo &info)
{
    if (info.isDir())
        return info.isReadable() && info.isExecutable();
    QFile file(info.filePath());
    // Only ever a regular file: opening a FIFO would wait for a writer.
    return file.open(QIODevice::ReadOnly);
}

} // namespace

namespace SendList {

QString toMessage(const QStringList &files)
{
    return kPrefix +
           QString::fromUtf8(
               QJsonDocument(QJsonArray::fromStringList(files)).toJson(QJsonDocument::Compact));
}

bool fromMessage(const QString &message, QStringList *files)
{
    if (!message.startsWith(kPrefix))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(message.mid(kPrefix.size()).toUtf8());
    if (!document.isArray())
        return false;
    // *files is cleared only after the prefix and array checks pass. A non-string element returns
    // false, with the strings before it already appended.
    files->clear();
    for (const QJsonValue &value : document.array()) {
        if (!value.isString())
            return false;
        files->append(value.toString());
    }
    return true;
}

QStringList problems(const QStringList &files)
{
    QStringList lines;
    // An empty list gives one line, so problems() is never empty for it.
    if (files.isEmpty())
        lines.append(QCoreApplication::translate("SendList", "没有要发送的文件。"));
    for (const QString &path : files) {
        const QFileInfo info(path);
        // Each path gives at most one line, tested in this order: missing, not a regular file or
        // folder, then unreadable.
        if (!info.exists())
            lines.append(QCoreApplication::translate("SendList", "%1：文件不存在").arg(path));
        else if (!info.isDir() && !info.isFile())
            lines.append(QCoreApplication::translate("SendList",
                                                     "%1：不是普通文件（管道、套接字或设备文件）")
                             .arg(path));
        else if (!readable(info))
            lines.append(QCoreApplication::translate("SendList", "%1：无法读取").arg(path));
    }
    return lines;
}

QString refusal(const QStringList &problems)
{
    return QCoreApplication::translate("SendList", "以下文件无法发送，什么都没有发送：") +
           QLatin1Char('\n') + problems.join(QLatin1Char('\n'));
}

QList<QStringList> byFolder(const QStringList &files)
{
    QList<QStringList> groups;
    QStringList folders;
    for (const QString &path : files) {
        const QString folder = QFileInfo(path).absolutePath();
        // Groups keep the order in which their folders first appear: /a/x, /b/y, /a/z gives
        // [[/a/x, /a/z], [/b/y]].
        const int index = folders.indexOf(folder);
        if (index >= 0) {
            groups[index].append(path);
        } else {
            folders.append(folder);
            groups.append({path});
        }
    }
    return groups;
}

} // namespace SendList
