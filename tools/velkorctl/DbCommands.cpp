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
    "db", "status | use URI | use local | migrate", {kCtlJsonOption},
    "status: say which database keeps the catalogue, the shortcuts, the journal and the sync "
    "state (this PC's files, or the plant database of the setting \"database\" or of "
    "VELKOR_DATABASE), whether it answers and how many journal records wait for it; exits 1 "
    "when the plant database does not answer. use URI: keep them in the PostgreSQL server of "
    "this libpq URI (postgresql://USER@HOST/DB) from now on, once it answers; use local: in "
    "this PC's files again. migrate: copy this PC's catalogue, shortcuts, journal and sync "
    "state into the plant database; running it again adds nothing",
    runDb);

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
            } else {
                fields.insert(QStringLiteral("error"), found.error);
            }
            fields.insert(QStringLiteral("spooled"), found.spooled);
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
            ctlOut() << "server: does not answer: " << ctlTerminalText(found.error) << '\n';
        ctlOut() << "spool: " << found.spooled << " journal records wait in "
                 << ctlTerminalText(TransferJournal::localPath()) << '\n';
    } else {
        ctlOut() << "database: this PC's files\ncatalogue: "
                 << ctlTerminalText(RegistrySettings::openApplicationKey()->fileName())
                 << "\njournal: " << ctlTerminalText(TransferJournal::localPath()) << '\n';
    }
    ctlOut().flush();
    return plant && !found.answers ? CtlExit::Failed : CtlExit::Ok;
}

int use(const QString &target)
{
    const bool local = target == QLatin1String("local");
    QString why;
    switch (PlantSetup::use(local ? QString() : target, &why)) {
    case PlantSetup::Use::Done:
        break;
    case PlantSetup::Use::NotAUri:
        return ctlUsageError(dbCommand, QStringLiteral("not a connection URI: ") + why);
    case PlantSetup::Use::NoAnswer:
        return failed(PlantDatabase::redacted(target) + QStringLiteral(" does not answer: ") + why);
    case PlantSetup::Use::NotSaved:
        return failed(why);
    }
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

int migrate(bool json)
{
    const PlantSetup::Choice source = PlantSetup::configured();
    if (!source.plant())
        return failed(QStringLiteral("no plant database is set: run velkorctl db use URI, or "
                                     "set VELKOR_DATABASE"));
    const QString shown = PlantDatabase::redacted(source.uri);
    const PlantSetup::Copied copied = PlantSetup::copyThisPc(source.uri);
    if (!copied.ok)
        return failed(shown + QStringLiteral(": ") + copied.error);
    if (json) {
        ctlPrintJson({{QStringLiteral("database"), shown},
                      {QStringLiteral("devices_added"), copied.devices},
                      {QStringLiteral("shortcuts_added"), copied.shortcuts},
                      {QStringLiteral("records_added"), copied.records},
                      {QStringLiteral("sync_paths_added"), copied.syncPaths}});
    } else if (!ctlQuiet()) {
        ctlOut() << "copied into " << ctlTerminalText(shown) << ": " << copied.devices
                 << " devices, " << copied.shortcuts << " shortcuts, " << copied.records
                 << " journal records, " << copied.syncPaths
                 << " synced paths (what it had already stays as it is)\n";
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
        return migrate(json);
    if (action == QLatin1String("use") && operands.size() == 2 && !json)
        return use(operands.at(1));
    return ctlUsageError(dbCommand);
}

} // namespace
