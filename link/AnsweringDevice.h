#pragma once

#include "link/BroadCastFindDevRetDef.h"
#include "link/Result.h"

#include <QCoreApplication>
#include <QString>

// Which device answers at an address, and whether it is the one the caller means. Every
// session that reads or writes a catalogued device asks first: an address handed out again,
// or a device swapped at the machine, must not receive another machine's programs.
//
// A device's identity port says its U-code, address and type unasked. The device is taken
// when the record names the address connected to, the expected U-code (compared without
// case) and, when one is expected, the type code.
class AnsweringDevice
{
    Q_DECLARE_TR_FUNCTIONS(AnsweringDevice)

public:
    struct Expected
    {
        QString udiskUid;
        QString typeCode; // "A1", ...; empty: any type
    };

    struct Verdict
    {
        // Ok; NotSent or NoReply when no record could be read; WrongDevice.
        Result result;
        // What the user is told when result is not Ok: who answers, and who was expected.
        QString text;
        BroadCastFindDevRetDef answered; // the record read, when one was
        bool isOk() const { return result.isOk(); }
    };

    // Blocks for one connection to the identity port (a few seconds at most): for worker
    // threads and programs without windows. An empty expected U-code asks nothing.
    static Verdict confirm(const QString &address, const Expected &expected);
    // The same judgement over a record that the caller read itself (the connection check).
    // An empty expected U-code takes any device.
    static Verdict judge(const QString &address, const BroadCastFindDevRetDef &record,
                         const Expected &expected);
};
