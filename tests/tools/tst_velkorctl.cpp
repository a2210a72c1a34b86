// velkorctl as a script uses it: devices by name or U-code, the option conventions, standard
// input and output, --json documents, help and --version of the three programs. U-codes J2C
// and J3C and the 127.0.71.x addresses are this test's own.
#include "catalogue/CUdiskMgr.h"
#include "link/ResultCode.h"
#include "support/DevSim.h"
#include "support/ProgramRun.h"
#include "support/TestSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

namespace {

const QString kRouterCode = QStringLiteral("J2C"); // address from the router
// The fixed-IP device is catalogued with kFixedIp in init() and simulated as type A6 with a
// populated tree, so every test that reads or writes device files uses this U-code.
const QString kFixedCode = QStringLiteral("J3C");
const QString kFixedIp = QStringLiteral("127.0.71.3");
// A sample program of the populated device.
const QString kProgram = QStringLiteral("/PROG1.NC");

// Every key of a document and of the objects inside it, arrays included.
QStringList allKeys(const QJsonValue &value)
{
    // Depth first: an array adds its elements' keys, an object adds each key followed by the keys
    // under its value, and a scalar adds nothing. For {"version":1,"entries":[{"name":"A"}]} the
    // result is version, entries, name. Duplicates are kept, which suits a check applied to each
    // name in turn.
    QStringList keys;
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            keys << allKeys(item);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            keys << it.key() << allKeys(it.value());
    }
    return keys;
}

} // namespace

// Each slot runs the built programs as child processes against one DevSim serving two devices,
// with a settings folder that holds the catalogue. Qt Test runs init() before every test function
// and every data row, so each row starts from the same two-entry catalogue. The files the
// simulated devices hold carry over from row to row.
class tst_velkorctl : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once before any test, and init before every test function and
    // every data row.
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
    void options_data();
    void options();
    void standardStreams();
    void json_data();
    void json();
    void jsonFailure();
    void journalDevice_data();
    void journalDevice();
    void existingEntriesAreKept_data();
    void existingEntriesAreKept();
    void wrongDeviceAtAddress_data();
    void wrongDeviceAtAddress();
    void rmKeepsTheOtherKind_data();
    void rmKeepsTheOtherKind();
    void twoDevicesForOneCode();
    void targetOperand_data();
    void targetOperand();
    void transferJson_data();
    void transferJson();
    void catalogueEdits_data();
    void catalogueEdits();
    void readdress_data();
    void readdress();
    void streamOverRetry();
    void deviceFaultWords_data();
    void deviceFaultWords();
    void brokenPipeLeavesNothing();
    void signalLeavesNothing_data();
    void signalLeavesNothing();

private:
    // Runs any program against the test's settings folder. The Setup carries the input, output
    // file, environment and working directory that a row needs.
    ProgramRun run(const QString &program, const QStringList &args,
                   const ProgramRun::Setup &setup = ProgramRun::Setup());
    // Shorthand for velkorctl, the program most rows exercise.
    ProgramRun ctl(const QStringList &args, const ProgramRun::Setup &setup = ProgramRun::Setup())
    {
        return run(QStringLiteral(VELKOR_CTL_PATH), args, setup);
    }
    // Reads a file from the fixed device's storage as the simulator holds it. A file that can't be
    // opened reads as the text (missing), which tests compare against to show that something was
    // never written.
    QByteArray deviceFile(const QString &path) const;

    // Settings folder that each run is pointed at. init() clears it and writes the catalogue
    // again, so a row that edits or replaces the catalogue leaves nothing behind for the next row.
    TestSettings m_settings;
    // One simulator for the whole run, started in initTestCase. Its files and fault settings
    // outlast each row, so tests remove their own folders first and clear faults right after the
    // run they concern.
    DevSim m_sim;
};

