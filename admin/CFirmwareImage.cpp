#include "admin/CFirmwareImage.h"

#include "catalogue/CUdiskType.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString CFirmwareImage::fileName(int typeNumber)
{
    switch (typeNumber) {
    case 255:
        return QString();
    case 1:
    case 2:
    case 4:
        return QStringLiteral("udisk_update.bin");
    case 5:
        return QStringLiteral("cf_update.bin");
    default:
        return QStringLiteral("dnc_wififs.fw");
    }
}

QStringList CFirmwareImage::folders()
{
    if (!folderOverride().isEmpty())
        return {folderOverride()};
    QStringList folders;
    const QStringList dataFolders =
        QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    for (const QString &folder : dataFolders)
        folders.append(folder + QLatin1String("/apps/"));
    folders.append(QCoreApplication::applicationDirPath() + QLatin1String("/apps/"));
    folders.removeDuplicates();
    return folders;
}

QString CFirmwareImage::userFolder()
{
    return folders().constFirst();
}

void CFirmwareImage::setFolderOverride(const QString &folder)
{
    folderOverride() = folder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folderOverride() += QLatin1Char('/');
}

QString CFirmwareImage::pathFor(int typeNumber)
{
    const QString name = fileName(typeNumber);
    if (name.isEmpty())
        return QString();
    const QStringList searched = folders();
    for (const QString &folder : searched) {
        if (QFileInfo::exists(folder + name))
            return folder + name;
    }
    return searched.constFirst() + name;
}

CFirmwareImage::CFirmwareImage(const QString &path) : m_path(path) {}

int CFirmwareImage::check()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return CannotOpen;
    const QByteArray header = file.read(kHeaderBytes);
    if (header.size() < kHeaderBytes)
        return TooShort;
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    if (qFromLittleEndian<quint32>(bytes) != kMagic)
        return BadHeader;
    if (qFromLittleEndian<qint32>(bytes + 8) > kMaxHeaderValue)
        return BadHeader;
    m_version = qFromLittleEndian<qint32>(bytes + 16);
    return Ok;
}

QString CFirmwareImage::typeMismatch(const QString &reportedCode, int typeNumber)
{
    const CUdiskType reported(reportedCode);
    if (fileName(reported.type()) == fileName(typeNumber))
        return QString();
    return QCoreApplication::translate(
               "CFirmwareImage",
               "设备报告的类型是“%1”（%2），与添加时的类型“%3”所用的升级文件不同。")
        .arg(reported.name(), reportedCode, CUdiskType(typeNumber).name());
}

QString CFirmwareImage::versionText() const
{
    return QStringLiteral("%1").arg(m_version / 100.0);
}
