// The plant database on a real PostgreSQL server (scripts/test starts them): two PCs, each
// with a home of its own, share one catalogue and journal; a server stopped while records are
// written and started again loses none and stores none twice; the catalogue falls back to
// its last copy, read-only; passwords stay out of what velkorctl prints.
#include "support/DevSim.h"
#include "support/PlantServer.h"
#include "support/ProgramRun.h"
#include "support/TestSettings.h"

#include "catalogue/CUdiskMgr.h"
#include "journal/TransferJournal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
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

    ProgramRun ctl(const QStringList &args) const
    {
        ProgramRun::Setup setup;
        setup.environment = environment();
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

private:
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

    QVERIFY(PlantServer::control("start"));
    QVERIFY(waitForServer(uri, true));
    QVERIFY(writer->wait(120000));
    QCOMPARE(failures.load(), 0);
    // Whatever still waits goes with the next flush; then every record is there once.
    TransferJournal journal(uri);
    QVERIFY(journal.flushSpool() >= 0);
    QCOMPARE(TransferJournal::spooled(), qint64(0));
    QCOMPARE(countOn(uri, QStringLiteral("SELECT COUNT(*) FROM records")), qint64(kRecords));
    QCOMPARE(countOn(uri, QStringLiteral("SELECT COUNT(DISTINCT device_path) FROM records")),
             qint64(kRecords));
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
                                         << "" << QByteArray() << 0 << "answers";
    QTest::newRow("password from ~/.pgpass") << "clerk"
                                             << "" << pgpass << 0 << "answers";
    QTest::newRow("wrong password") << "clerk:Sh0p%3Bfl00X"
                                    << "" << QByteArray() << 1 << "password authentication failed";
    QTest::newRow("TLS options pass through") << "clerk"
                                              << "&sslmode=verify-full" << pgpass << 0 << "answers";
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
    const QString name = m_uri.section(QStringLiteral(":///"), 1).section(QLatin1Char('?'), 0, 0);
    m_shared.adminExec(QStringLiteral("DROP ROLE IF EXISTS clerk"));
    QVERIFY(m_shared.adminExec(QStringLiteral("CREATE ROLE clerk LOGIN PASSWORD 'Sh0p;fl00r'")));
    QVERIFY(m_shared.adminExec(QStringLiteral("ALTER DATABASE %1 OWNER TO clerk").arg(name)));
    const QString socket =
        m_uri.section(QStringLiteral("host="), 1).section(QLatin1Char('&'), 0, 0);
    const QString uri =
        QStringLiteral("postgresql://%1@/%2?host=%3%4").arg(user, name, socket, query);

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

QTEST_GUILESS_MAIN(tst_Plant)
#include "tst_plant.moc"
