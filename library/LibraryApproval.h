#pragma once

#include <QString>

// One entry of a program's approval history: a revision approved for a device or a named
// group of devices (with the folder it belongs in there), or that approval withdrawn. The
// latest entry for a program and a device (or group) is what holds; earlier ones stay as
// history.
struct LibraryApproval
{
    enum class Action { Approve, Withdraw };

    QString program;
    // The device's U-code, as the catalogue names it, or groupTarget() of a group.
    QString device;
    Action action = Action::Approve;
    int revision = 0; // 0 for a withdrawal
    QString folder;   // on the device, "/" or "/NC/"; empty for a withdrawal
    qint64 timeMs = 0;
    QString hostId;
    QString hostName;
    QString user;

    // The stored form of an action ("approve", "withdraw") and back.
    static QString actionKey(Action action);
    static bool actionFromKey(const QString &key, Action *action);
    // The user's words: 批准, 撤销批准.
    static QString actionText(Action action);

    // The folder as the library keeps it: "/" or "/NC/" (ending in "/"); empty, with the
    // reason in *problem, when it is no device folder.
    static QString normalFolder(const QString &folder, QString *problem);

    // A group as an approval's target: "@" and its name in upper case (U-codes never begin
    // with "@"); and back, empty for a device.
    static QString groupTarget(const QString &group);
    static QString groupOf(const QString &target);
    // The group's name trimmed; empty, with the reason in *problem, when it cannot be one.
    static QString normalGroup(const QString &group, QString *problem);
};
