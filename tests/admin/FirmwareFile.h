#pragma once

#include <QFile>
#include <QtEndian>

// Writes a firmware image of the given size (at least the fields it sets) for the tests.
inline bool writeFirmware(const QString &path, int size, quint32 magic = 0x19870923,
                          qint32 limit = 1, qint32 versionTimes100 = 123)
{
    QByteArray bytes(size, '\x5a');
    auto put = [&bytes](int offset, quint32 value) {
        if (offset + 4 <= bytes.size())
            qToLittleEndian<quint32>(value, reinterpret_cast<uchar *>(bytes.data()) + offset);
    };
    put(0, magic);
    put(8, quint32(limit));
    put(16, quint32(versionTimes100));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == size;
}