void tst_velkorctl::initTestCase()
{
    // Router-mode device: its third field, 2, comes back as net_mode in find --json. It has an
    // address of its own, but it is catalogued without an IP, so a name or U-code for it must be
    // searched for, as the resolve rows expect.
    DevSim::Device router{kRouterCode, QStringLiteral("A1"), 2, QStringLiteral("127.0.71.2"), {}};
    DevSim::Device fixed{kFixedCode, QStringLiteral("A6"), 1, kFixedIp, {}};
    // populate gives J3C the tree that rows read without creating it: kProgram, /NC/O2001.NC and
    // /BIG/O8000.NC.
    fixed.populate = true;
    m_sim.addDevice(router);
    m_sim.addDevice(fixed);
    // If the simulator fails to start, the whole test case stops, since no row could run without
    // it.
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

// The catalogue: "Press 1" (fixed IP) and "Press 12" (router mode).
void tst_velkorctl::init()
{
    // Clearing first drops catalogue edits made by earlier rows: rename, remove, readdress, and
    // wrongDeviceAtAddress's own entry.
    m_settings.clear();
    CUdiskMgr manager;
    // The fixed entry is given an address and a U-code; the router entry gets an empty address.
    // Both must be accepted (0), or every later row would see a different catalogue.
    QCOMPARE(manager.addDevice(kFixedIp, kFixedCode, QStringLiteral("A6"), true, false), 0);
    QCOMPARE(manager.addDevice(QString(), kRouterCode, QStringLiteral("A1"), false, false), 0);
    // Names are assigned by U-code rather than by catalogue order, which nothing here relies on.
    // "Press 12" starts with "Press 1", so "Press" is ambiguous and "Press 1" resolves only as an
    // exact name.
    for (const UdiskDevDef &device : manager.loadCatalogue()) {
        const bool fixed = device.udiskUid == kFixedCode;
        QVERIFY(manager.setDeviceName(device.uid, fixed ? QStringLiteral("Press 1")
                                                        : QStringLiteral("Press 12")));
    }
}

ProgramRun tst_velkorctl::run(const QString &program, const QStringList &args,
                              const ProgramRun::Setup &setup)
{
    return ProgramRun::run(program, args, m_settings.path(), setup);
}

QByteArray tst_velkorctl::deviceFile(const QString &path) const
{
    QFile file(m_sim.root(kFixedCode) + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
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
    // Each program must print exactly its name, a space, the build's VELKOR_VERSION and one
    // newline on standard output, and exit 0. Nothing more is allowed, so a script can compare the
    // output whole.
    const ProgramRun result = run(program, {QStringLiteral("--version")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, name + QStringLiteral(" " VELKOR_VERSION "\n"));
}

// Help, and usage errors in the user's language. language: the locale the run gets ("" the
// suite's own, Simplified Chinese). A usage error in Chinese has no line without Chinese in
// it, help in Chinese no line of English prose without Chinese, and either in English no
// Chinese at all; English help is the text scripts know.
void tst_velkorctl::help_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("start"); // of the output that carries the help or the error

    const QString suite;
    // tw selects Traditional Chinese and c selects the English text, both through LC_ALL in
    // help().
    const QString tw = QStringLiteral("zh_TW.UTF-8");
    const QString c = QStringLiteral("C.UTF-8");
    // Rows with exit 0 check the start of standard output; the others check the start of standard
    // error.
    QTest::newRow("help ls") << suite << QStringList{"help", "ls"} << 0
                             << "用法：velkorctl ls DEVICE PATH [--recursive] [--json] "
                                "[--timeout SECONDS]\n列出设备上的文件夹，每行一个条目：";
    QTest::newRow("ls --help") << suite << QStringList{"ls", "--help"} << 0
                               << "用法：velkorctl ls DEVICE";
    QTest::newRow("--help") << suite << QStringList{"--help"} << 0
                            << "用法：velkorctl [-q|--quiet] [-v|--verbose] COMMAND [ARGS...]\n"
                               "      velkorctl help COMMAND | --help | --version\n\n"
                               "与局域网中的无线U盘通信。";
    QTest::newRow("help alone") << suite << QStringList{"help"} << 0
                                << "用法：velkorctl [-q|--quiet] [-v|--verbose] COMMAND";
    QTest::newRow("Traditional: help ls")
        << tw << QStringList{"help", "ls"} << 0
        << "用法：velkorctl ls DEVICE PATH [--recursive] [--json] [--timeout SECONDS]\n"
           "列出裝置上的資料夾，每行一個項目：";
    QTest::newRow("Traditional: --help")
        << tw << QStringList{"--help"} << 0
        << "用法：velkorctl [-q|--quiet] [-v|--verbose] COMMAND [ARGS...]\n"
           "      velkorctl help COMMAND | --help | --version\n\n與區域網路中的無線隨身碟通訊。";
    // The English help of ls is given whole, and help() compares it for equality. Any change to
    // the English ls help has to be made here too.
    QTest::newRow("English: help ls")
        << c << QStringList{"help", "ls"} << 0
        << "usage: velkorctl ls DEVICE PATH [--recursive] [--json] [--timeout SECONDS]\n"
           "list a device folder, one entry a line: d or f, size in bytes, mtime (- for an\n"
           "entry without a time) and name, separated by tabs, in the device's order;\n"
           "--json prints {version, entries: [{name, dir, size, mtime}]}, mtime null for\n"
           "an entry without a time\n"
           "\n"
           "options:\n"
           "  -R, --recursive       list the folders inside as well, each entry named by\n"
           "                        its path below PATH (\"SUB/O1234\")\n"
           "  --json                print one JSON document (see velkorctl(1))\n"
           "  --timeout SECONDS     wait up to SECONDS for the device to connect and to\n"
           "                        answer each request\n"
           "  -q, --quiet           no progress and no summaries on success; errors are\n"
           "                        still printed\n"
           "  -v, --verbose         log failed exchanges and retries (velkor.*) to\n"
           "                        standard error\n"
           "  -h, --help            show this help\n";
    // Only the start of the English overview is given here; help() checks its end, the exit-status
    // paragraph, separately.
    QTest::newRow("English: --help")
        << c << QStringList{"--help"} << 0
        << "usage: velkorctl [-q|--quiet] [-v|--verbose] COMMAND [ARGS...]\n"
           "       velkorctl help COMMAND | --help | --version\n"
           "\n"
           "Talks to wireless USB disks on the local network. DEVICE is an IPv4 address, a\n"
           "catalogue name (or the start of one) or a U-code. Add --help to a command, or\n"
           "see velkorctl(1), for its options. Every command also takes:\n"
           "-q, --quiet: no progress and no summaries on success; errors are still printed.\n"
           "-v, --verbose: log failed exchanges and retries (categories velkor.*) to\n"
           "standard error; QT_LOGGING_RULES is honoured as well.\n"
           "\n"
           "commands:\n"
           "  add      CODE | --ip IP\n"
           "      find a device and add it to the catalogue, with the same checks as the\n"
           "      add-device dialog\n";
    QTest::newRow("help of no command")
        << suite << QStringList{"help", "lsx"} << 2 << "velkorctl: lsx: 未知命令\n";
    QTest::newRow("usage error") << suite << QStringList{"ls"} << 2
                                 << "velkorctl: ls: 参数个数不对\n用法：velkorctl ls DEVICE PATH";
    // An unknown command prints the short usage and a pointer to --help, never the whole list of
    // commands.
    QTest::newRow("unknown command, no whole help")
        << suite << QStringList{"lsx", "J3C"} << 2
        << "velkorctl: lsx: 未知命令\n用法：velkorctl [-q|--quiet] [-v|--verbose] COMMAND "
           "[ARGS...]\nvelkorctl --help 列出所有命令。\n";
    QTest::newRow("unknown option before the command")
        << suite << QStringList{"--bogus", "ls"} << 2 << "velkorctl: --bogus: 未知选项\n用法：";
    QTest::newRow("no command") << suite << QStringList{"-q"} << 2
                                << "velkorctl: 没有给出命令\n用法：";
    QTest::newRow("unknown option") << suite << QStringList{"ls", "J3C", "/", "--bogus"} << 2
                                    << "velkorctl: ls --bogus: 未知选项\n用法：velkorctl ls ";
    // -qx bundles two short options. -q is known, so only -x is named.
    QTest::newRow("unknown short option") << suite << QStringList{"get", "-qx", "J3C", "/A", "."}
                                          << 2 << "velkorctl: get -x: 未知选项\n";
    QTest::newRow("missing value") << suite << QStringList{"update", "J3C", "--type"} << 2
                                   << "velkorctl: update --type: 缺少这个选项的值\n";
    // A flag given a value through = is refused rather than having the value dropped.
    QTest::newRow("value to a flag") << suite << QStringList{"ls", "--json=yes", "J3C", "/"} << 2
                                     << "velkorctl: ls --json: 这个选项不带值\n";
    QTest::newRow("journal --prune DAYS")
        << suite << QStringList{"journal", "--prune", "soon"} << 2
        << "velkorctl: journal --prune soon: DAYS 应是正整数（天数）\n";
    // Only the start of the range message is checked, so the upper bound of --lanes can change
    // without touching this row.
    QTest::newRow("a value out of range") << suite << QStringList{"sync", "/tmp", "--lanes=0"} << 2
                                          << "velkorctl: sync --lanes 0: 应是 1 到 ";
    QTest::newRow("Traditional: unknown option")
        << tw << QStringList{"ls", "J3C", "/", "--bogus"} << 2
        << "velkorctl: ls --bogus: 未知選項\n用法：velkorctl ls ";
    QTest::newRow("Traditional: missing value")
        << tw << QStringList{"get", "J3C", "/A", ".", "--timeout"} << 2
        << "velkorctl: get --timeout: 缺少這個選項的值\n";
    QTest::newRow("Traditional: unknown command")
        << tw << QStringList{"lsx"} << 2 << "velkorctl: lsx: 未知命令\n用法：";
    QTest::newRow("Traditional: journal --prune DAYS")
        << tw << QStringList{"journal", "--prune=0"} << 2
        << "velkorctl: journal --prune 0: DAYS 應是正整數（天數）\n";
    QTest::newRow("Traditional: operands")
        << tw << QStringList{"sync"} << 2 << "velkorctl: sync: 沒有給出資料夾\n";
    QTest::newRow("English: unknown option")
        << c << QStringList{"ls", "J3C", "/", "--bogus"} << 2
        << "velkorctl: ls --bogus: unknown option\nusage: velkorctl ls ";
    QTest::newRow("English: missing value")
        << c << QStringList{"sync", "/tmp", "--lanes"} << 2
        << "velkorctl: sync --lanes: this option needs a value\n";
    QTest::newRow("English: unknown command")
        << c << QStringList{"lsx"} << 2
        << "velkorctl: lsx: unknown command\nusage: velkorctl [-q|--quiet] [-v|--verbose] "
           "COMMAND [ARGS...]\nvelkorctl --help lists the commands.\n";
    QTest::newRow("English: journal --prune DAYS")
        << c << QStringList{"journal", "--prune", "-3"} << 2
        << "velkorctl: journal --prune -3: DAYS is a positive number of days\n";
    QTest::newRow("English: operands")
        << c << QStringList{"mv", "J3C", "/A"} << 2 << "velkorctl: mv: wrong number of arguments\n";
}

void tst_velkorctl::help()
{
    QFETCH(QString, language);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, start);
    ProgramRun::Setup setup;
    // LANGUAGE is cleared alongside LC_ALL so that it can't pick a different language than the one
    // LC_ALL names.
    if (!language.isEmpty())
        setup.environment =
            QStringList{QStringLiteral("LC_ALL=") + language, QStringLiteral("LANGUAGE=")};
    const ProgramRun result = ctl(args, setup);
    QCOMPARE(result.exitCode, exitCode);
    // Help goes to standard output and errors to standard error; the row's exitCode decides which
    // stream is checked.
    const QString text = exitCode == 0 ? result.out : result.err;
    QVERIFY2(text.startsWith(start), qPrintable(text));
    // The text must end in exactly one newline: it ends in \n but not in a blank line.
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    QVERIFY(!text.endsWith(QLatin1String("\n\n")));
    // The CJK Unified Ideographs block, enough to tell whether a line carries Chinese.
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    // Two English words in a row, or a heading ("options:"), outside option names.
    static const QRegularExpression prose(
        QStringLiteral("(?<![\\w.-])(?!velkorctl\\b)[a-z]{2,}( [a-z]{2,}\\b|:$)"));
    // A command and its synopsis in the list of commands.
    static const QRegularExpression synopsis(QStringLiteral("^  [a-z]+ "));
    // Only C.UTF-8 counts as English. English text may hold no Chinese on any line. In Chinese,
    // every line of an error must hold some, and a help line only when it reads as prose and is
    // not a command synopsis. For example, "  -R, --recursive" has no prose match because its
    // letters follow "-". "用法：velkorctl ls DEVICE PATH" has none either, because velkorctl is
    // excluded and "ls DEVICE" is not two lowercase words.
    const bool english = language == QLatin1String("C.UTF-8");
    // SkipEmptyParts drops blank separator lines, which hold nothing to check.
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (english)
            QVERIFY2(!line.contains(chinese), qPrintable(line));
        else if (exitCode != 0 || (line.contains(prose) && !line.contains(synopsis)))
            QVERIFY2(line.contains(chinese), qPrintable(line));
    }
    // The English overview must end with the exit statuses that scripts rely on: 0, 1, 2 and 130.
    if (english && args == QStringList{QStringLiteral("--help")})
        QVERIFY2(text.endsWith(QLatin1String("\n\nexit status: 0 success, 1 device, network or "
                                             "file failure, 2 usage error,\n130 interrupted.\n")),
                 qPrintable(text));
    // For English help ls the row's start is the whole text, so nothing may follow the options
    // list.
    if (english && args == QStringList{QStringLiteral("help"), QStringLiteral("ls")})
        QCOMPARE(text, start);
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
    // Run with no language set, so the usage comes in the suite's Simplified Chinese and begins
    // with 用法：, then the command, then DEVICE as its first operand.
    const ProgramRun result = ctl({QStringLiteral("help"), command});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(QStringLiteral("用法：velkorctl %1 DEVICE ").arg(command)),
             qPrintable(result.out));
}

