// The plant database on a real PostgreSQL server (scripts/test starts them): two PCs, each
// with a home of its own, share one catalogue and journal; a server stopped while records are
// written and started again loses none and stores none twice; the catalogue falls back to
// its last copy, read-only, and a server re-created empty is not taken for a plant without
// devices; a record the server refuses, or a damaged spool, holds no other record back;
// refusals are told apart from a server out of reach; passwords stay out of what velkorctl
// prints and of the settings; two PCs adding revisions of one program at once to the plant's
// library lose none and number each once, and read each other's bytes.
#include "support/DevSim.h"
#include "support/PlantServer.h"
#include "support/ProgramRun.h"
#include "support/TestSettings.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/PlantCatalogueStore.h"
#include "journal/JournalSpool.h"
#include "journal/TransferJournal.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// One PC: its own home, settings and data folder, and its own host id.
class Pc
{
public:
    Pc(const QString &name, const QString &database) : m_name(name), m_database(database)
    {
        QSettings settings(config() + QStringLiteral("/tarmeld/VelkorBrowser.conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("host_uuid"), name);
    }

    QString config() const { return m_home.filePath(QStringLiteral("config")); }
    QString data() const { return m_home.filePath(QStringLiteral("data")); }
    QString file(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_home.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // extra: "NAME=value" entries on top of the PC's own (a locale).
    ProgramRun ctl(const QStringList &args, const QStringList &extra = QStringList()) const
    {
        ProgramRun::Setup setup;
        setup.environment = environment() + extra;
        return ProgramRun::run(QStringLiteral(VELKOR_CTL_PATH), args, config(), setup);
    }
    QStringList environment() const
    {
        return {QStringLiteral("HOME=") + m_home.path(), QStringLiteral("XDG_DATA_HOME=") + data(),
                QStringLiteral("VELKOR_DATABASE=") + m_database};
    }
    void setDatabase(const QString &database) { m_database = database; }

private:
    QString m_name;
    QString m_database;
    QTemporaryDir m_home;
};

QJsonObject jsonOf(const ProgramRun &run)
{
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

qint64 countOn(const QString &uri, const QString &sql)
{
    QSqlQuery query(PlantDatabase::connection(uri));
    return query.exec(sql) && query.next() ? query.value(0).toLongLong() : -1;
}

// Waits until the server at uri answers (or stops answering).
bool waitForServer(const QString &uri, bool answering)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        QString version;
        QString why;
        int schema = 0;
        if (PlantDatabase::describe(uri, &version, &schema, &why) == answering)
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace

class tst_Plant : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void twoPcsShareCatalogueAndJournal();
    void migrateCopiesOnce();
    void serverStoppedAndRestarted();
    void credentialsAndOptions_data();
    void credentialsAndOptions();
    void serverRecreatedEmpty();
    void refusedRecordAndNulGoOn();
    void damagedSpool_data();
    void damagedSpool();
    void refusedIsNotUnreachable_data();
    void refusedIsNotUnreachable();
    void passwordGoesToPgpass();
    void useLocalNamesWhatWaits();
    void libraryTwoPcsAddAtOnce();
    void libraryOutOfReachRefused();

private:
    // The name of the test's database, and the folder of its server's socket.
    QString databaseName() const
    {
        return m_uri.section(QStringLiteral(":///"), 1).section(QLatin1Char('?'), 0, 0);
    }
    QString socket() const
    {
        return m_uri.section(QStringLiteral("host="), 1).section(QLatin1Char('&'), 0, 0);
    }
    // The role clerk, made afresh with this password.
    bool makeClerk(const QString &password)
    {
        m_shared.adminExec(QStringLiteral("DROP ROLE IF EXISTS clerk"));
        return m_shared.adminExec(
            QStringLiteral("CREATE ROLE clerk LOGIN PASSWORD '%1'").arg(password));
    }

    TestSettings m_settings;
    QTemporaryDir m_home;
    DevSim m_sim;
    PlantServer m_shared;
    QString m_uri;
};

void tst_Plant::initTestCase()
{
    qputenv("HOME", m_home.path().toUtf8());
    for (const char *code : {"PLA", "PLB", "PLC"}) {
        DevSim::Device device;
        device.code = QString::fromLatin1(code);
        device.mode = 1;
        device.address = QStringLiteral("127.0.0.%1").arg(150 + code[2] - 'A');
        m_sim.addDevice(device);
    }
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void tst_Plant::init()
{
    QString why;
    m_uri = m_shared.database(&why);
    QVERIFY2(!m_uri.isEmpty(), qPrintable(why));
}

void tst_Plant::twoPcsShareCatalogueAndJournal()
{
    Pc a(QStringLiteral("PC-A"), m_uri);
    Pc b(QStringLiteral("PC-B"), m_uri);
    QCOMPARE(a.ctl({QStringLiteral("add"), QStringLiteral("--ip"), m_sim.address("PLA")}).exitCode,
             0);
    // What one PC added, the other sees; and both adding one device at once make one entry.
    const ProgramRun seen = b.ctl({QStringLiteral("devices"), QStringLiteral("--json")});
    QCOMPARE(jsonOf(seen).value(QStringLiteral("devices")).toArray().size(), 1);
    QProcess first;
    QProcess second;
    for (auto [process, pc] : {std::pair<QProcess *, Pc *>{&first, &a}, {&second, &b}}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pc->config());
        for (const QString &entry : pc->environment())
            environment.insert(entry.section(QLatin1Char('='), 0, 0),
                               entry.section(QLatin1Char('='), 1));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(VELKOR_CTL_PATH),
                       {QStringLiteral("add"), QStringLiteral("--ip"), m_sim.address("PLB")});
    }
    QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
    QCOMPARE(countOn(m_uri, QStringLiteral("SELECT COUNT(*) FROM devices")), qint64(2));
    qputenv("VELKOR_DATABASE", m_uri.toUtf8());
    QCOMPARE(CUdiskMgr().loadCatalogue().size(), 2);
    qunsetenv("VELKOR_DATABASE");

    // Each PC's uploads go to the one journal, under its own host id.
    QCOMPARE(a.ctl({QStringLiteral("put"), m_sim.address("PLA"),
                    a.file(QStringLiteral("O1000.NC"), "G0 X1\n"), QStringLiteral("/")})
                 .exitCode,
             0);
    QCOMPARE(b.ctl({QStringLiteral("put"), m_sim.address("PLB"),
                    b.file(QStringLiteral("O2000.NC"), "G0 X2\n"), QStringLiteral("/")})
                 .exitCode,
             0);
    const QJsonArray records = jsonOf(a.ctl({QStringLiteral("journal"), QStringLiteral("--json")}))
                                   .value(QStringLiteral("records"))
                                   .toArray();
    QStringList seenRecords;
    for (const QJsonValue &record : records)
        seenRecords.append(record.toObject().value(QStringLiteral("host_id")).toString() +
                           QLatin1Char(' ') +
                           record.toObject().value(QStringLiteral("device_path")).toString());
    QCOMPARE(seenRecords,
             (QStringList{QStringLiteral("PC-A /O1000.NC"), QStringLiteral("PC-B /O2000.NC")}));
    // Where a device copy came from names the PC that sent it by its host name.
    const ProgramRun origin =
        b.ctl({QStringLiteral("origin"), m_sim.address("PLA"), QStringLiteral("/O1000.NC")});
    QCOMPARE(origin.exitCode, 0);
    QVERIFY2(origin.out.contains(QLatin1Char('\t') + QSysInfo::machineHostName() +
                                 QStringLiteral("\tupload\t")),
             qPrintable(origin.out));
    // The sync state went to the server too: the device's content is known to both PCs.
    QCOMPARE(countOn(m_uri, QStringLiteral("SELECT COUNT(*) FROM device_content")), qint64(2));
}

void tst_Plant::migrateCopiesOnce()
{
    // A PC that kept its own files until now.
    Pc c(QStringLiteral("PC-C"), QString());
    QCOMPARE(c.ctl({QStringLiteral("add"), QStringLiteral("--ip"), m_sim.address("PLC")}).exitCode,
             0);
    QCOMPARE(c.ctl({QStringLiteral("put"), m_sim.address("PLC"),
                    c.file(QStringLiteral("O3000.NC"), "G0 X3\n"),
                    c.file(QStringLiteral("O3001.NC"), "G0 X4\n"), QStringLiteral("/")})
                 .exitCode,
             0);
    QVERIFY(QFile::exists(c.data() + QStringLiteral("/tarmeld/VelkorBrowser/journal.sqlite")));
    QCOMPARE(countOn(m_uri, QStringLiteral("SELECT COUNT(*) FROM records")), qint64(0));

    c.setDatabase(m_uri);
    QCOMPARE(c.ctl({QStringLiteral("db"), QStringLiteral("status")}).exitCode, 0);
    const QJsonObject once =
        jsonOf(c.ctl({QStringLiteral("db"), QStringLiteral("migrate"), QStringLiteral("--json")}));
    QCOMPARE(once.value(QStringLiteral("devices_added")).toInt(), 1);
    QCOMPARE(once.value(QStringLiteral("records_added")).toInt(), 2);
    QCOMPARE(once.value(QStringLiteral("sync_paths_added")).toInt(), 2);
    const QJsonObject again =
        jsonOf(c.ctl({QStringLiteral("db"), QStringLiteral("migrate"), QStringLiteral("--json")}));
    QCOMPARE(again.value(QStringLiteral("devices_added")).toInt(), 0);
    QCOMPARE(again.value(QStringLiteral("records_added")).toInt(), 0);
    QCOMPARE(again.value(QStringLiteral("sync_paths_added")).toInt(), 0);

    // Another PC sees what came over.
    Pc a(QStringLiteral("PC-A"), m_uri);
    const QJsonObject devices =
        jsonOf(a.ctl({QStringLiteral("devices"), QStringLiteral("--json")}));
    QCOMPARE(devices.value(QStringLiteral("devices")).toArray().size(), 1);
    QCOMPARE(countOn(m_uri, QStringLiteral("SELECT COUNT(*) FROM records WHERE host_id = 'PC-C'")),
             qint64(2));
}

void tst_Plant::serverStoppedAndRestarted()
{
    PlantServer outage(PlantServer::Server::Outage);
    QVERIFY(PlantServer::control("start")); // should an earlier run have left it stopped
    QVERIFY(waitForServer(outage.adminUri(), true));
    QString why;
    const QString uri = outage.database(&why);
    QVERIFY2(!uri.isEmpty(), qPrintable(why));
    qputenv("VELKOR_DATABASE", uri.toUtf8());
    QVERIFY(CUdiskMgr().addDevice(QString(), QStringLiteral("K7P"), QStringLiteral("A1"), false,
                                  false) == 0);
    QCOMPARE(CUdiskMgr().loadCatalogue().size(), 1); // the copy kept of it

    // A writer goes on while the server stops and starts again.
    constexpr int kRecords = 400;
    std::atomic<int> written{0};
    std::atomic<int> failures{0};
    std::unique_ptr<QThread> writer(QThread::create([&] {
        for (int i = 0; i < kRecords; ++i) {
            JournalRecord record;
            record.action = JournalRecord::Action::Upload;
            record.devicePath = QStringLiteral("/NC/O%1").arg(i);
            if (!TransferJournal(uri).append(record))
                ++failures;
            ++written;
            QThread::msleep(5);
        }
    }));
    writer->start();
    // However this ends, the writer ends first and the server runs again.
    const auto cleanUp = qScopeGuard([&] {
        PlantServer::control("start");
        writer->wait();
        qunsetenv("VELKOR_DATABASE");
    });
    QTRY_VERIFY_WITH_TIMEOUT(written.load() >= 50, 30000);
    QVERIFY(PlantServer::control("stop"));
    QVERIFY(waitForServer(uri, false));

    // Meanwhile the catalogue is the last copy read, and read-only.
    CUdiskMgr catalogue;
    QCOMPARE(catalogue.loadCatalogue().size(), 1);
    QVERIFY(catalogue.isReadOnly());
    QCOMPARE(
        catalogue.addDevice(QString(), QStringLiteral("K8P"), QStringLiteral("A1"), false, false),
        CUdiskMgr::WriteFailed);
    const int beforeRestart = written.load();
    QTRY_VERIFY_WITH_TIMEOUT(written.load() >= beforeRestart + 50, 30000);
    QVERIFY(TransferJournal::spooled() > 0);
    // A format begun and ended meanwhile: both wait, and make one record.
    JournalRecord format;
    format.action = JournalRecord::Action::Format;
    format.devicePath = QStringLiteral("/");
    format.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    format.resultCode = JournalRecord::kBegunCode;
    QVERIFY(TransferJournal(uri).append(format));
    format.resultCode = 0;
    format.durationMs = 4200;
    QVERIFY(TransferJournal(uri).append(format));

    QVERIFY(PlantServer::control("start"));
    QVERIFY(waitForServer(uri, true));
    QVERIFY(writer->wait(120000));
    QCOMPARE(failures.load(), 0);
    // Whatever still waits goes with the next flush; then every record is there once.
    TransferJournal journal(uri);
    QVERIFY(journal.flushSpool() >= 0);
    QCOMPARE(TransferJournal::spooled(), qint64(0));
    QCOMPARE(countOn(uri, QStringLiteral("SELECT COUNT(*) FROM records")), qint64(kRecords + 1));
    QCOMPARE(countOn(uri, QStringLiteral("SELECT COUNT(DISTINCT device_path) FROM records")),
             qint64(kRecords + 1));
    QCOMPARE(countOn(uri, QStringLiteral("SELECT duration_ms FROM records WHERE result_code = 0 "
                                         "AND record_uid = '%1'")
                              .arg(format.uid)),
             qint64(4200));
    QCOMPARE(catalogue.loadCatalogue().size(), 1);
    QVERIFY(!catalogue.isReadOnly());
}

void tst_Plant::credentialsAndOptions_data()
{
    QTest::addColumn<QString>("user"); // in the URI: "clerk" or "clerk:PASSWORD"
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("pgpass");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("told"); // part of what status prints

    const QByteArray pgpass = "*:*:*:clerk:Sh0p;fl00r\n";
    QTest::newRow("password in the URI") << "clerk:Sh0p%3Bfl00r"
                                         << "" << QByteArray() << 0 << "有应答";
    QTest::newRow("password from ~/.pgpass") << "clerk"
                                             << "" << pgpass << 0 << "有应答";
    QTest::newRow("wrong password") << "clerk:Sh0p%3Bfl00X"
                                    << "" << QByteArray() << 1 << "password authentication failed";
    QTest::newRow("TLS options pass through") << "clerk"
                                              << "&sslmode=verify-full" << pgpass << 0 << "有应答";
    QTest::newRow("a wrong TLS option reaches libpq")
        << "clerk"
        << "&sslmode=sometimes" << pgpass << 1 << "sslmode";
}

void tst_Plant::credentialsAndOptions()
{
    QFETCH(QString, user);
    QFETCH(QString, query);
    QFETCH(QByteArray, pgpass);
    QFETCH(int, status);
    QFETCH(QString, told);
    const QString name = databaseName();
    QVERIFY(makeClerk(QStringLiteral("Sh0p;fl00r")));
    QVERIFY(m_shared.adminExec(QStringLiteral("ALTER DATABASE %1 OWNER TO clerk").arg(name)));
    const QString uri =
        QStringLiteral("postgresql://%1@/%2?host=%3%4").arg(user, name, socket(), query);

    Pc pc(QStringLiteral("PC-D"), uri);
    if (!pgpass.isEmpty()) {
        const QString file = pc.file(QStringLiteral(".pgpass"), pgpass);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
    const ProgramRun run = pc.ctl({QStringLiteral("db"), QStringLiteral("status")});
    QCOMPARE(run.exitCode, status);
    QVERIFY2(run.out.contains(told), qPrintable(run.out + run.err));
    // No password in what it prints, right or wrong.
    QVERIFY(!(run.out + run.err).contains(QStringLiteral("Sh0p")));
    QVERIFY(!(run.out + run.err).contains(QStringLiteral("fl00")));
}

void tst_Plant::serverRecreatedEmpty()
{
    Pc a(QStringLiteral("PC-A"), m_uri);
    QCOMPARE(a.ctl({QStringLiteral("add"), QStringLiteral("--ip"), m_sim.address("PLA")}).exitCode,
             0);
    // Both PCs keep a copy of the catalogue.
    Pc b(QStringLiteral("PC-B"), m_uri);
    QCOMPARE(a.ctl({QStringLiteral("devices")}).exitCode, 0);
    QCOMPARE(b.ctl({QStringLiteral("devices")}).exitCode, 0);
    // This process writes before and after, on the connection it keeps.
    JournalRecord record;
    record.action = JournalRecord::Action::Upload;
    record.devicePath = QStringLiteral("/NC/BEFORE");
    QVERIFY(TransferJournal(m_uri).append(record));

    const QString name = databaseName();
    QVERIFY(m_shared.adminExec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name)));
    QVERIFY(m_shared.adminExec(QStringLiteral("CREATE DATABASE %1").arg(name)));

    // The last copy is listed, and said to be that; nothing is taken for "no devices".
    const ProgramRun listed = a.ctl({QStringLiteral("devices"), QStringLiteral("--json")});
    QCOMPARE(listed.exitCode, 0);
    QCOMPARE(jsonOf(listed).value(QStringLiteral("devices")).toArray().size(), 1);
    QVERIFY2(listed.err.contains(QStringLiteral("工厂数据库是新的或已被替换")),
             qPrintable(listed.err));
    const ProgramRun status = a.ctl({QStringLiteral("db"), QStringLiteral("status")});
    QCOMPARE(status.exitCode, 1);
    QVERIFY2(status.out.contains(QStringLiteral("db restore")), qPrintable(status.out));
    // Meanwhile the catalogue is read-only, and an add says why.
    const ProgramRun add =
        a.ctl({QStringLiteral("add"), QStringLiteral("--ip"), m_sim.address("PLB")});
    QVERIFY(add.exitCode != 0);
    QVERIFY2(add.err.contains(QStringLiteral("read-only")) ||
                 add.err.contains(QStringLiteral("只读")),
             qPrintable(add.err));

    // A long-running writer makes the schema again and goes on.
    record.devicePath = QStringLiteral("/NC/AFTER");
    QVERIFY(TransferJournal(m_uri).append(record));
    QCOMPARE(countOn(m_uri, QStringLiteral("SELECT COUNT(*) FROM records")), qint64(1));
    QCOMPARE(TransferJournal::spooled(), qint64(0));

    // Restored from one PC's last copy, the plant has its device again, for every PC.
    QCOMPARE(a.ctl({QStringLiteral("db"), QStringLiteral("restore")}).exitCode, 0);
    const ProgramRun seen = b.ctl({QStringLiteral("devices"), QStringLiteral("--json")});
    QCOMPARE(jsonOf(seen).value(QStringLiteral("devices")).toArray().size(), 1);
    QVERIFY2(seen.err.isEmpty(), qPrintable(seen.err));
    QCOMPARE(a.ctl({QStringLiteral("db"), QStringLiteral("status")}).exitCode, 0);
}

void tst_Plant::refusedRecordAndNulGoOn()
{
    QTemporaryDir folder;
    TransferJournal::setDefaultPath(folder.filePath(QStringLiteral("journal.sqlite")));
    const auto restorePath = qScopeGuard([] { TransferJournal::setDefaultPath(QString()); });
    QVERIFY(PlantDatabase::migrateSchema(m_uri, nullptr));
    // The plant's own rule, which one record breaks.
    QSqlQuery rule(PlantDatabase::connection(m_uri));
    QVERIFY(rule.exec(QStringLiteral(
        "ALTER TABLE records ADD CONSTRAINT no_refused CHECK (device_path <> '/NC/REFUSED')")));

    const auto recordOf = [](const QString &path, const QString &code) {
        JournalSpool::Entry entry;
        entry.uid = QUuid::createUuid().toString();
        entry.record.action = JournalRecord::Action::Upload;
        entry.record.time = QDateTime::currentDateTimeUtc();
        entry.record.devicePath = path;
        entry.record.deviceCode = code;
        return entry;
    };
    // Waiting in the spool, in this order: a NUL, a refused record, a good one.
    const QString nul = QStringLiteral("K7") + QChar(0) + QStringLiteral("P");
    QVERIFY(JournalSpool(TransferJournal::localPath(), PlantDatabase::redacted(m_uri))
                .keep({recordOf(QStringLiteral("/NC/NUL"), nul),
                       recordOf(QStringLiteral("/NC/REFUSED"), QStringLiteral("K7P")),
                       recordOf(QStringLiteral("/NC/GOOD1"), QStringLiteral("K7P"))}));
    // The records for another server stay for it.
    QVERIFY(JournalSpool(TransferJournal::localPath(), QStringLiteral("postgresql:///elsewhere"))
                .keep({recordOf(QStringLiteral("/NC/ELSEWHERE"), QStringLiteral("K7P"))}));

    TransferJournal journal(m_uri);
    QCOMPARE(journal.flushSpool(), 3);
    JournalRecord good;
    good.action = JournalRecord::Action::Upload;
    good.devicePath = QStringLiteral("/NC/GOOD2");
    QVERIFY(journal.append(good));
    JournalRecord refused = good;
    refused.devicePath = QStringLiteral("/NC/REFUSED");
    QVERIFY(journal.append(refused));

    QCOMPARE(countOn(m_uri, QStringLiteral("SELECT COUNT(*) FROM records WHERE device_path IN "
                                           "('/NC/NUL', '/NC/GOOD1', '/NC/GOOD2')")),
             qint64(3));
    QCOMPARE(countOn(m_uri, QStringLiteral("SELECT COUNT(*) FROM records WHERE device_code = "
                                           "'K7' || chr(9216) || 'P'")),
             qint64(1));
    JournalSpool spool(TransferJournal::localPath(), PlantDatabase::redacted(m_uri));
    QCOMPARE(spool.count(), qint64(0));
    QCOMPARE(spool.refused(), qint64(2));
    QCOMPARE(spool.countForOthers(), qint64(1));
}

void tst_Plant::damagedSpool_data()
{
    QTest::addColumn<bool>("truncated"); // else overwritten
    QTest::newRow("overwritten") << false;
    QTest::newRow("truncated") << true;
}

void tst_Plant::damagedSpool()
{
    QFETCH(bool, truncated);
    Pc pc(QStringLiteral("PC-G"), m_uri);
    const QString folder = pc.data() + QStringLiteral("/tarmeld/VelkorBrowser");
    const QString path = folder + QStringLiteral("/journal.sqlite");
    QVERIFY(QDir().mkpath(folder));
    if (truncated) {
        QVector<JournalSpool::Entry> entries;
        for (int i = 0; i < 400; ++i) {
            JournalSpool::Entry entry;
            entry.uid = QUuid::createUuid().toString();
            entry.record.action = JournalRecord::Action::Upload;
            entry.record.time = QDateTime::currentDateTimeUtc();
            entry.record.devicePath = QStringLiteral("/NC/OLD%1").arg(i);
            entry.record.resultText = QString(200, QLatin1Char('x'));
            entries.append(entry);
        }
        QVERIFY(JournalSpool(path, PlantDatabase::redacted(m_uri)).keep(entries));
        QFile file(path);
        QVERIFY(file.resize(file.size() / 3));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64 * 1024, '\x5a'));
    }

    // The new record goes straight to the server; the damaged file is kept aside and told.
    const ProgramRun put =
        pc.ctl({QStringLiteral("put"), m_sim.address("PLA"),
                pc.file(QStringLiteral("O5000.NC"), "G0 X5\n"), QStringLiteral("/")});
    QCOMPARE(put.exitCode, 0);
    QVERIFY2(put.err.contains(QStringLiteral("kept aside")), qPrintable(put.err));
    QCOMPARE(countOn(m_uri, QStringLiteral("SELECT COUNT(*) FROM records WHERE device_path = "
                                           "'/O5000.NC' AND host_id = 'PC-G'")),
             qint64(1));
    QCOMPARE(QDir(folder)
                 .entryList({QStringLiteral("journal.sqlite.damaged-*")}, QDir::Files)
                 .filter(QRegularExpression(QStringLiteral("-\\d+$")))
                 .size(),
             1);
    const ProgramRun status = pc.ctl({QStringLiteral("db"), QStringLiteral("status")});
    QCOMPARE(status.exitCode, 0);
    QVERIFY2(status.out.contains(QStringLiteral("待发送：0 ")), qPrintable(status.out));
}

