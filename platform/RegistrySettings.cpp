/*
 * Maps registry-style key paths onto QSettings: on Windows a path is opened directly as a native
 * key, elsewhere it becomes a group inside the application's one settings file.
 * openApplicationKey, and open off Windows, first run applicationFileProblem. That function checks
 * the application's file once per process through checkFile. checkFile reads the whole file and
 * rejects NUL bytes, invalid UTF-8, parse errors, and a non-empty file that yields no keys. A
 * rejected file is moved or copied aside, and problemText words the result for the user.
 */
#include "platform/RegistrySettings.h"

#include "platform/LocalNames.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

namespace RegistrySettings {

QString organizationName()
{
    return QStringLiteral("tarmeld");
}
QString applicationName()
{
    return QStringLiteral("VelkorBrowser");
}
QString organizationDomain()
{
    return QStringLiteral("velkor-nav.example");
}

QString applicationKeyPath()
{
    // Must match organizationName() and applicationName(), since open() compares paths against it
    // to find groups.
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\tarmeld\\VelkorBrowser");
}

QString catalogueKeyPath()
{
    return applicationKeyPath() + QStringLiteral("\\devs");
}

// Must run before any default-constructed QSettings is made, or that QSettings opens a different
// key.
void applyIdentity()
{
    QCoreApplication::setOrganizationName(organizationName());
    QCoreApplication::setOrganizationDomain(organizationDomain());
    QCoreApplication::setApplicationName(applicationName());
}

namespace {

// Skips the file check, so applicationFileProblem can learn the file name without calling itself.
std::unique_ptr<QSettings> openUnchecked()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       organizationName(), applicationName());
}

// The context must match the QT_TRANSLATE_NOOP marks below, or no translation is found.
QString words(const char *text)
{
    return QCoreApplication::translate("RegistrySettings", text);
}

// Why the file at path is not a settings file this client can read; empty when it is.
QString unreadableBecause(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    // A NUL byte or invalid UTF-8 means the file is not a text settings file.
    if (bytes.contains('\0') || !LocalNames::isUtf8(bytes))
        return words(QT_TRANSLATE_NOOP("RegistrySettings", "含有不属于设置文件的字节"));
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return words(QT_TRANSLATE_NOOP("RegistrySettings", "格式错误"));
    // An empty or whitespace-only file counts as readable; only a non-empty file that gives no
    // keys is rejected.
    if (!bytes.trimmed().isEmpty() && settings.allKeys().isEmpty())
        return words(QT_TRANSLATE_NOOP("RegistrySettings", "没有一项可读的设置"));
    return QString();
}

} // namespace

FileProblem checkFile(const QString &path)
{
    FileProblem problem;
    // A missing file is no problem: the result stays null, with file empty.
    if (!QFile::exists(path))
        return problem;
    problem.reason = unreadableBecause(path);
    if (problem.reason.isEmpty())
        return problem;
    // file is set only for a rejected file, which is what isNull() tests.
    problem.file = path;
    // The suffix is local time to the second, so two checks within one second share a name; a copy
    // already there counts as kept.
    const QString copy = path + QStringLiteral(".broken-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Moved aside, so that the client starts a new file of its own rather than fail at every
    // write; copied when it cannot be moved.
    if (QFile::exists(copy) || QFile::rename(path, copy) || QFile::copy(path, copy))
        problem.copy = copy;
    return problem;
}

const FileProblem &applicationFileProblem()
{
    // A static: checked once, by the first thread that asks, before any other reads on.
    static const FileProblem problem = checkFile(openUnchecked()->fileName());
    return problem;
}

QString problemText(const FileProblem &problem)
{
    QString text = words(QT_TRANSLATE_NOOP("RegistrySettings", "设置文件 %1 无法读取：%2。"))
                       .arg(problem.file, problem.reason);
    text += QLatin1Char('\n');
    text += problem.copy.isEmpty()
                ? words(QT_TRANSLATE_NOOP("RegistrySettings", "无法为它保存副本。"))
                : words(QT_TRANSLATE_NOOP("RegistrySettings", "已保存一份副本：%1。"))
                      .arg(problem.copy);
    text += QLatin1Char('\n');
    text += words(QT_TRANSLATE_NOOP(
        "RegistrySettings", "设备列表和设置暂时从空白开始；新添加的设备会写入新的设置文件。"));
    return text;
}

std::unique_ptr<QSettings> openApplicationKey()
{
    // The result is discarded: the call only forces the one-time check before the file is opened.
    applicationFileProblem();
    return openUnchecked();
}

std::unique_ptr<QSettings> open(const QString &registryPath)
{
#ifdef Q_OS_WIN
    // On Windows the path is opened as given, with no file check.
    return std::make_unique<QSettings>(registryPath, QSettings::NativeFormat);
#else
    auto settings = openApplicationKey();
    const QString root = applicationKeyPath();
    // Compared case-insensitively, as registry paths are.
    if (registryPath.compare(root, Qt::CaseInsensitive) == 0)
        return settings;
    if (registryPath.startsWith(root + QLatin1Char('\\'), Qt::CaseInsensitive)) {
        // For example, root + "\devs\{x}" becomes the group "devs/{x}".
        QString group = registryPath.mid(root.size() + 1);
        group.replace(QLatin1Char('\\'), QLatin1Char('/'));
        settings->beginGroup(group);
    }
    // A path outside the application key opens the application key itself.
    return settings;
#endif
}

} // namespace RegistrySettings
