// velkorctl db: which database keeps the catalogue and the journal, pointing this PC at the
// plant database, and copying this PC's own into it.
#include "CtlArguments.h"
#include "CtlCommand.h"

#include "journal/TransferJournal.h"
#include "library/LibraryDatabase.h"
#include "platform/RegistrySettings.h"
#include "setup/PlantSetup.h"
#include "store/PlantDatabase.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSettings>

// The context of this file's texts in the catalogues.
struct DbCommands
{
    // Gives tr() the context "DbCommands", under which this file's messages are looked up in the
    // translation catalogues.
    Q_DECLARE_TR_FUNCTIONS(DbCommands)
};

namespace {

// Declared ahead so dbCommand below can name it as its run function.
int runDb(const CtlArguments &args);

// Registers the db command; the operand text is only the grammar shown in usage, and runDb itself
// checks the action word and the count of operands.
const CtlCommand dbCommand(
    "db", "status | use URI | use local | migrate | restore", {kCtlJsonOption},
    QT_TRANSLATE_NOOP(
        "CtlHelp",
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
        "catalogue back into a plant database that is new or was replaced"),
    runDb);

// Maps a fault to the stable key written as "fault" in the JSON of db status; a value outside the
// listed cases falls out of the switch and gives an empty string.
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

// Names where the plant database was chosen, for the status line: the variable name as it is, or
// the setting in the user's language.
QString sourceName(const PlantSetup::Choice &source)
{
    return source.fromEnvironment ? QStringLiteral("VELKOR_DATABASE")
                                  : DbCommands::tr("设置“database”");
}

// Prints a db failure on standard error, flushed at once, and returns CtlExit::Failed (exit 1).
int failed(const QString &message)
{
    ctlErr() << "velkorctl: db: " << message << '\n';
    ctlErr().flush();
    return CtlExit::Failed;
}

// Reports the backend found by PlantSetup::status(), as JSON or as lines for people, and turns it
// into the exit status.
int status(bool json)
{
    const PlantSetup::Status found = PlantSetup::status();
    const PlantSetup::Choice &source = found.choice;
    const bool plant = source.plant();
    // In JSON the plant keys split on answers: server_version, schema_version and replaced only
    // when it answered, error and fault only when it did not; the spool counts come either way.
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
            // With the local backend the JSON gives the file behind the application's registry key
            // and the journal's local path instead.
            fields.insert(QStringLiteral("catalogue"),
                          RegistrySettings::openApplicationKey()->fileName());
            fields.insert(QStringLiteral("journal"), TransferJournal::localPath());
        }
        ctlPrintJson(fields);
    } else if (plant) {
        // The URI shown is the redacted form, and it is escaped for the terminal like the server
        // version, the error text and the paths below.
        ctlOut() << DbCommands::tr("数据库：%1（工厂数据库，来自%2）")
                        .arg(ctlTerminalText(PlantDatabase::redacted(source.uri)),
                             sourceName(source))
                 << '\n';
        if (found.answers)
            ctlOut() << DbCommands::tr("服务器：有应答，PostgreSQL %1，数据库结构版本 %2")
                            .arg(ctlTerminalText(found.serverVersion),
                                 QString::number(found.schemaVersion))
                     << '\n';
        else
            ctlOut() << DbCommands::tr("服务器：%1：%2")
                            .arg(PlantDatabase::faultWords(found.fault),
                                 ctlTerminalText(found.error))
                     << '\n';
        if (found.replaced)
            ctlOut() << DbCommands::tr("设备列表：工厂数据库是新的或已被替换；本电脑列出上次读取的"
                                       "副本（velkorctl db restore 把它恢复到工厂数据库）")
                     << '\n';
        ctlOut() << DbCommands::tr("待发送：%1 条传输记录在 %2 中等待")
                        .arg(found.spooled)
                        .arg(ctlTerminalText(TransferJournal::localPath()))
                 << '\n';
        // The counts for another plant database and for refused records are printed only when
        // nonzero; the waiting count always is.
        if (found.spooledForOthers > 0)
            ctlOut() << DbCommands::tr("待发送：%1 条传输记录等待另一个工厂数据库")
                            .arg(found.spooledForOthers)
                     << '\n';
        if (found.refused > 0)
            ctlOut() << DbCommands::tr("待发送：%1 条传输记录被服务器拒绝，已另行保存")
                            .arg(found.refused)
                     << '\n';
    } else {
        ctlOut()
            << DbCommands::tr("数据库：本电脑上的文件") << '\n'
            << DbCommands::tr("设备列表：%1")
                   .arg(ctlTerminalText(RegistrySettings::openApplicationKey()->fileName()))
            << '\n'
            << DbCommands::tr("传输记录：%1").arg(ctlTerminalText(TransferJournal::localPath()))
            << '\n';
    }
    ctlOut().flush();
    // Exit 1 only for a plant database that does not answer or was replaced; a local backend
    // always exits 0. E.g. answers true, replaced false: 0; answers false: 1.
    return plant && (!found.answers || found.replaced) ? CtlExit::Failed : CtlExit::Ok;
}

