#pragma once

#include <QByteArray>
#include <QString>

// Firmware image header: LE u32 magic at 0, LE i32 limit value at 8, LE i32 version x 100
// at 16, in a header of 17940 bytes; the payload follows.
struct FirmwareImage
{
    static const int headerSize = 17940;
    static const quint32 imageMagic = 0x19870923;

    bool valid = false; // long enough for the version field and the magic matches
    quint32 magic = 0;
    qint32 limit = 0;
    qint32 version = 0;

    static FirmwareImage parse(const QByteArray &image);
    // 123 -> "1.23"
    static QString versionText(qint32 version);
    // Writes an image of `size` bytes (the header is cut short when size is smaller).
    static bool write(const QString &path, qint32 version, qint64 size, quint32 magic, qint32 limit,
                      QString *error);
};
