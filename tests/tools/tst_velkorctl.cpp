// velkorctl as a script uses it: devices by name or U-code, --json documents, help and
// --version of the three programs. U-codes J2C and J3C and the 127.0.71.x addresses are
// this test's own.
#include "catalogue/CUdiskMgr.h"
#include "support/DevSim.h"
#include "support/ProgramRun.h"
#include "support/TestSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

const QString kRouterCode = QStringLiteral("J2C"); // address from the router
const QString kFixedCode = QStringLiteral("J3C");
const QString kFixedIp = QStringLiteral("127.0.71.3");

} // namespace

class tst_velkorctl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void version_data();
    void version();
    void help_data();
    void help();
    void takesDevice_data();
    void takesDevice();
    void resolve_data();
    void resolve();
    void json_data();
    void json();
    void jsonFailure();

private:
    ProgramRun run(const QString &program, const QStringList &args);
    ProgramRun ctl(const QStringList &args) { return run(QStringLiteral(VELKOR_CTL_PATH), args); }

    TestSettings m_settings;
    DevSim m_sim;
};

void tst_velkorctl::initTestCase()
{
    DevSim::Device router{kRouterCode, QStringLiteral("A1"), 2, QStringLiteral("127.0.71.2"), {}};
    DevSim::Device fixed{kFixedCode, QStringLiteral("A6"), 1, kFixedIp, {}};
    fixed.populate = true;
    m_sim.addDevice(router);
    m_sim.addDevice(fixed);
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

// The catalogue: "Press 1" (fixed IP) and "Press 12" (router mode).
void tst_velkorctl::init()
{
    m_settings.clear();
    CUdiskMgr manager;
    QCOMPARE(manager.addDevice(kFixedIp, kFixedCode, QStringLiteral("A6"), true, false), 0);
    QCOMPARE(manager.addDevice(QString(), kRouterCode, QStringLiteral("A1"), false, false), 0);
    for (const UdiskDevDef &device : manager.loadCatalogue()) {
        const bool fixed = device.udiskUid == kFixedCode;
        QVERIFY(manager.setDeviceName(device.uid, fixed ? QStringLiteral("Press 1")
                                                        : QStringLiteral("Press 12")));
    }
}

ProgramRun tst_velkorctl::run(const QString &program, const QStringList &args)
{
    return ProgramRun::run(program, args, m_settings.path());
}

void tst_velkorctl::version_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::newRow("velkorctl") << VELKOR_CTL_PATH << "velkorctl";
    QTest::newRow("velkor-devsim") << VELKOR_DEVSIM_PATH << "velkor-devsim";
    QTest::newRow("velkor-nav, no display needed") << VELKOR_NAV_PATH << "velkor-nav";
}

void tst_velkorctl::version()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    const ProgramRun result = run(program, {QStringLiteral("--version")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, name + QStringLiteral(" " VELKOR_VERSION "\n"));
}

void tst_velkorctl::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("start"); // of the output that carries the help

    QTest::newRow("help ls") << QStringList{"help", "ls"} << 0 << "usage: velkorctl ls DEVICE PATH";
    QTest::newRow("ls --help") << QStringList{"ls", "--help"} << 0 << "usage: velkorctl ls DEVICE";
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << "usage: velkorctl [-v|--verbose] COMMAND";
    QTest::newRow("help alone") << QStringList{"help"} << 0
                                << "usage: velkorctl [-v|--verbose] COMMAND";
    QTest::newRow("help of no command")
        << QStringList{"help", "lsx"} << 2 << "velkorctl: unknown command 'lsx'\n";
    QTest::newRow("usage error") << QStringList{"ls"} << 2 << "velkorctl ls: wrong number";
}

void tst_velkorctl::help()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, start);
    const ProgramRun result = ctl(args);
    QCOMPARE(result.exitCode, exitCode);
    const QString text = exitCode == 0 ? result.out : result.err;
    QVERIFY2(text.startsWith(start), qPrintable(text));
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    QVERIFY(!text.endsWith(QLatin1String("\n\n")));
}

// Every command that talks to one device resolves names and U-codes: its usage starts with
// DEVICE, which is what main() looks for.
void tst_velkorctl::takesDevice_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"ls", "rm", "mv", "mkdir", "touch", "mode", "replug", "info", "ver",
                                "format", "update", "get", "put", "diff", "probe"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void tst_velkorctl::takesDevice()
{
    QFETCH(QString, command);
    const ProgramRun result = ctl({QStringLiteral("help"), command});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(QStringLiteral("usage: velkorctl %1 DEVICE ").arg(command)),
             qPrintable(result.out));
}