void tst_velkorctl::resolve_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("text"); // in standard output, or in standard error on failure

    // The exact name wins, although "Press 12" also starts with "Press 1".
    QTest::newRow("exact name") << "Press 1" << 0 << "ucode: J3C\n";
    // Matching ignores case: "press 12" selects "Press 12", the only name it is a prefix of.
    QTest::newRow("unique prefix, router mode, found by broadcast")
        << "press 12" << 0 << "ucode: J2C\n";
    QTest::newRow("fixed-IP U-code") << "j3c" << 0 << "ucode: J3C\n";
    QTest::newRow("router-mode U-code") << "J2C" << 0 << "ucode: J2C\n";
    QTest::newRow("address") << kFixedIp << 0 << "ucode: J3C\n";
    // An ambiguous name is a usage error (2) and lists every candidate. The fixed one is shown
    // with its address and U-code, the router one with its U-code alone.
    QTest::newRow("ambiguous prefix") << "Press" << 2
                                      << "velkorctl: ver Press: 设备名称不唯一\n可能是：\n  Press "
                                         "1[127.0.71.3:J3C]\n  Press 12[J2C]\n";
    QTest::newRow("unknown") << "Drill" << 2 << "velkorctl: ver Drill: 未知设备\n";
}

void tst_velkorctl::resolve()
{
    QFETCH(QString, device);
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    // ver shows which device was reached: on success its output includes the device's U-code line.
    // A name that resolves to nothing, or to several devices, must fail before anything is written
    // to standard output.
    const ProgramRun result = ctl({QStringLiteral("ver"), device});
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2((exitCode == 0 ? result.out : result.err).contains(text),
             qPrintable(result.out + result.err));
    if (exitCode != 0)
        QVERIFY(result.out.isEmpty());
}

// The conventions every command follows. Rows run on their own: each writes its own paths.
// out and err: a text the stream holds, or empty when the stream must be.
void tst_velkorctl::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input"); // standard input
    QTest::addColumn<bool>("full");        // standard output to /dev/full
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QByteArray none;
    const QByteArray program("%\nO0001\nG00 X0\n%\n");
    // /dev/full fails every write with ENOSPC, and the C locale keeps the C library's wording for
    // it in English.
    const QString writeError("velkorctl: write error: No space left on device\n");

    // Decimal seconds are accepted, and the device is reached with no warning on standard error.
    QTest::newRow("--timeout=SECONDS, decimals")
        << QStringList{"probe", "Press 1", "--timeout=2.5"} << none << false << 0 << "ucode: J3C"
        << "";
    // A large whole number is taken as milliseconds, with a note on standard error, and the
    // command still succeeds.
    QTest::newRow("--timeout as milliseconds, as find and probe took it once")
        << QStringList{"probe", "J3C", "--timeout", "4000"} << none << false << 0 << "ucode: J3C"
        << "--timeout 4000 read as milliseconds";
    QTest::newRow("--timeout 0") << QStringList{"get", "J3C", kProgram, "-", "--timeout", "0"}
                                 << none << false << 2 << ""
                                 << "velkorctl: get --timeout 0: not a time";
    QTest::newRow("--timeout word")
        << QStringList{"sync", "/tmp", "--timeout=soon"} << none << false << 2 << ""
        << "velkorctl: sync --timeout soon: not a time (seconds, up to 86400)";
    // An ls of / on the populated device lists the NC folder.
    QTest::newRow("--timeout on a command that asks the device")
        << QStringList{"ls", "J3C", "/", "--timeout", "5"} << none << false << 0 << "NC"
        << "";
    QTest::newRow("--timeout 0 on ls")
        << QStringList{"ls", "J3C", "/", "--timeout=0"} << none << false << 2 << ""
        << "velkorctl: ls --timeout 0: not a time";
    // A recursive listing names each nested entry by its path below the operand, here NC/O2001.NC
    // after a tab.
    QTest::newRow("ls -R names entries by their paths")
        << QStringList{"ls", "-R", "J3C", "/"} << none << false << 0 << "\tNC/O2001.NC\n"
        << "";
    QTest::newRow("unknown option")
        << QStringList{"ls", "J3C", "/", "--bogus"} << none << false << 2 << ""
        << "velkorctl: ls --bogus: unknown option\nusage:";
    // --no-such, placed before an operand, is reported as an option and is not looked for as a
    // local file.
    QTest::newRow("unknown option, not a file")
        << QStringList{"put", "J3C", "--no-such", "/NC/"} << none << false << 2 << ""
        << "velkorctl: put --no-such: unknown option";
    QTest::newRow("a value to a flag")
        << QStringList{"ls", "J3C", "/", "--json=yes"} << none << false << 2 << ""
        << "velkorctl: ls --json: this option takes no value";
    QTest::newRow("a value missing")
        << QStringList{"update", "J3C", "--type"} << none << false << 2 << ""
        << "velkorctl: update --type: this option needs a value";
    QTest::newRow("-- before the operands")
        << QStringList{"ls", "--", "J3C", "/NC/"} << none << false << 0 << "O2001.NC"
        << "";
    // After --, "--json" becomes a third operand, so ls has one too many.
    QTest::newRow("-- makes an option an operand")
        << QStringList{"ls", "J3C", "/", "--", "--json"} << none << false << 2 << ""
        << "wrong number of arguments";
    // -1 is taken as an operand, not as a short option, and mode succeeds.
    QTest::newRow("a negative number is an operand")
        << QStringList{"mode", "J3C", "-1"} << none << false << 0 << "\n"
        << "";
    // The program is 17 bytes (2 + 6 + 7 + 2 over its four lines), so the summary names that
    // count. Only the text up to "in " is checked.
    QTest::newRow("sizes for people") << QStringList{"put", "J3C", "-", "/NC/SIZES.NC"} << program
                                      << false << 0 << "uploaded 1 of 1 files, 17 bytes in "
                                      << "";
    // -q silences the summary; standard error must stay empty as well.
    QTest::newRow("-q") << QStringList{"put", "-q", "J3C", "-", "/NC/QUIET.NC"} << program << false
                        << 0 << ""
                        << "";
    QTest::newRow("--quiet before the command")
        << QStringList{"--quiet", "put", "J3C", "-", "/NC/QUIET2.NC"} << program << false << 0 << ""
        << "";
    // With -q, a failing ls still reports on standard error and exits 1.
    QTest::newRow("-q keeps errors")
        << QStringList{"-q", "ls", "J3C", "/NO/SUCH/"} << none << false << 1 << ""
        << "velkorctl: ls /NO/SUCH/: ";
    // A download to - puts the program on standard output and the summary on standard error, so
    // the piped output holds only the program.
    QTest::newRow("get to standard output")
        << QStringList{"get", "J3C", kProgram, "-", "--timeout", "0.5"} << none << false << 0
        << "DRILL PATTERN"
        << "downloaded 1 of 1 files";
    QTest::newRow("get of a folder to standard output")
        << QStringList{"get", "J3C", "/NC/", "-"} << none << false << 2 << ""
        << "standard output takes one device file";
    QTest::newRow("put from standard input into a folder")
        << QStringList{"put", "J3C", "-", "/NC/"} << program << false << 2 << ""
        << "standard input goes to a device file";
    // Differences exit 1, as diff does. The headers name the device side by address and path and
    // the local side as -.
    QTest::newRow("diff with standard input")
        << QStringList{"diff", "J3C", kProgram, "-"} << program << false << 1
        << "--- 127.0.71.3:/PROG1.NC\n+++ -\n"
        << "";
    // Every write to standard output fails, and the program must notice it and exit 1 instead of
    // reporting success.
    QTest::newRow("ls to a full disk")
        << QStringList{"ls", "J3C", "/"} << none << true << 1 << "" << writeError;
    QTest::newRow("get to a full disk")
        << QStringList{"get", "-q", "J3C", kProgram, "-"} << none << true << 1 << "" << writeError;
    // For diff, exit 1 means the files differ, so a write failure has to be 2.
    QTest::newRow("diff to a full disk: trouble, not a difference")
        << QStringList{"diff", "J3C", kProgram, "-"} << program << true << 2 << "" << writeError;
    QTest::newRow("help to a full disk")
        << QStringList{"--help"} << none << true << 1 << "" << writeError;
}