void tst_Plant::refusedIsNotUnreachable_data()
{
    QTest::addColumn<QString>("grants"); // to the role clerk, on the tables of the database
    QTest::addColumn<bool>("schemaMade");
    QTest::addColumn<QString>("afterwards"); // a statement of the superuser
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("locale"); // empty: the suite's own

    const QString readWrite =
        QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO "
                       "clerk; GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO clerk");
    const QString suite;
    const QString english = QStringLiteral("C.UTF-8");
    QTest::newRow("reads and writes, creates nothing")
        << readWrite << true << "" << 0 << "服务器：有应答" << suite;
    QTest::newRow("reads only")
        << "GRANT SELECT ON ALL TABLES IN SCHEMA public TO clerk" << true << "" << 1
        << "服务器：拒绝了：这个角色无权这样做：这个角色可以读取工厂数据库，但不能写入" << suite;
    QTest::newRow("no schema, may not make it")
        << "" << false << "" << 1 << "这个角色无权创建它" << suite;
    QTest::newRow("a newer schema")
        << readWrite << true << "UPDATE velkor_schema SET version = 99" << 1
        << "服务器：数据库结构比本程序的新：工厂数据库的结构版本是 99，比本程序的" << suite;
    QTest::newRow("no such role") << "DROP ROLE clerk" << true << "" << 1 << "服务器：拒绝了登录："
                                  << suite;
    QTest::newRow("reads only, in English")
        << "GRANT SELECT ON ALL TABLES IN SCHEMA public TO clerk" << true << "" << 1
        << "refused: this role may not do it: this role may read the plant database but not "
           "write it"
        << english;
    QTest::newRow("no such role, in English")
        << "DROP ROLE clerk" << true << "" << 1 << "refused the sign-in: " << english;
}

