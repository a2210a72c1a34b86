#pragma once

#include "LinkProfile.h"

#include <QList>
#include <QString>

// What one simulated device is: identity, listening address, storage and the values it
// reports through INFO and VER.
struct DeviceConfig
{
    QString code;
    QString type = QStringLiteral("A1");
    int mode = 2; // 1 fixed address, 2 address from the router
    QString address;
    QString root;
    QString hardware = QStringLiteral("2.0");
    QString software = QStringLiteral("1.00");
    QString remark;
    QString wifi = QStringLiteral("velkor-lab");
    QString extra = QStringLiteral("-");
    int signal = 80;
    qint64 capacityMb = 0; // 0: a size that fits the type
    int formatDelayMs = 500;
    bool populate = false;
    bool nocase = false;   // FAT names: look-up ignores case, a new name keeps its case
    int writeRateKBps = 0; // a slow writer: a received upload reaches storage at this rate
    bool noTimes = false;  // an upload is stored with the time it is stored, not the one sent
    LinkProfile link;

    bool hasCard() const { return type == QLatin1String("A6"); }
    qint64 capacity() const;

    // Sets one value by its key (code, type, mode, addr, root, hardware, software, remark,
    // wifi, extra, signal, capacity, format_delay, populate, nocase, write_rate, notimes, and the
    // link's: link, latency, jitter, rate, reset).
    bool apply(const QString &key, const QString &value, QString *error);
    bool validate(QString *error) const;

    // "code=K7P,type=A1,mode=2,addr=127.0.0.5,root=/tmp/x"
    static bool fromArgument(const QString &argument, DeviceConfig *out, QString *error);
    // INI file, one section per device; the section name is the U-code unless code= is set.
    static bool fromIni(const QString &path, QList<DeviceConfig> *out, QString *error);
};