void tst_velkorctl::options()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(bool, full);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    ProgramRun::Setup setup;
    setup.input = input;
    setup.outputFile = full ? QStringLiteral("/dev/full") : QString();
    // Sizes in the C locale's words.
    setup.environment = QStringList{QStringLiteral("LC_ALL=C.UTF-8")};
    const ProgramRun result = ctl(args, setup);
    // The exit code is checked with the error text as the failure message, so a wrong status shows
    // what the program said.
    QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
    // An empty expectation means the stream must be empty; otherwise the stream need only contain
    // the text.
    QVERIFY2(out.isEmpty() ? result.out.isEmpty() : result.out.contains(out),
             qPrintable(result.out));
    QVERIFY2(err.isEmpty() ? result.err.isEmpty() : result.err.contains(err),
             qPrintable(result.err));
}

// A program through standard input onto the device and back out, byte for byte, and the
// journal names the streams as "-".
void tst_velkorctl::standardStreams()
{
    QByteArray program;
    for (int line = 0; line < 20000; ++line)
        program += "N" + QByteArray::number(line) + " G01 X" + QByteArray::number(line % 97) + "\n";
    // The explicit length 4 is needed: built from the literal alone, the array would stop at the
    // NUL byte. NUL, 0xff and a CR LF pair would be changed or cut by any text handling on the
    // way.
    program += QByteArray("\0\xff\r\n", 4); // no text conversion anywhere
    ProgramRun::Setup in;
    in.input = program;
    // Uploads from standard input to a new device file, then compares the simulator's copy byte
    // for byte.
    ProgramRun result = ctl({"put", "J3C", "-", "/NC/O7777"}, in);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(deviceFile(QStringLiteral("/NC/O7777")), program);

    QTemporaryDir dir;
    ProgramRun::Setup out;
    // result.out is text, so bytes such as 0xff couldn't be compared through it; standard output
    // goes to a file instead.
    out.outputFile = dir.filePath(QStringLiteral("out"));
    result = ctl({"get", "J3C", "/NC/O7777", "-"}, out);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QFile copy(out.outputFile);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), program);

    // Comparing the same bytes from standard input must find no difference: exit 0 and empty
    // output.
    result = ctl({"diff", "J3C", "/NC/O7777", "-"}, in);
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.out.isEmpty());

    // The journal must have recorded all three transfers with "-" as the local path.
    result = ctl({"journal", "--device", "J3C", "--json"});
    QCOMPARE(result.exitCode, 0);
    QStringList streamed;
    const QJsonArray records =
        QJsonDocument::fromJson(result.out.toUtf8()).object().value("records").toArray();
    for (const QJsonValue &record : records) {
        const QJsonObject r = record.toObject();
        if (r.value("device_path") == QLatin1String("/NC/O7777"))
            streamed << r.value("action").toString() + ' ' + r.value("local_path").toString();
    }
    QVERIFY2(streamed.contains("upload -") && streamed.contains("download -") &&
                 streamed.contains("compare -"),
             qPrintable(streamed.join(", ")));
}

void tst_velkorctl::json_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("list");     // the key of the document's array, or empty
    QTest::addColumn<QStringList>("keys"); // of the object, or of the array's first element
    QTest::addColumn<QString>("key");      // one key and the value it must have
    QTest::addColumn<QJsonValue>("value");

    // identity holds the keys of find and probe; device holds the keys of each row that devices
    // lists.
    const QStringList identity{"ip", "ucode", "type_code", "net_mode"};
    const QStringList device{"name", "ucode", "fixed_ip", "ip", "type", "type_name", "state"};
    // There is no key to check for ls, so the first element of entries supplies the key list.
    QTest::newRow("ls") << QStringList{"ls", "Press 1", "/", "--json"} << "entries"
                        << QStringList{"name", "dir", "size", "mtime"} << "" << QJsonValue();
    QTest::newRow("devices") << QStringList{"devices", "--json"} << "devices" << device << "name"
                             << QJsonValue("Press 1");
    // --probe adds a live state, which is online for the fixed device.
    QTest::newRow("devices --probe") << QStringList{"devices", "--json", "--probe"} << "devices"
                                     << device << "state" << QJsonValue("online");
    QTest::newRow("info") << QStringList{"info", "J3C", "--json"} << ""
                          << QStringList{"ip",      "wifi",    "extra", "total_mb",
                                         "used_mb", "free_mb", "signal"}
                          << "ip" << QJsonValue(kFixedIp);
    QTest::newRow("ver") << QStringList{"ver", "--json", "J3C"} << ""
                         << QStringList{"hardware", "software", "ucode", "type_code", "remark"}
                         << "ucode" << QJsonValue("J3C");
    QTest::newRow("find") << QStringList{"find", "j2c", "--json"} << "" << identity << "net_mode"
                          << QJsonValue(2);
    // --timeout 4 comes before the device, so the parser must skip the option's value when it
    // looks for DEVICE.
    QTest::newRow("probe, device after a valued option")
        << QStringList{"probe", "--timeout", "4", "Press 1", "--json"} << "" << identity << "ucode"
        << QJsonValue("J3C");
    // The action new-folder comes from the mkdir that json() runs first for this row.
    QTest::newRow("journal") << QStringList{"journal", "--json"} << "records"
                             << QStringList{"time",   "device_code", "device_address",
                                            "action", "device_path", "result_code"}
                             << "action" << QJsonValue("new-folder");
}