// Points this PC at the plant database of target, or back at local files when target is "local",
// which reaches PlantSetup::use() as an empty string.
int use(const QString &target)
{
    const bool local = target == QLatin1String("local");
    QString why;
    PlantDatabase::Fault fault = PlantDatabase::Fault::None;
    qint64 stranded = 0;
    // A target that is no URI is a usage error (exit 2); no answer or a refusal gives exit 1 with
    // the redacted target and the fault's words; a kept password or a setting not saved gives exit
    // 1 with PlantSetup's reason.
    switch (PlantSetup::use(local ? QString() : target, &why, &fault, &stranded)) {
    case PlantSetup::Use::Done:
        break;
    case PlantSetup::Use::NotAUri:
        return ctlUsageError(dbCommand, DbCommands::tr("不是连接地址：%1").arg(why));
    case PlantSetup::Use::NoAnswer:
    case PlantSetup::Use::Refused:
        return failed(
            DbCommands::tr("%1 %2：%3")
                .arg(PlantDatabase::redacted(target), PlantDatabase::faultWords(fault), why));
    case PlantSetup::Use::PasswordKept:
    case PlantSetup::Use::NotSaved:
        return failed(why);
    }
    // Records still waiting for the plant database do not make the switch fail: they are only
    // warned about on standard error.
    if (stranded != 0)
        ctlErr() << "velkorctl: db: "
                 << DbCommands::tr(
                        "仍有 %1 条传输记录等待发送到工厂数据库；本电脑再次使用它时会发送")
                        .arg(stranded)
                 << '\n';
    // The setting was written, but while the environment variable is set the message tells the
    // user that it decides instead.
    if (qEnvironmentVariableIsSet("VELKOR_DATABASE"))
        ctlErr() << "velkorctl: db: " << DbCommands::tr("已设置 VELKOR_DATABASE，设置期间以它为准")
                 << '\n';
    // -q drops only the confirming line; the warnings above stay.
    if (!ctlQuiet())
        ctlOut() << (local ? DbCommands::tr("数据库：本电脑上的文件")
                           : DbCommands::tr("数据库：%1")
                                 .arg(ctlTerminalText(PlantDatabase::redacted(target))))
                 << '\n';
    ctlOut().flush();
    ctlErr().flush();
    return CtlExit::Ok;
}

// Runs a copy into the plant database that is set, and prints what it added: copy gives
// it. A restore copies only the catalogue and the shortcuts.
int copyInto(bool json, PlantSetup::Copied (*copy)(const QString &))
{
    // Uses the configured choice rather than a status probe: whether the database answers comes
    // back from the copy itself in copied.ok and copied.error.
    const PlantSetup::Choice source = PlantSetup::configured();
    if (!source.plant())
        return failed(DbCommands::tr("未设置工厂数据库：请运行 velkorctl db use URI，或设置 "
                                     "VELKOR_DATABASE"));
    const QString shown = PlantDatabase::redacted(source.uri);
    const PlantSetup::Copied copied = copy(source.uri);
    if (!copied.ok)
        return failed(shown + QStringLiteral(": ") + copied.error);
    // Restore is told apart by comparing the function pointer, so any other copy function takes
    // the migrate path, with its library schema and its record counts.
    const bool restored = copy == &PlantSetup::restore;
    // The program library's schema too, made by the role that may: a role that may only read
    // and write then finds it there.
    if (!restored) {
        // The program library is opened on the same URI after a migrate only; a failure there
        // exits 1 even though the copy above already happened.
        if (const LibraryError library = LibraryDatabase(source.uri).open(); library.failed())
            return failed(library.text());
    }
    if (json) {
        QJsonObject fields{{QStringLiteral("database"), shown},
                           {QStringLiteral("devices_added"), copied.devices},
                           {QStringLiteral("shortcuts_added"), copied.shortcuts}};
        // records_added and sync_paths_added appear only for a migrate, as a restore copies
        // neither.
        if (!restored) {
            fields.insert(QStringLiteral("records_added"), copied.records);
            fields.insert(QStringLiteral("sync_paths_added"), copied.syncPaths);
        }
        ctlPrintJson(fields);
    } else if (!ctlQuiet()) {
        ctlOut() << (restored ? DbCommands::tr("已从本电脑上次读取的副本恢复到 %1：%2 台设备，%3 "
                                               "个快捷方式（原有内容保持不变）")
                                    .arg(ctlTerminalText(shown), QString::number(copied.devices),
                                         QString::number(copied.shortcuts))
                              : DbCommands::tr("已复制到 %1：%2 台设备，%3 个快捷方式，%4 "
                                               "条传输记录，%5 个同步路径（原有内容保持不变）")
                                    .arg(ctlTerminalText(shown), QString::number(copied.devices),
                                         QString::number(copied.shortcuts),
                                         QString::number(copied.records),
                                         QString::number(copied.syncPaths)))
                 << '\n';
    }
    ctlOut().flush();
    return CtlExit::Ok;
}

// Dispatches on the first operand; each action needs its exact count of operands, so "db status
// extra" or "db use" alone are usage errors (exit 2).
int runDb(const CtlArguments &args)
{
    const QStringList &operands = args.operands;
    const QString action = operands.value(0);
    const bool json = args.isSet("json");
    if (action == QLatin1String("status") && operands.size() == 1)
        return status(json);
    if (action == QLatin1String("migrate") && operands.size() == 1)
        return copyInto(json, &PlantSetup::copyThisPc);
    if (action == QLatin1String("restore") && operands.size() == 1)
        return copyInto(json, &PlantSetup::restore);
    // use prints no JSON, so --json with it is a usage error too.
    if (action == QLatin1String("use") && operands.size() == 2 && !json)
        return use(operands.at(1));
    return ctlUsageError(dbCommand);
}

} // namespace
