/*
 * Reads and writes the little-endian header of a firmware image. parse takes the magic, limit and
 * version from the first 20 bytes of an image. write builds a zero-filled header of headerSize
 * bytes, fills the rest with a repeatable pattern, and cuts the result to the requested size.
 */
#include "FirmwareImage.h"

#include <QFile>
#include <QtEndian>

FirmwareImage FirmwareImage::parse(const QByteArray &image)
{
    FirmwareImage header;
    // The version field ends at byte 20, so a shorter image stays invalid with all fields zero.
    if (image.size() < 20)
        return header;
    const uchar *data = reinterpret_cast<const uchar *>(image.constData());
    header.magic = qFromLittleEndian<quint32>(data);
    header.limit = qFromLittleEndian<qint32>(data + 8);
    header.version = qFromLittleEndian<qint32>(data + 16);
    header.valid = header.magic == imageMagic;
    return header;
}

QString FirmwareImage::versionText(qint32 version)
{
    return QString::number(version / 100.0, 'f', 2);
}

bool FirmwareImage::write(const QString &path, qint32 version, qint64 size, quint32 magic,
                          qint32 limit, QString *error)
{
    // The caller must pass a non-null error.
    if (size < 0 || size > (1LL << 30)) {
        *error = QStringLiteral("size out of range");
        return false;
    }
    // The buffer is never smaller than the header. This lets the three fields be written even when
    // size is 10, and truncate then keeps only bytes 0..9.
    QByteArray image(int(qMax<qint64>(size, headerSize)), '\0');
    uchar *data = reinterpret_cast<uchar *>(image.data());
    qToLittleEndian<quint32>(magic, data);
    qToLittleEndian<qint32>(limit, data + 8);
    qToLittleEndian<qint32>(version, data + 16);
    for (int i = headerSize; i < image.size(); ++i)
        data[i] = uchar((i * 131 + 7) & 0xFF);
    image.truncate(int(size));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(image) != image.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