// Every document is one object with "version" and snake_case keys; lists sit under a key.
void tst_velkorctl::json()
{
    QFETCH(QStringList, args);
    QFETCH(QString, list);
    QFETCH(QStringList, keys);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    // Gives the journal at least the mkdir record that the journal row looks for.
    if (args.first() == QLatin1String("journal")) // something for it to hold
        QCOMPARE(ctl({QStringLiteral("mkdir"), kFixedCode, QStringLiteral("/JSON")}).exitCode, 0);

    const ProgramRun result = ctl(args);
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    // The whole of standard output must parse as one JSON document.
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QVERIFY(document.isObject());
    QCOMPARE(document.object().value("version"), QJsonValue(1));
    // Lowercase words joined by single underscores: type_code and total_mb pass, while typeCode or
    // _x fail.
    static const QRegularExpression snakeCase(QStringLiteral("^[a-z][a-z0-9]*(_[a-z0-9]+)*$"));
    for (const QString &name : allKeys(document.object()))
        QVERIFY2(snakeCase.match(name).hasMatch(), qPrintable(name));

    // Starts from the top object; for list rows the check switches to an element of the named
    // array.
    QJsonObject object = document.object();
    if (!list.isEmpty()) {
        // The catalogue's order is not the test's business: look for the row that holds it.
        const QJsonArray rows = object.value(list).toArray();
        QVERIFY(!rows.isEmpty());
        // Without a key to search for, or when no row matches, the first element stands.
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

// journal --device takes what every command takes, from the catalogue alone: a name or a
// U-code selects the device's records; a word that is no device is a usage error.
void tst_velkorctl::journalDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("address"); // of every record listed; empty: nothing listed
    QTest::addColumn<QString>("err");

    QTest::newRow("name") << "Press 1" << 0 << kFixedIp << "";
    QTest::newRow("fixed-IP U-code") << "j3c" << 0 << kFixedIp << "";
    QTest::newRow("address") << kFixedIp << 0 << kFixedIp << "";
    // The router entry has no address, and journal never searches for it, so it matches no record.
    // The list is empty, but the call succeeds.
    QTest::newRow("router-mode name, never searched for") << "press 12" << 0 << ""
                                                          << "";
    QTest::newRow("unknown") << "Drill" << 2 << ""
                             << "velkorctl: journal Drill: 未知设备\n";
    QTest::newRow("ambiguous") << "Press" << 2 << ""
                               << "velkorctl: journal Press: 设备名称不唯一\n";
}

void tst_velkorctl::journalDevice()
{
    QFETCH(QString, device);
    QFETCH(int, exitCode);
    QFETCH(QString, address);
    QFETCH(QString, err);
    // A fresh mkdir on J3C in each row makes sure the fixed device has records to select.
    QCOMPARE(ctl({QStringLiteral("mkdir"), kFixedCode, QStringLiteral("/JOURNAL")}).exitCode, 0);

    const ProgramRun result = ctl({"journal", "--json", "--device", device});
    QCOMPARE(result.exitCode, exitCode);
    // Errors are checked by their start; a success must leave standard error empty.
    QVERIFY2(err.isEmpty() ? result.err.isEmpty() : result.err.startsWith(err),
             qPrintable(result.err));
    if (exitCode != 0) {
        QVERIFY(result.out.isEmpty());
        return;
    }
    const QJsonArray records =
        QJsonDocument::fromJson(result.out.toUtf8()).object().value("records").toArray();
    // An empty expected address demands an empty list. Any other address demands a non-empty list
    // whose records all carry that address.
    QCOMPARE(records.isEmpty(), address.isEmpty());
    for (const QJsonValue &record : records)
        QCOMPARE(record.toObject().value("device_address").toString(), address);
}

void tst_velkorctl::existingEntriesAreKept_data()
{
    QTest::addColumn<QStringList>("args"); // after the device
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("request"); // the one change sent, or empty

    // O1 exists, so touch would replace it with an empty file. The command exits 1, and no NF
    // request is sent.
    QTest::newRow("touch onto a program") << QStringList{"touch", "/KEEP/O1"} << 1 << "";
    // FAT storage holds one file for both names.
    QTest::newRow("touch onto another case") << QStringList{"touch", "/KEEP/o1"} << 1 << "";
    QTest::newRow("touch onto a folder") << QStringList{"touch", "/KEEP/SUB"} << 1 << "";
    // A new name is the only touch that reaches the device, as a single NF request.
    QTest::newRow("touch a new name") << QStringList{"touch", "/KEEP/O3"} << 0 << "NF";
    QTest::newRow("mv onto a program") << QStringList{"mv", "/KEEP/O1", "/KEEP/O2"} << 1 << "";
    QTest::newRow("mv onto another case") << QStringList{"mv", "/KEEP/O1", "/KEEP/o2"} << 1 << "";
    // A rename that changes only the case of the same entry is allowed, since it replaces nothing
    // else.
    QTest::newRow("mv to another case of itself")
        << QStringList{"mv", "/KEEP/O1", "/KEEP/o1"} << 0 << "RN";
    QTest::newRow("mv a folder to another case of itself")
        << QStringList{"mv", "/KEEP/SUB/", "/KEEP/sub/"} << 0 << "RN";
    QTest::newRow("mv a folder onto a folder")
        << QStringList{"mv", "/KEEP/SUB/", "/KEEP/OTHER/"} << 1 << "";
    QTest::newRow("mv to a new name") << QStringList{"mv", "/KEEP/O1", "/KEEP/O9"} << 0 << "RN";
}

// An empty file or a rename never takes the place of what the device holds: refused, and
// the program stays as it was.
void tst_velkorctl::existingEntriesAreKept()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, request);
    // Each row rebuilds /KEEP: the folders SUB and OTHER, and the programs O1 and O2, each holding
    // "G0 X1\n" (6 bytes).
    const QString root = m_sim.root(kFixedCode) + QStringLiteral("/KEEP");
    QDir(root).removeRecursively();
    QVERIFY(QDir().mkpath(root + QStringLiteral("/SUB")) &&
            QDir().mkpath(root + QStringLiteral("/OTHER")));
    for (const char *name : {"O1", "O2"}) {
        QFile file(root + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("G0 X1\n") == 6);
    }
    // Counters start at zero, so the checks below count only this row's requests.
    QVERIFY(m_sim.resetCounters(kFixedCode));

    // The device goes in by address, right after the command. args.first() stays the command and
    // args.last() the target named in the error.
    args.insert(1, kFixedIp);
    const ProgramRun result = ctl(args);
    QCOMPARE(result.exitCode, exitCode);
    if (exitCode != 0) {
        // A refusal is the NameExists text followed by the code in parentheses, after the command
        // and the target. For mv onto O2 it begins "velkorctl: mv /KEEP/O2: ".
        QCOMPARE(result.err, QStringLiteral("velkorctl: %1 %2: ").arg(args.first(), args.last()) +
                                 ResultCode::text(ResultCode::NameExists) + " (-1061)\n");
    }
    // Each family's counter is 1 only for the row's expected request, so a refused row sent
    // neither request.
    for (const char *family : {"NF", "RN"})
        QCOMPARE(m_sim.counter(kFixedCode, QLatin1String(family)), request == family ? 1 : 0);
    // O2 is never a source, so it keeps its bytes in every row. O1 is checked only where no
    // request went out, since the mv rows that send one move it.
    QCOMPARE(deviceFile(QStringLiteral("/KEEP/O2")), QByteArray("G0 X1\n"));
    if (request.isEmpty())
        QCOMPARE(deviceFile(QStringLiteral("/KEEP/O1")), QByteArray("G0 X1\n"));
}

void tst_velkorctl::wrongDeviceAtAddress_data()
{
    QTest::addColumn<QString>("code");             // catalogued at the fixed device's address
    QTest::addColumn<QString>("type");             // catalogued type
    QTest::addColumn<QByteArray>("recordAddress"); // what the identity record names instead
    QTest::addColumn<QStringList>("args");         // after the device
    QTest::addColumn<QString>("text");

    // The expected reason when the device at the address reports J3C rather than the catalogued
    // F1X.
    const QString other = QStringLiteral("位于 127.0.71.3 的设备是 J3C，不是 F1X。");
    const QStringList ls{"ls", "/"};
    const QStringList put{"put", "NEW.NC", "/"};
    const QStringList rm{"rm", kProgram};
    QTest::newRow("ls, another U-code") << "F1X"
                                        << "A6" << QByteArray() << ls << other;
    QTest::newRow("put, another U-code") << "F1X"
                                         << "A6" << QByteArray() << put << other;
    QTest::newRow("rm, another U-code") << "F1X"
                                        << "A6" << QByteArray() << rm << other;
    // The U-code is right but the catalogued type is wrong: the device reports A6.
    QTest::newRow("put, another type")
        << kFixedCode << "A1" << QByteArray() << put
        << "位于 127.0.71.3 的设备 J3C 的类型是 A6，不是目录中记录的 A1。";
    QTest::newRow("rm, record naming another address")
        << kFixedCode << "A6" << QByteArray("127.0.71.9") << rm
        << "位于 127.0.71.3 的设备报告的地址是 127.0.71.9，无法确认它是哪一台设备。";
}

// A catalogued device's name reaches the device at its address only when that device says
// it is the one: otherwise exit 1, the reason, and nothing listed, written or deleted.
void tst_velkorctl::wrongDeviceAtAddress()
{
    QFETCH(QString, code);
    QFETCH(QString, type);
    QFETCH(QByteArray, recordAddress);
    QFETCH(QStringList, args);
    QFETCH(QString, text);
    // Replaces the catalogue with a single entry named Mill at the fixed address; init() restores
    // the usual two entries for the next row.
    m_settings.clear();
    CUdiskMgr manager;
    QCOMPARE(manager.addDevice(kFixedIp, code, type, true, false), 0);
    QVERIFY(manager.setDeviceName(manager.loadCatalogue().first().uid, QStringLiteral("Mill")));
    // Faults are cleared before the run and straight after it. A check that fails and leaves the
    // slot early then can't leave the forged record in place.
    QVERIFY(m_sim.clearFaults(kFixedCode));
    if (!recordAddress.isEmpty())
        QVERIFY(m_sim.setFault(kFixedCode, QStringLiteral("IDENT"), QStringLiteral("forged"),
                               recordAddress));
    QVERIFY(m_sim.resetCounters(kFixedCode));
    QTemporaryDir local;
    // NEW.NC (6 bytes) is the put row's local source, found through the working directory set
    // below.
    QFile upload(local.filePath(QStringLiteral("NEW.NC")));
    QVERIFY(upload.open(QIODevice::WriteOnly) && upload.write("G0 X9\n") == 6);
    upload.close();
    ProgramRun::Setup setup;
    setup.workingDirectory = local.path();

    // Mill is the only name in the catalogue, so it resolves to the entry under test.
    args.insert(1, QStringLiteral("Mill"));
    const ProgramRun result = ctl(args, setup);
    QVERIFY(m_sim.clearFaults(kFixedCode));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(text), qPrintable(result.err));
    // No listing, upload or delete request reached the device: the identity check comes before any
    // of them.
    for (const char *family : {"DIR", "NF", "DEL"})
        QCOMPARE(m_sim.counter(kFixedCode, QLatin1String(family)), 0);
    QCOMPARE(deviceFile(QStringLiteral("/NEW.NC")), QByteArray("(missing)"));
    QVERIFY(deviceFile(kProgram) != QByteArray("(missing)"));
}

