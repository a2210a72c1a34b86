// velkorctl db: which database keeps the catalogue and the journal, pointing this PC at the
// plant database, and copying this PC's own into it.
#include "CtlArguments.h"
#include "CtlCommand.h"

#include "catalogue/IniCatalogueStore.h"
#include "catalogue/PlantCatalogueStore.h"
#include "journal/DeviceCopies.h"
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

struct Source
{
    QString uri;
    bool fromEnvironment = false;
};

Source configured()
{
    return {PlantDatabase::configuredUri(), qEnvironmentVariableIsSet("VELKOR_DATABASE")};
}

QString sourceName(const Source &source)
{
    return source.fromEnvironment ? QStringLiteral("VELKOR_DATABASE")
                                  : QStringLiteral("the setting \"database\"");
}

int failed(const QString &message)
{
    ctlErr() << "velkorctl db: " << message << '\n';
    ctlErr().flush();
    return CtlExit::Failed;
}

int status(bool json)
{
    const Source source = configured();
    const bool plant = !source.uri.isEmpty();
    QString version;
    QString why;
    int schema = -1;
    const bool answers = plant && PlantDatabase::describe(source.uri, &version, &schema, &why);
    const qint64 waiting = plant ? TransferJournal::spooled() : 0;
    if (json) {
        QJsonObject fields{
            {QStringLiteral("backend"), plant ? QStringLiteral("plant") : QStringLiteral("local")}};
        if (plant) {
            fields.insert(QStringLiteral("database"), PlantDatabase::redacted(source.uri));
            fields.insert(QStringLiteral("source"), source.fromEnvironment
                                                        ? QStringLiteral("environment")
                                                        : QStringLiteral("setting"));
            fields.insert(QStringLiteral("answers"), answers);
            if (answers) {
                fields.insert(QStringLiteral("server_version"), version);
                fields.insert(QStringLiteral("schema_version"), schema);
            } else {
                fields.insert(QStringLiteral("error"), why);
            }
            fields.insert(QStringLiteral("spooled"), waiting);
        } else {
            fields.insert(QStringLiteral("catalogue"),
                          RegistrySettings::openApplicationKey()->fileName());
            fields.insert(QStringLiteral("journal"), TransferJournal::localPath());
        }
        ctlPrintJson(fields);
    } else if (plant) {
        ctlOut() << "database: " << ctlTerminalText(PlantDatabase::redacted(source.uri))
                 << " (plant database, from " << sourceName(source) << ")\n";
        if (answers)
            ctlOut() << "server: answers, PostgreSQL " << ctlTerminalText(version)
                     << ", schema version " << schema << '\n';
        else
            ctlOut() << "server: does not answer: " << ctlTerminalText(why) << '\n';
        ctlOut() << "spool: " << waiting << " journal records wait in "
                 << ctlTerminalText(TransferJournal::localPath()) << '\n';
    } else {
        ctlOut() << "database: this PC's files\ncatalogue: "
                 << ctlTerminalText(RegistrySettings::openApplicationKey()->fileName())
                 << "\njournal: " << ctlTerminalText(TransferJournal::localPath()) << '\n';
    }
    ctlOut().flush();
    return plant && !answers ? CtlExit::Failed : CtlExit::Ok;
}

int use(const QString &target)
{
    auto settings = RegistrySettings::openApplicationKey();
    if (target == QLatin1String("local")) {
        settings->remove(QStringLiteral("database"));
    } else {
        QString why;
        if (!PlantDatabase::isValid(target, &why))
            return ctlUsageError(dbCommand, QStringLiteral("not a connection URI: ") + why);
        QString version;
        int schema = 0;
        if (!PlantDatabase::describe(target, &version, &schema, &why))
            return failed(PlantDatabase::redacted(target) + QStringLiteral(" does not answer: ") +
                          why);
        settings->setValue(QStringLiteral("database"), target);
    }
    settings->sync();
    if (settings->status() != QSettings::NoError)
        return failed(QStringLiteral("cannot write the setting to ") + settings->fileName());
    if (qEnvironmentVariableIsSet("VELKOR_DATABASE"))
        ctlErr() << "velkorctl db: VELKOR_DATABASE is set and decides while it is\n";
    if (!ctlQuiet())
        ctlOut() << "database: "
                 << (target == QLatin1String("local")
                         ? QStringLiteral("this PC's files")
                         : ctlTerminalText(PlantDatabase::redacted(target)))
                 << '\n';
    ctlOut().flush();
    ctlErr().flush();
    return CtlExit::Ok;
}

int migrate(bool json)
{
    const Source source = configured();
    if (source.uri.isEmpty())
        return failed(QStringLiteral("no plant database is set: run velkorctl db use URI, or "
                                     "set VELKOR_DATABASE"));
    const QString shown = PlantDatabase::redacted(source.uri);
    PlantCatalogueStore catalogue(source.uri);
    IniCatalogueStore local;
    int devices = 0;
    int shortcuts = 0;
    if (!catalogue.adopt(local, &devices, &shortcuts))
        return failed(shown + QStringLiteral(": catalogue not copied: ") + catalogue.errorString());
    TransferJournal plantJournal(source.uri);
    TransferJournal localJournal(TransferJournal::localPath());
    const qint64 spooled = plantJournal.flushSpool();
    const qint64 records = plantJournal.copyFrom(localJournal);
    if (spooled < 0 || records < 0)
        return failed(shown + QStringLiteral(": journal not copied: ") +
                      plantJournal.errorString());
    DeviceCopies plantCopies(source.uri);
    DeviceCopies localCopies(TransferJournal::localPath());
    const qint64 paths = plantCopies.copyFrom(localCopies);
    if (paths < 0)
        return failed(shown + QStringLiteral(": sync state not copied"));
    if (json) {
        ctlPrintJson({{QStringLiteral("database"), shown},
                      {QStringLiteral("devices_added"), devices},
                      {QStringLiteral("shortcuts_added"), shortcuts},
                      {QStringLiteral("records_added"), records + spooled},
                      {QStringLiteral("sync_paths_added"), paths}});
    } else if (!ctlQuiet()) {
        ctlOut() << "copied into " << ctlTerminalText(shown) << ": " << devices << " devices, "
                 << shortcuts << " shortcuts, " << records + spooled << " journal records, "
                 << paths << " synced paths (what it had already stays as it is)\n";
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