void tst_Plant::refusedIsNotUnreachable()
{
    QFETCH(QString, grants);
    QFETCH(bool, schemaMade);
    QFETCH(QString, afterwards);
    QFETCH(int, status);
    QFETCH(QString, told);
    QFETCH(QString, locale);
    const QString name = databaseName();
    QVERIFY(makeClerk(QStringLiteral("Sh0p")));
    if (schemaMade)
        QVERIFY(PlantDatabase::migrateSchema(m_uri, nullptr));
    // Only a row that has the schema connects here: a connection of the superuser makes it.
    for (const QString &statement :
         (grants + QLatin1Char(';') + afterwards).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QSqlQuery query(PlantDatabase::connection(m_uri));
        QVERIFY2(query.exec(statement), qPrintable(statement));
    }
    Pc pc(QStringLiteral("PC-E"),
          QStringLiteral("postgresql://clerk@/%1?host=%2").arg(name, socket()));
    QFile::setPermissions(pc.file(QStringLiteral(".pgpass"), "*:*:*:clerk:Sh0p\n"),
                          QFile::ReadOwner | QFile::WriteOwner);
    const ProgramRun run = pc.ctl({QStringLiteral("db"), QStringLiteral("status")},
                                  locale.isEmpty() ? QStringList()
                                                   : QStringList{QStringLiteral("LC_ALL=") + locale,
                                                                 QStringLiteral("LANGUAGE=")});
    QCOMPARE(run.exitCode, status);
    QVERIFY2(run.out.contains(told), qPrintable(run.out + run.err));
    // Refused is never worded as out of reach, in either language.
    for (const char *unreachable : {"没有回应", "does not answer"})
        QVERIFY2(!run.out.contains(QString::fromUtf8(unreachable)), qPrintable(run.out));
}