void tst_velkorctl::rmKeepsTheOtherKind_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("advice"); // how to name what the device holds there
    // /KIND/SAME is a file and /KIND/same a folder, one name as FAT compares.
    QTest::newRow("the file") << "/KIND/SAME"
                              << "";
    QTest::newRow("the folder") << "/KIND/same/"
                                << "";
    // The path names the file O1 with a trailing slash, and rm's error advises dropping the /.
    QTest::newRow("a file named as a folder") << "/KIND/same/O1/"
                                              << "请去掉路径末尾的 /";
}

// A folder that holds a file and a folder under one name (as FAT compares): a device deletes
// whatever stands at the path, so neither is deleted. Where only the other kind is there, rm
// says how to name it.
void tst_velkorctl::rmKeepsTheOtherKind()
{
    QFETCH(QString, path);
    QFETCH(QString, advice);
    const QString root = m_sim.root(kFixedCode) + QStringLiteral("/KIND");
    QDir(root).removeRecursively();
    // The simulator's folder tells the two names apart by case, so a file SAME and a folder same
    // exist side by side.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/same")));
    for (const char *name : {"SAME", "same/O1"}) {
        QFile file(root + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("G0 X1\n") == 6);
    }
    QVERIFY(m_sim.resetCounters(kFixedCode));

    // The device is named by address, so no catalogue lookup is involved.
    const ProgramRun result = ctl({QStringLiteral("rm"), kFixedIp, path});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(ResultCode::text(ResultCode::KindMismatch)),
             qPrintable(result.err));
    // Only the row that names a file as a folder gets the advice; the other rows must not carry
    // the 要删除 wording.
    QVERIFY2(advice.isEmpty() ? !result.err.contains(QStringLiteral("要删除"))
                              : result.err.contains(advice),
             qPrintable(result.err));
    // No DEL request at all, and both files keep their 6 bytes.
    QCOMPARE(m_sim.counter(kFixedCode, QStringLiteral("DEL")), 0);
    QCOMPARE(deviceFile(QStringLiteral("/KIND/SAME")), QByteArray("G0 X1\n"));
    QCOMPARE(deviceFile(QStringLiteral("/KIND/same/O1")), QByteArray("G0 X1\n"));
}

// A second device answers for the router-mode U-code, a moment later: neither is taken, by
// its U-code or by its catalogue name, and both addresses are named.
void tst_velkorctl::twoDevicesForOneCode()
{
    // A second simulator, on an address of its own, answers for the same router-mode U-code. It
    // lives until the slot returns.
    const QString twinIp = QStringLiteral("127.0.71.4");
    DevSim twin;
    twin.addDevice({kRouterCode, QStringLiteral("A1"), 2, twinIp, {}});
    QVERIFY2(twin.start(), qPrintable(twin.errorString()));
    // Its search answer is held back by a fault, so velkorctl has to keep listening after the
    // first answer in order to see the second.
    QVERIFY(twin.setFault(kRouterCode, QStringLiteral("SEARCH"), QStringLiteral("delay"), "30"));
    QVERIFY(m_sim.resetCounters(kRouterCode));
    // Both the U-code and the catalogue name must fail with exit 1, naming each address and
    // printing nothing on standard output.
    for (const QString &device : {kRouterCode, QStringLiteral("Press 12")}) {
        const ProgramRun result = ctl({QStringLiteral("ls"), device, QStringLiteral("/")});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(m_sim.address(kRouterCode)) && result.err.contains(twinIp),
                 qPrintable(result.err));
        QVERIFY(result.out.isEmpty());
    }
    // Neither device was sent a listing request.
    QCOMPARE(m_sim.counter(kRouterCode, QStringLiteral("DIR")), 0);
    QCOMPARE(twin.counter(kRouterCode, QStringLiteral("DIR")), 0);
}

// The last operand of put and get as cp takes it: a folder when it ends in "/" or is one,
// else the new name of the one file; a missing folder is made only with --parents. "L:" in
// an operand stands for the local test folder, and so do "L:" and "D:" (the device) in
// created and absent.
void tst_velkorctl::targetOperand_data()
{
    QTest::addColumn<QStringList>("args"); // after the device
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("created"); // a file that then holds the source's bytes
    QTest::addColumn<QString>("absent");  // nothing of this name may be there

    // "L:O7001" is a local source; device paths such as "/OPS/" are passed unchanged.
    QTest::newRow("put into a folder")
        << QStringList{"put", "L:O7001", "/OPS/"} << 0 << "D:/OPS/O7001"
        << "";
    // A name that is not a folder becomes the file's new name, never a new folder holding the
    // file.
    QTest::newRow("put under a new name")
        << QStringList{"put", "L:O7001", "/OPS/NEWNAME.NC"} << 0 << "D:/OPS/NEWNAME.NC"
        << "D:/OPS/NEWNAME.NC/O7001";
    // SUB exists on the device, so the file goes inside it.
    QTest::newRow("put onto a folder's name")
        << QStringList{"put", "L:O7001", "/OPS/SUB"} << 0 << "D:/OPS/SUB/O7001"
        << "";
    QTest::newRow("put into a missing folder")
        << QStringList{"put", "L:O7001", "/OPS/NONE/"} << 1 << ""
        << "D:/OPS/NONE";
    QTest::newRow("put under a name in a missing folder")
        << QStringList{"put", "L:O7001", "/OPS/NONE/O1"} << 1 << ""
        << "D:/OPS/NONE";
    // Two sources need a folder target. TWO doesn't exist, so nothing is made.
    QTest::newRow("put of two files into a missing folder")
        << QStringList{"put", "L:O7001", "L:O7002", "/OPS/TWO"} << 1 << ""
        << "D:/OPS/TWO";
    QTest::newRow("put --parents")
        << QStringList{"put", "--parents", "L:O7001", "/OPS/A/B/"} << 0 << "D:/OPS/A/B/O7001"
        << "";
    // Standard input into a missing folder fails the same way as a file does.
    QTest::newRow("put from standard input into a missing folder")
        << QStringList{"put", "-", "/OPS/NONE/O1"} << 1 << ""
        << "D:/OPS/NONE";

    QTest::newRow("get into a folder")
        << QStringList{"get", "/OPS/O2001.NC", "L:dir/"} << 0 << "L:dir/O2001.NC"
        << "";
    QTest::newRow("get under a new name")
        << QStringList{"get", "/OPS/O2001.NC", "L:renamed.nc"} << 0 << "L:renamed.nc"
        << "L:renamed.nc/O2001.NC";
    QTest::newRow("get onto a folder's name")
        << QStringList{"get", "/OPS/O2001.NC", "L:dir"} << 0 << "L:dir/O2001.NC"
        << "";
    QTest::newRow("get into a missing folder")
        << QStringList{"get", "/OPS/O2001.NC", "L:none/"} << 1 << ""
        << "L:none";
    QTest::newRow("get under a name in a missing folder")
        << QStringList{"get", "/OPS/O2001.NC", "L:none/x.nc"} << 1 << ""
        << "L:none";
    // -p is the short form of --parents, and it creates both none and deep.
    QTest::newRow("get --parents")
        << QStringList{"get", "-p", "/OPS/O2001.NC", "L:none/deep/"} << 0 << "L:none/deep/O2001.NC"
        << "";
}

