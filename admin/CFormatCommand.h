#pragma once

#include "link/CUdiskLink.h"

// "FORMAT": formats the card of a CF card head.
class CFormatCommand : public CUdiskLink
{
public:
    // The only format the devices offer.
    static QString defaultParameter() { return QStringLiteral("cf:win_default_2g"); }

    explicit CFormatCommand(const QString &ip);

    // 0 formatted; NotSent, NoReply, Busy, UnknownCommand ("err" + "CMDNOFOUND"), minus the
    // device's error number, or NotOk for an unknown status word.
    Result formatCard(const QString &parameter);
};
