#pragma once

#include <QString>

// One entry of a program's approval history: a revision approved for a device (with the
// folder it belongs in there), or the device's approval withdrawn. The latest entry for a
// program and a device is what holds; earlier ones stay as history.
struct LibraryApproval
{
    enum class Action { Approve, Withdraw };

    QString program;
    QString device; // the device's U-code, as the catalogue names it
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
};