void tst_velkorctl::resolve_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("text"); // in standard output, or in standard error on failure

    QTest::newRow("exact name") << "Press 1" << 0 << "ucode: J3C\n";
    QTest::newRow("unique prefix, router mode, found by broadcast")
        << "press 12" << 0 << "ucode: J2C\n";
    QTest::newRow("fixed-IP U-code") << "j3c" << 0 << "ucode: J3C\n";
    QTest::newRow("router-mode U-code") << "J2C" << 0 << "ucode: J2C\n";
    QTest::newRow("address") << kFixedIp << 0 << "ucode: J3C\n";
    QTest::newRow("ambiguous prefix")
        << "Press" << 2
        << "velkorctl ver: ambiguous device: Press\nit could be:\n  Press "
           "1[127.0.71.3:J3C]\n  Press 12[J2C]\n";
    QTest::newRow("unknown") << "Drill" << 2 << "velkorctl ver: unknown device: Drill\n";
}

void tst_velkorctl::resolve()
{
    QFETCH(QString, device);
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    const ProgramRun result = ctl({QStringLiteral("ver"), device});
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2((exitCode == 0 ? result.out : result.err).contains(text),
             qPrintable(result.out + result.err));
    if (exitCode != 0)
        QVERIFY(result.out.isEmpty());
}

void tst_velkorctl::json_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("keys"); // of the object, or of the array's first element
    QTest::addColumn<QString>("key");      // one key and the value it must have
    QTest::addColumn<QJsonValue>("value");

    const QStringList identity{"ip", "ucode", "typeCode", "netMode"};
    const QStringList device{"name", "ucode", "fixedIp", "ip", "type", "typeName", "state"};
    QTest::newRow("ls") << QStringList{"ls", "Press 1", "/", "--json"}
                        << QStringList{"name", "dir", "size", "mtime"} << "" << QJsonValue();
    QTest::newRow("devices") << QStringList{"devices", "--json"} << device << "name"
                             << QJsonValue("Press 1");
    QTest::newRow("devices --probe")
        << QStringList{"devices", "--json", "--probe"} << device << "state" << QJsonValue("online");
    QTest::newRow("info") << QStringList{"info", "J3C", "--json"}
                          << QStringList{"ip",     "wifi",   "extra", "totalMb",
                                         "usedMb", "freeMb", "signal"}
                          << "ip" << QJsonValue(kFixedIp);
    QTest::newRow("ver") << QStringList{"ver", "--json", "J3C"}
                         << QStringList{"hardware", "software", "ucode", "typeCode", "remark"}
                         << "ucode" << QJsonValue("J3C");
    QTest::newRow("find") << QStringList{"find", "j2c", "--json"} << identity << "netMode"
                          << QJsonValue(2);
    QTest::newRow("probe, device after a valued option")
        << QStringList{"probe", "--timeout", "4000", "Press 1", "--json"} << identity << "ucode"
        << QJsonValue("J3C");
    QTest::newRow("journal") << QStringList{"journal", "--json"}
                             << QStringList{"time",   "device_code", "device_address",
                                            "action", "device_path", "result_code"}
                             << "action" << QJsonValue("new-folder");
}

void tst_velkorctl::json()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, keys);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    if (args.first() == QLatin1String("journal")) // something for it to hold
        QCOMPARE(ctl({QStringLiteral("mkdir"), kFixedCode, QStringLiteral("/JSON")}).exitCode, 0);

    const ProgramRun result = ctl(args);
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QJsonObject object = document.object();
    if (document.isArray()) {
        // The catalogue's order is not the test's business: look for the row that holds it.
        const QJsonArray rows = document.array();
        QVERIFY(!rows.isEmpty());
        object = rows.first().toObject();
        for (const QJsonValue &row : rows)
            if (!key.isEmpty() && row.toObject().value(key) == value)
                object = row.toObject();
    }
    for (const QString &name : keys)
        QVERIFY2(object.contains(name), qPrintable(name));
    if (!key.isEmpty())
        QCOMPARE(object.value(key), value);
}

// A failure prints nothing on standard output, so a script never parses half a document.
void tst_velkorctl::jsonFailure()
{
    const ProgramRun result =
        ctl({QStringLiteral("info"), QStringLiteral("127.0.71.9"), QStringLiteral("--json")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.out.isEmpty());
    QVERIFY(!result.err.isEmpty());
}

QTEST_GUILESS_MAIN(tst_velkorctl)
#include "tst_velkorctl.moc"