void tst_velkorctl::targetOperand()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, created);
    QFETCH(QString, absent);
    // A 17-byte program, written to the device's O2001.NC and to both local sources, and fed as
    // standard input.
    const QByteArray program("%\nO7001\nG00 X0\n%\n");
    const QString device = m_sim.root(kFixedCode);
    // Resets /OPS on the device in each row: an empty SUB folder plus O2001.NC.
    QDir(device + QStringLiteral("/OPS")).removeRecursively();
    QVERIFY(QDir().mkpath(device + QStringLiteral("/OPS/SUB")));
    QTemporaryDir local;
    QVERIFY(QDir(local.path()).mkdir(QStringLiteral("dir")));
    for (const QString &path :
         {device + QStringLiteral("/OPS/O2001.NC"), local.filePath(QStringLiteral("O7001")),
          local.filePath(QStringLiteral("O7002"))}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(program) == program.size());
    }
    // Maps the rows' shorthand to real paths. "D:/OPS/O7001" becomes the simulator's folder plus
    // "/OPS/O7001", and any "L:" becomes the local folder plus "/", so "L:dir/" names the local
    // dir folder. Plain device paths pass through unchanged.
    const auto place = [&](QString path) {
        if (path.startsWith(QLatin1String("D:")))
            return device + path.mid(2);
        return path.replace(QLatin1String("L:"), local.path() + QLatin1Char('/'));
    };
    for (QString &arg : args)
        arg = place(arg);
    // The device is named by address, inserted after the command.
    args.insert(1, kFixedIp);
    ProgramRun::Setup setup;
    setup.input = program;
    const ProgramRun result = ctl(args, setup);
    QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
    // Every failure here is a missing folder, worded alike for put and get.
    if (exitCode != 0)
        QVERIFY2(result.err.startsWith(QStringLiteral("velkorctl: ") + args.first() + ' ') &&
                     result.err.contains(QStringLiteral("--parents")),
                 qPrintable(result.err));
    // A created file must hold the program byte for byte.
    if (!created.isEmpty()) {
        QFile file(place(created));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QCOMPARE(file.readAll(), program);
    }
    if (!absent.isEmpty())
        QVERIFY2(!QFileInfo::exists(place(absent)), qPrintable(absent));
}

// --json of put, get and rm: one object per file, failures and skips included, with the
// SHA-256 of the bytes that travelled. Every file of the test holds the same program.
void tst_velkorctl::transferJson_data()
{
    QTest::addColumn<QStringList>("args"); // after the device; "L:" is the local folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("files"); // "PATH RESULT", in any order

    // O2001.NC already sits in /JSON on the device, so --no-clobber skips it while O7001 is
    // uploaded.
    QTest::newRow("put, one kept by --no-clobber")
        << QStringList{"put", "--no-clobber", "L:O7001", "L:O2001.NC", "/JSON/"} << 0
        << QStringList{"/JSON/O7001 ok", "/JSON/O2001.NC skipped"};
    // /JSON/NONE doesn't exist, so one file fails and the command exits 1 while the other still
    // downloads. "L:" alone names the local folder.
    QTest::newRow("get, one missing") << QStringList{"get", "/JSON/O2001.NC", "/JSON/NONE", "L:"}
                                      << 1 << QStringList{"/JSON/O2001.NC ok", "/JSON/NONE failed"};
    QTest::newRow("rm") << QStringList{"rm", "/JSON/O2001.NC"} << 0
                        << QStringList{"/JSON/O2001.NC ok"};
}

void tst_velkorctl::transferJson()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, files);
    // 17 bytes: 2 for "%\n", 6 for the O line, 7 for the G line and 2 for the closing "%\n". This
    // is the size a travelled file must report.
    const QByteArray program("%\nO2001\nG01 X5\n%\n");
    const QString device = m_sim.root(kFixedCode) + QStringLiteral("/JSON");
    QDir(device).removeRecursively();
    QVERIFY(QDir().mkpath(device));
    QTemporaryDir local;
    for (const QString &path :
         {device + QStringLiteral("/O2001.NC"), local.filePath(QStringLiteral("O7001")),
          local.filePath(QStringLiteral("O2001.NC"))}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(program) == program.size());
    }
    // For get the local copy is removed first, so the download writes a file that isn't there yet.
    if (args.first() == QLatin1String("get"))
        QVERIFY(QFile::remove(local.filePath(QStringLiteral("O2001.NC"))));
    // Only a leading L: is replaced, by the local folder and a slash.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^L:")), local.path() + '/');
    args.insert(1, kFixedIp);
    args << QStringLiteral("--json");

    const ProgramRun result = ctl(args);
    QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
    const QJsonObject document = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(document.value("version"), QJsonValue(1));
    // Hex SHA-256 of the program: the value every file that travelled must report.
    const QString sha256 =
        QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex());
    QStringList found;
    for (const QJsonValue &value : document.value("files").toArray()) {
        const QJsonObject file = value.toObject();
        const QString outcome = file.value("result").toString();
        found << file.value("path").toString() + ' ' + outcome;
        // rm moves no bytes, so even its ok entries have neither sha256 nor size. Skipped and
        // failed entries have neither as well, and only failed entries carry error.
        const bool travelled = outcome == QLatin1String("ok") && args.first() != "rm";
        QCOMPARE(file.value("sha256"), travelled ? QJsonValue(sha256) : QJsonValue());
        QCOMPARE(file.value("size"), travelled ? QJsonValue(program.size()) : QJsonValue());
        QCOMPARE(file.contains("error"), outcome == QLatin1String("failed"));
    }
    // The order of files in the document isn't fixed, so both lists are sorted before comparing.
    found.sort();
    files.sort();
    QCOMPARE(found, files);
}

// rename and remove change the catalogue as the device tree does, by name or U-code alone.
void tst_velkorctl::catalogueEdits_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("names"); // the catalogue's names afterwards

    QTest::newRow("rename by name")
        << QStringList{"rename", "Press 1", "Mill"} << 0 << QStringList{"Mill", "Press 12"};
    // The U-code j2c, in lower case, names the router entry from the catalogue alone, so the
    // SEARCH counter stays 0.
    QTest::newRow("rename a router-mode device by U-code, never searched for")
        << QStringList{"rename", "j2c", "Lathe"} << 0 << QStringList{"Lathe", "Press 1"};
    // A slash is refused in a name: a usage error, and the catalogue is unchanged.
    QTest::newRow("a name the tree refuses")
        << QStringList{"rename", "Press 1", "a/b"} << 2 << QStringList{"Press 1", "Press 12"};
    QTest::newRow("remove by U-code")
        << QStringList{"remove", "J3C"} << 0 << QStringList{"Press 12"};
    QTest::newRow("remove an ambiguous name")
        << QStringList{"remove", "Press"} << 2 << QStringList{"Press 1", "Press 12"};
    // An address with no catalogue entry is a failure (1), not a usage error.
    QTest::newRow("remove an address not catalogued")
        << QStringList{"remove", "127.0.71.9"} << 1 << QStringList{"Press 1", "Press 12"};
}

void tst_velkorctl::catalogueEdits()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, names);
    // The counters of every simulated device start at zero, so the SEARCH check below sees only
    // this run.
    QVERIFY(m_sim.resetCounters());
    const ProgramRun result = ctl(args);
    QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
    QStringList found;
    // A fresh CUdiskMgr reads the catalogue as the command left it.
    for (const UdiskDevDef &device : CUdiskMgr().loadCatalogue())
        found << device.name;
    // Sorted, since the catalogue's order is not under test.
    found.sort();
    QCOMPARE(found, names);
    QCOMPARE(m_sim.counter(kRouterCode, QStringLiteral("SEARCH")), 0);
}

void tst_velkorctl::readdress_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("text"); // in standard error
    QTest::addColumn<QString>("ip");   // of the entry named, afterwards

    // The router-mode entry gets an address at which J2C itself answers.
    QTest::newRow("the device answers there")
        << QStringList{"readdress", "Press 12", "127.0.71.2"} << 0 << QString() << "127.0.71.2";
    // J2C answers at .2, so J3C's entry keeps its address.
    QTest::newRow("another device answers there")
        << QStringList{"readdress", "Press 1", "127.0.71.2"} << 1
        << "位于 127.0.71.2 的设备是 J2C，不是 J3C。" << kFixedIp;
    // Nothing answers at .50, and the error names the entry.
    QTest::newRow("nothing answers there")
        << QStringList{"readdress", "Press 1", "127.0.71.50"} << 1 << "Press 1" << kFixedIp;
    // A word that isn't an address is a usage error.
    QTest::newRow("not an address")
        << QStringList{"readdress", "Press 1", "mill"} << 2 << "not a usable" << kFixedIp;
}

