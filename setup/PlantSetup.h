#pragma once

#include "store/PlantDatabase.h"

#include <QString>

// Which database keeps the catalogue, the shortcuts, the journal and the sync state (this
// PC's files, or the plant's PostgreSQL server), and moving this PC onto the plant database:
// the same steps for the settings window and velkorctl db. All but configured() may wait for
// the server up to its connect time-out: a window runs them on a worker.
class PlantSetup
{
public:
    struct Choice
    {
        QString uri;                  // empty: this PC's files
        bool fromEnvironment = false; // VELKOR_DATABASE decides while it is set
        bool plant() const { return !uri.isEmpty(); }
    };
    struct Status
    {
        Choice choice;
        bool answers = false;
        QString serverVersion;
        int schemaVersion = -1;
        QString error; // why the server was not used
        PlantDatabase::Fault fault = PlantDatabase::Fault::None;
        // The catalogue's server is new or was replaced: this PC's last copy is served.
        bool replaced = false;
        qint64 spooled = 0;          // journal records waiting in this PC's file for the server
        qint64 spooledForOthers = 0; // ...for other servers, named earlier
        qint64 refused = 0;          // records the server refused, set aside in the file
    };
    // NoAnswer: out of reach; Refused: it answered and refused (Status::fault says how);
    // PasswordKept: the password could not be moved out of the URI.
    enum class Use { Done, NotAUri, NoAnswer, Refused, PasswordKept, NotSaved };
    struct Copied
    {
        bool ok = false;
        QString error;
        int devices = 0;
        int shortcuts = 0;
        qint64 records = 0;
        qint64 syncPaths = 0;
    };

    static Choice configured();
    static Status status();
    // Whether uri is a connection URI whose server answers and lets this role read and write
    // (the schema made or brought up to date when the role may); why says what is wrong
    // otherwise, fault how.
    static Use check(const QString &uri, QString *why, PlantDatabase::Fault *fault = nullptr);
    // check(), then keep(), the password moved into the password file (PasswordFile). Going
    // back to this PC's files (an empty uri) first sends what waits for the plant database;
    // *stranded says how many records still wait there for it.
    static Use use(const QString &uri, QString *why, PlantDatabase::Fault *fault = nullptr,
                   qint64 *stranded = nullptr);
    // Keeps uri in the setting "database" without asking the server, its password moved to
    // the password file; an empty uri goes back to this PC's files. False with why when the
    // setting or the password cannot be written. The settings file is for this account only.
    static bool keep(const QString &uri, QString *why);
    // Puts this PC's last copy of the catalogue back into the plant database of uri that
    // replaced the one it was read from.
    static Copied restore(const QString &uri);
    // Copies this PC's catalogue, shortcuts, journal and sync state into the plant database
    // of uri; what it holds already stays, so a second copy adds nothing.
    static Copied copyThisPc(const QString &uri);
};
