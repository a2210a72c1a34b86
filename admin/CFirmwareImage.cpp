/*
 * Finds, reads and vets firmware images for the update dialog. Static helpers map a type number to
 * its image file name and search the image folders, an override replacing them all; check() then
 * opens the file as a regular file, reads it whole up to kMaxImageBytes, tests the header and an
 * optional .sha256 beside it, and only on Ok keeps the size, digest, version and bytes. The text
 * helpers word the outcome of a check for the form.
 */
#include "admin/CFirmwareImage.h"

#include "catalogue/CUdiskType.h"
#include "link/ContentHash.h"
#include "link/FileUpload.h"
#include "link/ResultCode.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QtEndian>

#include <memory>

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
    // Type 255 has no image: pathFor returns an empty path for it, and a check of that path
    // reports Missing.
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
    // The first entry is the per-user data folder, the override when one is set, or the
    // application's folder when there is no data location.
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
    // When no folder holds the file, the path in the first folder is returned, so a missing image
    // is reported where the user should put it.
    return searched.constFirst() + name;
}

CFirmwareImage::CFirmwareImage(const QString &path) : m_path(path) {}

int CFirmwareImage::check()
{
    // Size, digest, bytes and confirmation are reset first, so a failed check leaves none of an
    // earlier check's results.
    m_size = -1;
    m_sha256.clear();
    m_bytes.clear();
    m_checksumConfirmed = false;
    if (!QFileInfo::exists(m_path))
        return Missing;
    // The one way a local file is opened for sending: a FIFO or device node never is.
    std::unique_ptr<QIODevice> file;
    switch (FileUpload::openRegular(m_path, &file)) {
    case ResultCode::Ok:
        return readWhole(*file);
    case ResultCode::LocalFile:
        return Folder;
    case ResultCode::NotRegularFile:
        return NotRegular;
    default:
        return CannotOpen;
    }
}

int CFirmwareImage::readWhole(QIODevice &file)
{
    const qint64 size = file.size();
    if (size == 0)
        return Empty;
    if (size > kMaxImageBytes)
        return TooLarge;
    const QByteArray image = file.readAll();
    // Fewer bytes than the size reported, as when the file shrinks during the read, count as
    // unreadable.
    if (image.size() != size)
        return CannotOpen;
    if (image.size() < kHeaderBytes)
        return TooShort;
    const auto *bytes = reinterpret_cast<const uchar *>(image.constData());
    // The first 4 bytes, little-endian, must equal kMagic, and the value at byte 8 may not exceed
    // kMaxHeaderValue; either failing means the file is no image.
    if (qFromLittleEndian<quint32>(bytes) != kMagic)
        return BadHeader;
    if (qFromLittleEndian<qint32>(bytes + 8) > kMaxHeaderValue)
        return BadHeader;
    const QByteArray sha256 = ContentHash::of(image);
    const QString sumsPath = m_path + QStringLiteral(".sha256");
    if (QFileInfo::exists(sumsPath)) {
        // Opened as the image is: a checksum "file" that is a FIFO must not hang the check,
        // and what cannot be read confirms nothing.
        std::unique_ptr<QIODevice> sums;
        const bool readable = FileUpload::openRegular(sumsPath, &sums) == ResultCode::Ok;
        // "HEX  name" as sha256sum writes it; only the digest counts.
        const QByteArray expected =
            ContentHash::fromText(QString::fromLatin1(readable ? sums->read(64) : QByteArray()));
        if (expected != sha256)
            return ChecksumMismatch;
        m_checksumConfirmed = true;
    }
    // The version is the little-endian value at byte 16; versionText divides it by 100, so 123
    // shows as 1.23.
    m_version = qFromLittleEndian<qint32>(bytes + 16);
    m_size = image.size();
    m_sha256 = sha256;
    m_bytes = image;
    return Ok;
}

QString CFirmwareImage::refusalText(int check)
{
    switch (check) {
    case Missing:
        return tr("没有找到升级文件。");
    case Folder:
        return tr("升级文件是一个文件夹，不是文件。");
    case NotRegular:
        return tr("升级文件不是普通文件（管道、设备或套接字），不会读取它。");
    case Empty:
        return tr("升级文件是空的（0 字节）。");
    case CannotOpen:
        return tr("无法读取升级文件。");
    case TooShort:
        return tr("升级文件不完整：比 %1 字节的文件头还短。").arg(kHeaderBytes);
    case TooLarge:
        return tr("升级文件太大：设备最多接受 %1 字节。").arg(kMaxImageBytes);
    case ChecksumMismatch:
        return tr("升级文件与旁边的校验文件（.sha256）不符：文件不完整或已损坏。");
    case BadHeader:
        return tr("所选文件不是有效的升级文件。");
    default:
        return QString();
    }
}

QString CFirmwareImage::summaryText() const
{
    const QString summary = tr("大小：%1 字节  SHA-256：%2")
                                .arg(QLocale::c().toString(m_size), ContentHash::toText(m_sha256));
    return m_checksumConfirmed ? summary + QLatin1Char(' ') + tr("（与校验文件相符）") : summary;
}

QString CFirmwareImage::sizeWarning() const
{
    // An image of exactly kHeaderBytes passes the check but carries nothing past the header, so
    // the form warns.
    if (m_size != kHeaderBytes)
        return QString();
    return tr("升级文件只有文件头，没有内容：设备可能不接受它。");
}

QString CFirmwareImage::typeMismatch(const QString &reportedCode, int typeNumber)
{
    const CUdiskType reported(reportedCode);
    // Two types are compatible when they share an image file name: types 1 and 4 both use
    // udisk_update.bin, so no text is returned.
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
