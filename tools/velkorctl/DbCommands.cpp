// velkorctl db: which database keeps the catalogue and the journal, pointing this PC at the
// plant database, and copying this PC's own into it.
#include "CtlArguments.h"
#include "CtlCommand.h"

#include "app/PlantSetup.h"
#include "journal/TransferJournal.h"
#include "platform/PlantDatabase.h"
#include "platform/RegistrySettings.h"

#include <QJsonObject>
#include <QSettings>

namespace {

int runDb(const CtlArguments &args);

const CtlCommand dbCommand(
    "db", "status | use URI | use local | migrate | restore", {kCtlJsonOption},
    "status: say which database keeps the catalogue, the shortcuts, the journal and the sync "
    "state (this PC's files, or the plant database of the setting \"database\" or of "
    "VELKOR_DATABASE), whether it answers, whether it is new or was replaced, and how many "
    "journal records wait for it or were refused; exits 1 when the plant database does not "
    "answer, refuses this PC, or was replaced. use URI: keep them in the PostgreSQL server of "
    "this libpq URI (postgresql://USER@HOST/DB) from now on, once it answers and lets this "
    "role write; a password in the URI goes to ~/.pgpass. use local: in this PC's files "
    "again, once what waits for the plant database went there. migrate: make or update the "
    "plant database's schema, then copy this PC's catalogue, shortcuts, journal and sync "
    "state into it; running it again adds nothing. restore: put this PC's last copy of the "
    "catalogue back into a plant database that is new or was replaced",
    runDb);

QString faultKey(PlantDatabase::Fault fault)
{
    switch (fault) {
    case PlantDatabase::Fault::None:
        return QStringLiteral("none");
    case PlantDatabase::Fault::Unreachable:
        return QStringLiteral("unreachable");
    case PlantDatabase::Fault::Authentication:
        return QStringLiteral("authentication");
    case PlantDatabase::Fault::Permission:
        return QStringLiteral("permission");
    case PlantDatabase::Fault::SchemaNewer:
        return QStringLiteral("schema_newer");
    case PlantDatabase::Fault::SchemaMissing:
        return QStringLiteral("schema_missing");
    case PlantDatabase::Fault::Refused:
        return QStringLiteral("refused");
    }
    return QString();
}

QString sourceName(const PlantSetup::Choice &source)
{
    return source.fromEnvironment ? QStringLiteral("VELKOR_DATABASE")
                                  : QStringLiteral("the setting \"database\"");
}

int failed(const QString &message)
{
    ctlErr() << "velkorctl: db: " << message << '\n';
    ctlErr().flush();
    return CtlExit::Failed;
}

int status(bool json)
{
    const PlantSetup::Status found = PlantSetup::status();
    const PlantSetup::Choice &source = found.choice;
    const bool plant = source.plant();
    if (json) {
        QJsonObject fields{
            {QStringLiteral("backend"), plant ? QStringLiteral("plant") : QStringLiteral("local")}};
        if (plant) {
            fields.insert(QStringLiteral("database"), PlantDatabase::redacted(source.uri));
            fields.insert(QStringLiteral("source"), source.fromEnvironment
                                                        ? QStringLiteral("environment")
                                                        : QStringLiteral("setting"));
            fields.insert(QStringLiteral("answers"), found.answers);
            if (found.answers) {
                fields.insert(QStringLiteral("server_version"), found.serverVersion);
                fields.insert(QStringLiteral("schema_version"), found.schemaVersion);
                fields.insert(QStringLiteral("replaced"), found.replaced);
            } else {
                fields.insert(QStringLiteral("error"), found.error);
                fields.insert(QStringLiteral("fault"), faultKey(found.fault));
            }
            fields.insert(QStringLiteral("spooled"), found.spooled);
            fields.insert(QStringLiteral("spooled_for_others"), found.spooledForOthers);
            fields.insert(QStringLiteral("refused"), found.refused);
        } else {
            fields.insert(QStringLiteral("catalogue"),
                          RegistrySettings::openApplicationKey()->fileName());
            fields.insert(QStringLiteral("journal"), TransferJournal::localPath());
        }
        ctlPrintJson(fields);
    } else if (plant) {
        ctlOut() << "database: " << ctlTerminalText(PlantDatabase::redacted(source.uri))
                 << " (plant database, from " << sourceName(source) << ")\n";
        if (found.answers)
            ctlOut() << "server: answers, PostgreSQL " << ctlTerminalText(found.serverVersion)
                     << ", schema version " << found.schemaVersion << '\n';
        else
            ctlOut() << "server: " << PlantDatabase::faultWords(found.fault) << ": "
                     << ctlTerminalText(found.error) << '\n';
        if (found.replaced)
            ctlOut() << "catalogue: the plant database is new or was replaced; this PC lists "
                        "its last copy (velkorctl db restore puts it back there)\n";
        ctlOut() << "spool: " << found.spooled << " journal records wait in "
                 << ctlTerminalText(TransferJournal::localPath()) << '\n';
        if (found.spooledForOthers > 0)
            ctlOut() << "spool: " << found.spooledForOthers
                     << " journal records wait for another plant database\n";
        if (found.refused > 0)
            ctlOut() << "spool: " << found.refused
                     << " journal records were refused by the server and are kept aside\n";
    } else {
        ctlOut() << "database: this PC's files\ncatalogue: "
                 << ctlTerminalText(RegistrySettings::openApplicationKey()->fileName())
                 << "\njournal: " << ctlTerminalText(TransferJournal::localPath()) << '\n';
    }
    ctlOut().flush();
    return plant && (!found.answers || found.replaced) ? CtlExit::Failed : CtlExit::Ok;
}

int use(const QString &target)
{
    const bool local = target == QLatin1String("local");
    QString why;
    PlantDatabase::Fault fault = PlantDatabase::Fault::None;
    qint64 stranded = 0;
    switch (PlantSetup::use(local ? QString() : target, &why, &fault, &stranded)) {
    case PlantSetup::Use::Done:
        break;
    case PlantSetup::Use::NotAUri:
        return ctlUsageError(dbCommand, QStringLiteral("not a connection URI: ") + why);
    case PlantSetup::Use::NoAnswer:
    case PlantSetup::Use::Refused:
        return failed(PlantDatabase::redacted(target) + QLatin1Char(' ') +
                      PlantDatabase::faultWords(fault) + QStringLiteral(": ") + why);
    case PlantSetup::Use::PasswordKept:
    case PlantSetup::Use::NotSaved:
        return failed(why);
    }
    if (stranded != 0)
        ctlErr() << "velkorctl db: " << stranded
                 << " journal records still wait in the spool for the plant database; they go "
                    "there once this PC uses it again\n";
    if (qEnvironmentVariableIsSet("VELKOR_DATABASE"))
        ctlErr() << "velkorctl: db: VELKOR_DATABASE is set and decides while it is\n";
    if (!ctlQuiet())
        ctlOut() << "database: "
                 << (local ? QStringLiteral("this PC's files")
                           : ctlTerminalText(PlantDatabase::redacted(target)))
                 << '\n';
    ctlOut().flush();
    ctlErr().flush();
    return CtlExit::Ok;
}

// Runs a copy into the plant database that is set, and prints what it added: copy gives
// it, what names the verb ("copied into", "restored into ... from this PC's last copy").
int copyInto(bool json, PlantSetup::Copied (*copy)(const QString &), const char *verb,
             const char *from)
{
    const PlantSetup::Choice source = PlantSetup::configured();
    if (!source.plant())
        return failed(QStringLiteral("no plant database is set: run velkorctl db use URI, or "
                                     "set VELKOR_DATABASE"));
    const QString shown = PlantDatabase::redacted(source.uri);
    const PlantSetup::Copied copied = copy(source.uri);
    if (!copied.ok)
        return failed(shown + QStringLiteral(": ") + copied.error);
    const bool restored = copy == &PlantSetup::restore;
    if (json) {
        QJsonObject fields{{QStringLiteral("database"), shown},
                           {QStringLiteral("devices_added"), copied.devices},
                           {QStringLiteral("shortcuts_added"), copied.shortcuts}};
        if (!restored) {
            fields.insert(QStringLiteral("records_added"), copied.records);
            fields.insert(QStringLiteral("sync_paths_added"), copied.syncPaths);
        }
        ctlPrintJson(fields);
    } else if (!ctlQuiet()) {
        ctlOut() << verb << ' ' << ctlTerminalText(shown) << from << ": " << copied.devices
                 << " devices, " << copied.shortcuts << " shortcuts";
        if (!restored)
            ctlOut() << ", " << copied.records << " journal records, " << copied.syncPaths
                     << " synced paths";
        ctlOut() << " (what it had already stays as it is)\n";
    }
    ctlOut().flush();
    return CtlExit::Ok;
}

int runDb(const CtlArguments &args)
{
    const QStringList &operands = args.operands;
    const QString action = operands.value(0);
    const bool json = args.isSet("json");
    if (action == QLatin1String("status") && operands.size() == 1)
        return status(json);
    if (action == QLatin1String("migrate") && operands.size() == 1)
        return copyInto(json, &PlantSetup::copyThisPc, "copied into", "");
    if (action == QLatin1String("restore") && operands.size() == 1)
        return copyInto(json, &PlantSetup::restore, "restored into", " from this PC's last copy");
    if (action == QLatin1String("use") && operands.size() == 2 && !json)
        return use(operands.at(1));
    return ctlUsageError(dbCommand);
}

} // namespace