void tst_Plant::passwordGoesToPgpass()
{
    const QString name = databaseName();
    QVERIFY(makeClerk(QStringLiteral("Sh0p;fl00r")));
    QVERIFY(m_shared.adminExec(QStringLiteral("ALTER DATABASE %1 OWNER TO clerk").arg(name)));
    Pc pc(QStringLiteral("PC-F"), QString());
    const ProgramRun used =
        pc.ctl({QStringLiteral("db"), QStringLiteral("use"),
                QStringLiteral("postgresql://clerk:Sh0p%3Bfl00r@/%1?host=%2").arg(name, socket())});
    QCOMPARE(used.exitCode, 0);

    const QString settings = pc.config() + QStringLiteral("/tarmeld/VelkorBrowser.conf");
    const QString pgpass = QFileInfo(pc.config()).path() + QStringLiteral("/.pgpass");
    for (const QString &file : {settings, pgpass})
        QCOMPARE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    QFile kept(settings);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray stored = kept.readAll();
    QVERIFY2(stored.contains("clerk@") && !stored.contains("Sh0p"), stored.constData());
    QFile passwords(pgpass);
    QVERIFY(passwords.open(QIODevice::ReadOnly));
    QVERIFY(passwords.readAll().contains(":clerk:Sh0p;fl00r"));
    // The stored URI signs in with the password from there.
    const ProgramRun status = pc.ctl({QStringLiteral("db"), QStringLiteral("status")});
    QCOMPARE(status.exitCode, 0);
    QVERIFY2(status.out.contains(QStringLiteral("有应答")), qPrintable(status.out + status.err));
}

