#pragma once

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
        QString error;      // why the server did not answer
        qint64 spooled = 0; // journal records waiting in this PC's file for the server
    };
    enum class Use { Done, NotAUri, NoAnswer, NotSaved };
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
    // Whether uri is a connection URI whose server answers (the schema made or brought up to
    // date); why says what is wrong otherwise.
    static Use check(const QString &uri, QString *why);
    // check(), then keep().
    static Use use(const QString &uri, QString *why);
    // Keeps uri in the setting "database" without asking the server; an empty uri goes back
    // to this PC's files. False with why when the setting cannot be written.
    static bool keep(const QString &uri, QString *why);
    // Copies this PC's catalogue, shortcuts, journal and sync state into the plant database
    // of uri; what it holds already stays, so a second copy adds nothing.
    static Copied copyThisPc(const QString &uri);
};