// readdress points an entry at another address only once the device there says it is the
// one; the entry stays as it was otherwise.
void tst_velkorctl::readdress()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    QFETCH(QString, ip);
    const ProgramRun result = ctl(args);
    QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
    // An empty text matches any standard error, as in the success row.
    QVERIFY2(result.err.contains(text), qPrintable(result.err));
    bool found = false;
    for (const UdiskDevDef &device : CUdiskMgr().loadCatalogue()) {
        // args.at(1) is the catalogue name the row addresses.
        if (device.name != args.at(1))
            continue;
        found = true;
        QCOMPARE(device.ip, ip);
        // isStatic must be set after a success; a failed row's entry keeps whatever it had.
        QVERIFY(device.isStatic || exitCode != 0);
    }
    // The named entry must still exist after every row.
    QVERIFY(found);
}

// get - writes bytes as they arrive; a download cut short is tried again, and what was
// written already is compared with the new copy, never written twice.
void tst_velkorctl::streamOverRetry()
{
    QByteArray program;
    // At least 600000 bytes, twice the point at which the fault cuts the transfer.
    for (int line = 0; program.size() < 600000; ++line)
        program += "N" + QByteArray::number(line) + " G01 X" + QByteArray::number(line % 89) + "\n";
    QFile file(m_sim.root(kFixedCode) + QStringLiteral("/STREAM.NC"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(program) == program.size());
    file.close();
    // Slow enough that bytes reach the output before the cut at 300 kB.
    QVERIFY(m_sim.setValue(kFixedCode, QStringLiteral("rate"), QStringLiteral("400")));
    // An RF fault of kind drop at 300000 bytes. The download must retry and still deliver every
    // byte exactly once.
    QVERIFY(m_sim.setFault(kFixedCode, QStringLiteral("RF"), QStringLiteral("drop"), "300000", 1));
    QVERIFY(m_sim.resetCounters(kFixedCode));
    QTemporaryDir dir;
    ProgramRun::Setup setup;
    setup.outputFile = dir.filePath(QStringLiteral("out"));
    // Output goes to a file, so the bytes written before and after the cut can be compared whole.
    const ProgramRun result = ctl({"get", kFixedIp, "/STREAM.NC", "-"}, setup);
    // The rate is restored before any check, so a failed check can't slow later tests.
    QVERIFY(m_sim.setValue(kFixedCode, QStringLiteral("rate"), QStringLiteral("0")));
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // Two RF requests: the one cut short and the retry.
    QCOMPARE(m_sim.counter(kFixedCode, QStringLiteral("RF")), 2);
    QFile out(setup.outputFile);
    QVERIFY(out.open(QIODevice::ReadOnly));
    // The output is identical to the source: the part written before the cut was neither repeated
    // nor lost.
    QCOMPARE(out.readAll(), program);
}

namespace {

// The entries of a folder, hidden ones included.
QStringList entries(const QString &folder)
{
    // Hidden and system entries count too, so a dot-named temporary file left behind is caught; .
    // and .. are left out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// A reader that goes away mid-download: velkorctl ends by SIGPIPE as other tools do, and
// its temporary copy goes with it.
// A fault of the device is worded as what it is, and a protocol fault names the device.
// The fault stays for every attempt of the row.
void tst_velkorctl::deviceFaultWords_data()
{
    // family is the request the fault applies to; kind and arg are the fault itself, as setFault
    // takes them.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("arg");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");

    // The wording for an unusable data port names the device's address.
    const QString badPort = QStringLiteral("通信：%1 上的设备回答的数据端口不可用").arg(kFixedIp);
    QTest::newRow("download port of the device's own")
        << "RF"
        << "body" << QByteArray("ok\n17\n87\n1\n2\n3") << QStringList{"get", "J3C", kProgram, "-"}
        << QStringLiteral("velkorctl: get %1: %2").arg(kProgram, badPort);
    QTest::newRow("upload port out of range")
        << "NF"
        << "body" << QByteArray("ok\n99999") << QStringList{"put", "J3C", "-", "/NC/PORT.NC"}
        << QStringLiteral("velkorctl: put /NC/PORT.NC: %1").arg(badPort);
    // A connection reset partway through a larger file: the ConnectionReset text, followed by its
    // code in parentheses.
    QTest::newRow("download reset mid-file")
        << "RF"
        << "reset" << QByteArray("100") << QStringList{"get", "J3C", "/BIG/O8000.NC", "-"}
        << "velkorctl: get /BIG/O8000.NC: " + ResultCode::text(ResultCode::ConnectionReset) +
               " (-1039)";
}

void tst_velkorctl::deviceFaultWords()
{
    QFETCH(QString, family);
    QFETCH(QString, kind);
    QFETCH(QByteArray, arg);
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    // The fault is set for this row only and cleared right after the run, so it can't reach later
    // rows even if a check fails.
    QVERIFY(m_sim.setFault(kFixedCode, family, kind, arg));
    ProgramRun::Setup setup;
    // Standard input for the put row, which uploads from -.
    setup.input = "%\nO0001\n%\n";
    const ProgramRun result = ctl(args, setup);
    QVERIFY(m_sim.clearFaults(kFixedCode));
    // Every row is a device or protocol failure, so every row exits 1.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(err), qPrintable(result.err));
}

void tst_velkorctl::brokenPipeLeavesNothing()
{
    // An 8 MiB file of the letter G on the fixed device, far more than the single byte the reader
    // takes.
    const QString big = m_sim.root(kFixedCode) + QStringLiteral("/PIPE.BIN");
    QFile file(big);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray(8 * 1024 * 1024, 'G')) == 8 * 1024 * 1024);
    file.close();
    QTemporaryDir temporary;
    ProgramRun::Setup setup;
    // TMPDIR points at an empty folder, so anything velkorctl leaves there is seen below.
    setup.environment = QStringList{QStringLiteral("TMPDIR=") + temporary.path()};
    // bash runs velkorctl as $0 and pipes it into head -c1, which exits after one byte;
    // PIPESTATUS[0] is velkorctl's own status.
    const ProgramRun result = run(QStringLiteral("/bin/bash"),
                                  {QStringLiteral("-c"),
                                   QStringLiteral("\"$0\" get %1 /PIPE.BIN - | head -c1; "
                                                  "echo \" ${PIPESTATUS[0]}\"")
                                       .arg(kFixedIp),
                                   QStringLiteral(VELKOR_CTL_PATH)},
                                  setup);
    // The output is G from head, then 141, which is 128 plus SIGPIPE's 13: the shell's code for a
    // process ended by that signal.
    QCOMPARE(result.out, QStringLiteral("G 141\n"));
    // Nothing may remain in TMPDIR after the signal.
    QCOMPARE(entries(temporary.path()), QStringList());
}

// Ended by a signal, while standard input is still being read or while the window is open:
// the temporary folder made meanwhile is gone once the program is.
void tst_velkorctl::signalLeavesNothing_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("exitCode");

    // put from - reads standard input, which the test never closes.
    const QStringList put{"put", kFixedIp, "-", "/O7001"};
    // Both SIGTERM and SIGINT end velkorctl with 130, the interrupted status.
    QTest::newRow("put -, SIGTERM") << VELKOR_CTL_PATH << put << SIGTERM << 130;
    QTest::newRow("put -, SIGINT") << VELKOR_CTL_PATH << put << SIGINT << 130;
    // The window ends with 0 on SIGTERM.
    QTest::newRow("window, SIGTERM") << VELKOR_NAV_PATH << QStringList() << SIGTERM << 0;
}

void tst_velkorctl::signalLeavesNothing()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, signal);
    QFETCH(int, exitCode);
    // Each row gets its own TMPDIR and XDG_RUNTIME_DIR. The settings folder comes from m_settings,
    // so the catalogue is the usual one.
    QTemporaryDir temporary;
    QTemporaryDir runtime;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("TMPDIR"), temporary.path());
    // offscreen lets the window start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, args);
    QVERIFY(process.waitForStarted());
    // Standard input stays open: put waits for the rest of it.
    QTRY_VERIFY_WITH_TIMEOUT(!entries(temporary.path()).isEmpty(), 30000);
    ::kill(pid_t(process.processId()), signal);
    // The signal is sent once a temporary entry appears, so the program is ended mid-work; the
    // test then waits up to 30 s for it to finish.
    QVERIFY(process.waitForFinished(30000));
    // NormalExit means the program handled the signal and exited with a code, rather than being
    // killed by it.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    // The temporary folder must be empty again.
    QCOMPARE(entries(temporary.path()), QStringList());
}

// QCoreApplication-based main: the test process itself needs no display.
QTEST_GUILESS_MAIN(tst_velkorctl)
#include "tst_velkorctl.moc"
