#pragma once

#include "link/BroadCastFindDevRetDef.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// What adding a device decides, apart from any window: the add-device dialog and velkorctl
// run the same checks, show the same messages and write the same catalogue entry.
class CAddDeviceCheck
{
    // The dialog and velkorctl show these texts through this class, under its own name.
    Q_DECLARE_TR_FUNCTIONS(CAddDeviceCheck)

public:
    enum class Outcome { Added, Known, NotFound, WrongMode, UnknownType, WriteFailed };

    // A message box's title and text (translated), and what happened.
    struct Verdict
    {
        Outcome outcome;
        QString title;
        QString text;
    };

    static constexpr int kIntervalMs = 100;
    static constexpr int kGiveUpMs = 20000;
    static constexpr int kMaxDots = 5;
    static constexpr int kModeFixedIp = 1;
    static constexpr int kModeRouter = 2;

    // Three characters without 0, E, I or O; either case is accepted, the dialog shows upper.
    static QString udiskUidPattern();
    static QString ipPattern();
    static bool isValidUdiskUid(const QString &text);
    static bool isValidIp(const QString &text);

    // Before a search by U-code: the refusal when the U-code is catalogued already.
    static std::optional<Verdict> refuseKnownUdiskUid(const QString &udiskUid);

    // Judges a search's result for adding by U-code (byIp false) or by fixed address, and
    // writes the catalogue entry when the device is accepted.
    static Verdict evaluate(const BroadCastFindDevRetDef &result, bool byIp);

    // Search progress: the status text while searching ("正在寻找设备" and dots) and whether
    // the counted time is spent. Both follow a report of elapsed ms.
    static bool advancesDots(int elapsed) { return elapsed % 1000 == 0; }
    static bool givesUp(int elapsed) { return !advancesDots(elapsed) && elapsed > kGiveUpMs; }
    static QString searchingText(int dots = 0);
    static QString giveUpText();
};
