#pragma once

#include <QMetaType>
#include <QString>

// The outcome of one device search. When found is false only errorText means anything;
// the other fields keep what an earlier search left in them.
struct BroadCastFindDevRetDef
{
    QString ip;      // dotted IPv4 address as the device reports it
    QString code;    // U-code as the device reports it
    QString marker;  // "no_use_#DBG_001" once a record has been parsed
    QString devType; // device type code, such as "A1"
    bool found = false;
    QString errorText;  // translated reason when found is false
    qint32 netMode = 0; // 1 fixed address, 2 address from the router

    // Under its own name, so that it travels through queued signals.
    static void registerMetaType();
};

Q_DECLARE_METATYPE(BroadCastFindDevRetDef)

inline void BroadCastFindDevRetDef::registerMetaType()
{
    qRegisterMetaType<BroadCastFindDevRetDef>("BroadCastFindDevRetDef");
}