void tst_Plant::useLocalNamesWhatWaits()
{
    // A PC set to a server that is away, with a record waiting for it.
    const QString away = QStringLiteral("postgresql:///velkor?host=/nonexistent");
    Pc pc(QStringLiteral("PC-H"), QString());
    QSettings(pc.config() + QStringLiteral("/tarmeld/VelkorBrowser.conf"), QSettings::IniFormat)
        .setValue(QStringLiteral("database"), away);
    JournalSpool::Entry entry;
    entry.uid = QUuid::createUuid().toString();
    entry.record.action = JournalRecord::Action::Upload;
    entry.record.time = QDateTime::currentDateTimeUtc();
    entry.record.devicePath = QStringLiteral("/NC/WAITING");
    QVERIFY(JournalSpool(pc.data() + QStringLiteral("/tarmeld/VelkorBrowser/journal.sqlite"),
                         PlantDatabase::redacted(away))
                .keep({entry}));

    const ProgramRun local =
        pc.ctl({QStringLiteral("db"), QStringLiteral("use"), QStringLiteral("local")});
    QCOMPARE(local.exitCode, 0);
    QVERIFY2(local.err.contains(QStringLiteral("仍有 1 条传输记录等待")), qPrintable(local.err));
}

void tst_Plant::libraryTwoPcsAddAtOnce()
{
    constexpr int kEach = 12;
    Pc a(QStringLiteral("PC-A"), m_uri);
    Pc b(QStringLiteral("PC-B"), m_uri);
    // Each PC's files are all called O7000, one folder each, with bytes of their own.
    QStringList files[2];
    QSet<QString> lines;
    for (int pc = 0; pc < 2; ++pc) {
        for (int i = 0; i < kEach; ++i) {
            const QString line = QStringLiteral("(PC %1 EDIT %2)").arg(pc).arg(i);
            lines.insert(line);
            const Pc &owner = pc == 0 ? a : b;
            QVERIFY(QDir().mkpath(owner.data() + QStringLiteral("/in%1").arg(i)));
            files[pc] << owner.file(QStringLiteral("data/in%1/O7000").arg(i),
                                    QStringLiteral("O7000\n%1\nM30\n").arg(line).toUtf8());
        }
    }
    QProcess processes[2];
    for (int pc = 0; pc < 2; ++pc) {
        const Pc &owner = pc == 0 ? a : b;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), owner.config());
        for (const QString &entry : owner.environment())
            environment.insert(entry.section(QLatin1Char('='), 0, 0),
                               entry.section(QLatin1Char('='), 1));
        processes[pc].setProcessEnvironment(environment);
        processes[pc].start(QStringLiteral(VELKOR_CTL_PATH),
                            QStringList{QStringLiteral("library"), QStringLiteral("add")} +
                                files[pc]);
    }
    // The numbers each PC was given, from its "NAME rN SHA256-PREFIX" lines.
    QSet<int> given[2];
    for (int pc = 0; pc < 2; ++pc) {
        QVERIFY(processes[pc].waitForFinished(120000));
        QCOMPARE(processes[pc].exitCode(), 0);
        const QStringList out = QString::fromUtf8(processes[pc].readAllStandardOutput())
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(out.size(), kEach);
        for (const QString &line : out)
            given[pc].insert(line.section(QLatin1Char(' '), 1, 1).mid(1).toInt());
        QCOMPARE(given[pc].size(), kEach);
    }
    QVERIFY(!given[0].intersects(given[1]));

    // Both PCs see r1..rN, every edit once.
    for (const Pc *pc : {&a, &b}) {
        const QJsonArray revisions =
            jsonOf(pc->ctl({QStringLiteral("library"), QStringLiteral("log"),
                            QStringLiteral("O7000"), QStringLiteral("--json")}))
                .value(QStringLiteral("revisions"))
                .toArray();
        QCOMPARE(revisions.size(), 2 * kEach);
        QSet<int> numbers;
        QSet<QString> hashes;
        for (const QJsonValue &revision : revisions) {
            numbers.insert(revision.toObject().value(QStringLiteral("revision")).toInt());
            hashes.insert(revision.toObject().value(QStringLiteral("sha256")).toString());
        }
        QCOMPARE(numbers.size(), 2 * kEach);
        QCOMPARE(*std::min_element(numbers.begin(), numbers.end()), 1);
        QCOMPARE(*std::max_element(numbers.begin(), numbers.end()), 2 * kEach);
        QCOMPARE(hashes.size(), 2 * kEach);
    }
    // Each PC reads the bytes the other added: a diff between a revision of each.
    const QString ofA = QStringLiteral("r%1").arg(*given[0].begin());
    const QString ofB = QStringLiteral("r%1").arg(*given[1].begin());
    for (const Pc *pc : {&a, &b}) {
        const ProgramRun diff = pc->ctl(
            {QStringLiteral("library"), QStringLiteral("diff"), QStringLiteral("O7000"), ofA, ofB});
        QCOMPARE(diff.exitCode, 1);
        QVERIFY2(diff.out.contains(QStringLiteral("-(PC 0 EDIT")) &&
                     diff.out.contains(QStringLiteral("+(PC 1 EDIT")),
                 qPrintable(diff.out + diff.err));
    }
    // The library's tables keep to a schema of their own beside the plant's.
    QCOMPARE(countOn(m_uri, QStringLiteral("SELECT COUNT(*) FROM velkor_library.revisions")),
             qint64(2 * kEach));
    QCOMPARE(countOn(m_uri, QStringLiteral("SELECT COUNT(*) FROM velkor_library.contents")),
             qint64(2 * kEach));
}

