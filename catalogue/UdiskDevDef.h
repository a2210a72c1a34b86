#pragma once

#include <QMetaType>
#include <QString>

// One catalogued device, or a shortcut to a folder on one. A plain value; item views keep
// it under UdiskDevDef::Role.
struct UdiskDevDef
{
    static constexpr int Role = Qt::UserRole + 1;

    QString name;
    QString udiskUid;
    bool isStatic = false;
    QString ip;
    QString spareText1;
    QString devDir;
    qint32 devKind = 0;
    bool spareFlag = false;
    qint32 ver = 0;
    bool isShortcut = false;
    QString scPath;
    QString uid;
    QString scFile;
    qint32 addTime = 0;
    QString regGroup;
    QString regPath;

    // name + "[ip:U-code]" (fixed IP) or name + "[U-code]", or the name alone when hidden.
    QString displayLabel(bool hideUid) const;

    static void registerMetaType();
};

Q_DECLARE_METATYPE(UdiskDevDef)