// A plant database out of reach: every library command says so at once, and no library of
// the PC's own is made that would fork the plant's.
void tst_Plant::libraryOutOfReachRefused()
{
    QTemporaryDir nowhere;
    Pc c(QStringLiteral("PC-C"),
         QStringLiteral("postgresql:///velkor?host=%1/none&user=velkor").arg(nowhere.path()));
    const QString program = c.file(QStringLiteral("O7100"), "O7100\nM30\n");
    const QList<QStringList> commands = {
        {QStringLiteral("library"), QStringLiteral("add"), program},
        {QStringLiteral("library"), QStringLiteral("log"), QStringLiteral("O7100")},
        {QStringLiteral("library"), QStringLiteral("approve"), QStringLiteral("O7100"),
         QStringLiteral("r1"), QStringLiteral("PLA")},
    };
    for (const QStringList &command : commands) {
        const ProgramRun run = c.ctl(command);
        QVERIFY2(run.exitCode != 0 && run.exitCode != -1, qPrintable(command.join(' ')));
        QVERIFY2(run.err.contains(QStringLiteral("程序库在工厂数据库")), qPrintable(run.err));
    }
    QDirIterator found(c.data(), {QStringLiteral("library.sqlite")}, QDir::Files,
                       QDirIterator::Subdirectories);
    QVERIFY(!found.hasNext());
}

QTEST_GUILESS_MAIN(tst_Plant)
#include "tst_plant.moc"
