// velkorctl library as a script uses it: the lines add prints, log and its JSON, diff's exit
// statuses, approvals for catalogued devices only, and every error with its status. The
// U-codes J5L and J6L are this test's own; only status and collect ask a device,
// the simulated J5L.
#include "catalogue/CUdiskMgr.h"
#include "library/ProgramRelease.h"
#include "support/DevSim.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Both revisions are the same length (31 bytes: 6 + 9 + 12 + 4) and differ only in the feed word,
// F100 against F250. Size alone cannot tell them apart, and the diff row expects exactly one
// changed line among the four.
const QByteArray kFirst = "O1234\nG0 X0 Y0\nG1 X10 F100\nM30\n";
const QByteArray kSecond = "O1234\nG0 X0 Y0\nG1 X10 F250\nM30\n";

// Gives the first 12 hex digits of the SHA-256 of bytes, the form printed after "NAME rN" by add
// and collect. The JSON tests compare it with the first 12 characters of their full "sha256"
// field.
QString prefix(const QByteArray &bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12));
}

} // namespace

// The simulator lives for the whole run and keeps its files between tests. m_dir and the settings
// are renewed in init(), so each test starts from a library holding only O1234 r1 and r2 with no
// approvals. A test that needs a known device state therefore empties J5L's folder itself.
class tst_LibraryCtl : public QObject
{
    Q_OBJECT
private slots:
    // Skipped outside the test namespace, where the simulated addresses do not answer. J5L and J7L
    // are simulated; J6L never is, so any approval for it leaves a catalogued device that does not
    // answer (exit 3).
    void initTestCase();
    void init();
    // Table-driven: each row gives arguments, the expected exit status, and whole-output patterns
    // for stdout and stderr. commands() expands the FILE: and OUT: markers.
    void commands_data();
    void commands();
    void logJson();
    void status();
    void groups();
    void collect();
    void release();
    void releaseHoldsWhatChangedSincePlan();
    void releaseRefusesAnotherDevice();
    void releaseFollowsGroupApprovals();
    void releaseKeepsWhatCannotBeCollected();
    void review();
    // serve() runs once per row, each time on a freshly emptied J5L holding only the request file
    // /O9999.
    void serve_data();
    void serve();
    void serveTakesARequestOnce();
    void serveCollectsWhatChangedAtTheMachine();
    void serveEndsOnTerm();
    void serveIsNotHeldBySilentDevice();
    void serveTellsAFailedSend();
    void serveQuietVisitsReadNothing();
    void serveFollowsApprovalsGivenLater();

private:
    // Approvals for J5L: O1234 r2 (the device holds r1), O2000 r1 (missing), O3000 r1 (the
    // device holds other bytes); and a file the library does not know.
    void approvedAndDrifted();
    // Finds the folder holding library.sqlite anywhere under the child's data folder.
    // ProgramRelease is then built on that folder in-process. Returns an empty string when no
    // library exists yet.
    QString libraryFolder() const;
    // outputFile: where its standard output goes instead ("/dev/full").
    ProgramRun ctl(const QStringList &args, const QString &outputFile = QString());
    // velkorctl started with args, not waited for.
    std::unique_ptr<QProcess> startCtl(const QStringList &args);
    // J5L holding only the request O9999 with bytes; O1234 r2 approved for it, O2000 r1 not.
    void requestSaved(const QByteArray &bytes);
    // A file named name holding bytes, in a folder of its own; its path.
    QString file(const QString &name, const QByteArray &bytes);

    // Puts bytes on the simulated J5L at path, with a time of its own, so that no copy
    // read back before passes for it.
    void putOnDevice(const QString &path, const QByteArray &bytes);

    // Cleared at each init(). ctl() passes its path to ProgramRun::run, and startCtl() sets it as
    // XDG_CONFIG_HOME for the child.
    TestSettings m_settings;
    // Shared by every test. Faults set on it are cleared right after the call they are meant for,
    // so later runs in the same test see a normal device.
    DevSim m_sim;
    // Replaced at each init(), which deletes the previous temporary folder. It holds the input
    // files (in1/, in2/, …) and the "data" folder the child uses as XDG_DATA_HOME.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_LibraryCtl::initTestCase()
{
    // QSKIP ends initTestCase and skips every test in the class.
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    // One Device value serves both entries. Only code and address change for J7L, so both share
    // type A6 and mode 1.
    DevSim::Device device;
    device.code = QStringLiteral("J5L");
    device.type = QStringLiteral("A6");
    device.mode = 1;
    device.address = QStringLiteral("127.0.72.5");
    m_sim.addDevice(device);
    // Only groups() catalogues it.
    device.code = QStringLiteral("J7L");
    device.address = QStringLiteral("127.0.72.7");
    m_sim.addDevice(device);
    // The start error is printed, so a busy or missing address shows in the failure.
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void tst_LibraryCtl::putOnDevice(const QString &path, const QByteArray &bytes)
{
    // Static and never reset, so times only grow across all tests in the run. Each call adds 60
    // before use: the first file gets 1700000060, the next 1700000120. A copy listed earlier can
    // therefore never match a new write by size and time.
    static qint64 seconds = 1700000000;
    // path starts with "/", as a device path does, so it joins directly onto the simulator's root
    // for J5L.
    const QString local = m_sim.root(QStringLiteral("J5L")) + path;
    QVERIFY(writeFile(local, bytes));
    QVERIFY(setModified(local, QDateTime::fromSecsSinceEpoch(seconds += 60)));
}

// A catalogue of two devices ("Press 5" fixed at an address, "Press 6" from the router) and
// a library holding O1234 r1 and r2.
void tst_LibraryCtl::init()
{
    // Every test begins here: a new temporary folder, then the catalogue and the two O1234
    // revisions are rebuilt.
    m_settings.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    // addDevice returns 0 on success. J5L has a fixed address and a true flag, J6L no address and
    // a false flag. The opening comment calls these fixed-address and router devices.
    CUdiskMgr manager;
    QCOMPARE(manager.addDevice(QStringLiteral("127.0.72.5"), QStringLiteral("J5L"),
                               QStringLiteral("A6"), true, false),
             0);
    QCOMPARE(
        manager.addDevice(QString(), QStringLiteral("J6L"), QStringLiteral("A1"), false, false), 0);
    // Names are chosen by U-code: J5L becomes "Press 5" and any other device "Press 6". With only
    // the two devices above, J6L is the only "Press 6".
    for (const UdiskDevDef &device : manager.loadCatalogue())
        QVERIFY(manager.setDeviceName(device.uid, device.udiskUid == QLatin1String("J5L")
                                                      ? QStringLiteral("Press 5")
                                                      : QStringLiteral("Press 6")));
    // Each add writes a fresh in<N>/O1234, so the program name is O1234 both times. kSecond
    // differs from kFirst, so it becomes r2; "feed" is the comment that log prints for both.
    for (const QByteArray &bytes : {kFirst, kSecond}) {
        const ProgramRun added =
            ctl({QStringLiteral("library"), QStringLiteral("add"), QStringLiteral("-m"),
                 QStringLiteral("feed"), file(QStringLiteral("O1234"), bytes)});
        QCOMPARE(added.exitCode, 0);
    }
}

// Runs the built binary to completion and returns its exit code, stdout and stderr. outputFile,
// when set, replaces stdout, as in the /dev/full row.
ProgramRun tst_LibraryCtl::ctl(const QStringList &args, const QString &outputFile)
{
    ProgramRun::Setup setup;
    setup.outputFile = outputFile;
    // Every run in a test points at the same data folder, so one run's additions and approvals are
    // seen by the next.
    setup.environment << QStringLiteral("XDG_DATA_HOME=") + m_dir->filePath(QStringLiteral("data"));
    return ProgramRun::run(QStringLiteral(VELKOR_CTL_PATH), args, m_settings.path(), setup);
}

// Starts the binary and returns at once, for serve loops and concurrent runs. Callers wait, read
// and terminate it themselves. The environment matches ctl(): the settings path as XDG_CONFIG_HOME
// and the same data folder.
std::unique_ptr<QProcess> tst_LibraryCtl::startCtl(const QStringList &args)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("data")));
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(VELKOR_CTL_PATH), args);
    return process;
}

QString tst_LibraryCtl::file(const QString &name, const QByteArray &bytes)
{
    // Static, so folders stay unique across tests too: in1/O1234, in2/O1234, … Files of the same
    // name never overwrite one another.
    static int serial = 0;
    const QString path = m_dir->filePath(QStringLiteral("in%1/").arg(++serial) + name);
    // An empty path is returned when writing fails. The command then receives an empty argument
    // instead of the file.
    return writeFile(path, bytes) ? path : QString();
}

// Each row runs one command against the library of init(). FILE:NAME:TEXT in args stands
// for a new file NAME holding TEXT, OUT:PATH sends standard output to PATH; out and err are
// patterns the whole output matches.
void tst_LibraryCtl::commands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // Both prefixes are computed here, so the rows can match the exact hash printed for existing
    // revisions.
    const QString first = prefix(kFirst);
    const QString second = prefix(kSecond);
    const QString none;
    // A single size serves both log lines because kFirst and kSecond have the same length (31).
    const QString size = QString::number(kFirst.size()); // both revisions'
    // "M30\n" matches neither stored revision, so it becomes r3. Its hash is not computed, so any
    // 12 hex digits are accepted.
    QTest::newRow("add: a new revision")
        << QStringList{"add", "FILE:O1234:M30\n"} << 0 << "O1234 r3 [0-9a-f]{12}\n"
        << none;
    // Identical bytes are not added: stdout still names the existing r2 with its hash, exit 0, and
    // stderr carries the note.
    QTest::newRow("add: unchanged, said on the side")
        << QStringList{"add", "FILE:O1234:" + QString::fromLatin1(kSecond)} << 0
        << "O1234 r2 " + second + "\n"
        << "velkorctl: library .*: 与最新版本 r2 相同，未添加\n";
    // -q comes before the sub-command and drops only the stderr note; the stdout line is
    // unchanged.
    QTest::newRow("add: -q leaves the line alone")
        << QStringList{"-q", "add", "FILE:O1234:" + QString::fromLatin1(kSecond)} << 0
        << "O1234 r2 " + second + "\n"
        << none;
    // Two files in one add: "o1234" is taken as the existing program O1234 (its r3), while
    // PART-A.NC starts at r1.
    QTest::newRow("add: the name in other case is the program")
        << QStringList{"add", "FILE:o1234:M02\n", "FILE:PART-A.NC:M30\n"} << 0
        << "O1234 r3 [0-9a-f]{12}\nPART-A.NC r1 [0-9a-f]{12}\n"
        << none;
    // An unreadable file gives exit 1, yet O2 after it is still added and printed.
    QTest::newRow("add: a missing file, the others still added")
        << QStringList{"add", "/nonexistent/O1", "FILE:O2:M30\n"} << 1 << "O2 r1 [0-9a-f]{12}\n"
        << "velkorctl: library /nonexistent/O1: 无法读取文件 /nonexistent/O1：.*\n";
    // A usage error (exit 2) with no stdout. Only the start of stderr is fixed; ".*" takes the
    // rest.
    QTest::newRow("add: no file") << QStringList{"add"} << 2 << none << "velkorctl: library: .*";
    QTest::newRow("add: --json is not add's")
        << QStringList{"add", "--json", "FILE:O1:M30\n"} << 2 << none
        << "velkorctl: library --json: 此子命令不接受该选项\n.*";
    // Newest first, one revision a line with tab-separated fields. The time is 19 characters of
    // digits, dashes, colons and spaces, and the user field must hold an "@".
    QTest::newRow("log") << QStringList{"log", "o1234"} << 0
                         << "r2\t[-0-9: ]{19}\t" + second + "\t" + size +
                                "\t[^\t]+@[^\t]+\t添加的文件\tfeed\n"
                                "r1\t[-0-9: ]{19}\t" +
                                first + "\t" + size + "\t[^\t]+@[^\t]+\t添加的文件\tfeed\n"
                         << none;
    QTest::newRow("log: unknown program") << QStringList{"log", "O9999"} << 1 << none
                                          << "velkorctl: library O9999: 程序库中没有程序 O9999\n";
    // "r1" and a bare "1" name the same revision. Equal revisions print nothing and exit 0, as
    // diff(1) does.
    QTest::newRow("diff: same") << QStringList{"diff", "O1234", "r1", "1"} << 0 << none << none;
    // The revision may be written "R2". The pattern escapes "+" because the whole string is a
    // regular expression.
    QTest::newRow("diff: two revisions")
        << QStringList{"diff", "O1234", "r1", "R2"} << 1
        << "--- O1234 r1\n\\+\\+\\+ O1234 r2\n@@ -1,4 \\+1,4 @@\n O1234\n G0 X0 Y0\n-G1 X10 "
           "F100\n\\+G1 X10 F250\n M30\n"
        << none;
    // The child's stdout is /dev/full, so writing the diff fails. That must give exit 2 rather
    // than the "differs" status 1.
    QTest::newRow("diff: its output lost is trouble, not a difference")
        << QStringList{"diff", "O1234", "r1", "r2", "OUT:/dev/full"} << 2 << none
        << "velkorctl: .*\n";
    // With one revision given, it is compared with the latest; r2 is the latest, so nothing
    // differs.
    QTest::newRow("diff: one revision against the latest")
        << QStringList{"diff", "O1234", "r2"} << 0 << none << none;
    QTest::newRow("diff: unknown revision") << QStringList{"diff", "O1234", "r1", "r7"} << 2 << none
                                            << "velkorctl: library O1234: 程序 O1234 没有版本 r7\n";
    QTest::newRow("diff: not a revision") << QStringList{"diff", "O1234", "x1"} << 2 << none
                                          << "velkorctl: library x1: 不是版本（r3 或 3）\n.*";
    QTest::newRow("diff: unknown program") << QStringList{"diff", "O9", "r1"} << 2 << none
                                           << "velkorctl: library O9: 程序库中没有程序 O9\n";
    // The device is found by its catalogue name, and the folder is printed with a trailing slash,
    // "/NC/".
    QTest::newRow("approve: by name, into a folder")
        << QStringList{"approve", "o1234", "r1", "Press 5", "--to", "/NC"} << 0
        << "O1234 r1 已批准用于 J5L（/NC/）\n"
        << none;
    // Devices can be given by lower-case U-code or by address, and the lines follow argument
    // order. The revision is the bare "2".
    QTest::newRow("approve: two devices by U-code and address")
        << QStringList{"approve", "O1234", "2", "j6l", "127.0.72.5"} << 0
        << "O1234 r2 已批准用于 J6L（/）\nO1234 r2 已批准用于 J5L（/）\n"
        << none;
    QTest::newRow("approve: unknown revision, nothing approved")
        << QStringList{"approve", "O1234", "r9", "J5L"} << 1 << none
        << "velkorctl: library O1234: 程序 O1234 没有版本 r9\n";
    // The whole stdout must be empty, so no approval line is printed for J5L either when one
    // device in the list is unknown.
    QTest::newRow("approve: a device not in the catalogue")
        << QStringList{"approve", "O1234", "r1", "J5L", "Q9Q"} << 1 << none
        << "velkorctl: library Q9Q: 不在设备列表中\n";
    // A name matching no device is a usage error (exit 2), whereas an unknown U-code or address
    // above gives exit 1.
    QTest::newRow("approve: a name that is no device's")
        << QStringList{"approve", "O1234", "r1", "Press 9"} << 2 << none
        << "velkorctl: library Press 9: 未知设备\n.*";
    QTest::newRow("approve: an address not in the catalogue")
        << QStringList{"approve", "O1234", "r1", "127.0.72.9"} << 1 << none
        << "velkorctl: library 127.0.72.9: 不在设备列表中\n";
    // A folder must start with "/"; "NC" is refused as a usage error.
    QTest::newRow("approve: not a device folder")
        << QStringList{"approve", "O1234", "r1", "J5L", "--to", "NC"} << 2 << none
        << "velkorctl: library NC: 不是设备路径（以 / 开头）\n.*";
    QTest::newRow("withdraw: none approved")
        << QStringList{"withdraw", "O1234", "J5L"} << 1 << none
        << "velkorctl: library J5L: 程序 O1234 没有批准给设备 J5L 的版本\n";
    // Without a terminal or --yes, --json has no way to ask for confirmation, so the combination
    // is refused up front.
    QTest::newRow("release: --json cannot be asked about")
        << QStringList{"release", "J5L", "--json"} << 2 << none
        << "velkorctl: library --json: 加 --json 时不能询问：请加上 --yes 或 --dry-run\n.*";
    QTest::newRow("release: a dry run sends nothing")
        << QStringList{"release", "J5L", "--dry-run", "--yes"} << 2 << none
        << "velkorctl: library --yes: 试运行不发送，不能同时使用\n.*";
    // A --replace-modified value without "DEVICE:" is refused before any device is asked.
    QTest::newRow("release: a confirmation is DEVICE:DEVPATH")
        << QStringList{"release", "J5L", "--dry-run", "--replace-modified", "O3000"} << 2 << none
        << "velkorctl: library --replace-modified O3000: 应是 设备:设备路径，例如 K7P:/O1234\n.*";
    // The confirmation names J6L, which is not among the devices being released, here only J5L.
    QTest::newRow("release: only for the devices released to")
        << QStringList{"release", "J5L", "--dry-run", "--replace-modified", "J6L:/O3000"} << 2
        << none
        << "velkorctl: library --replace-modified J6L:/O3000: 这台设备不在要发布的设备中\n.*";
    // The test's child never runs on a terminal. Without --yes, release stops before sending, with
    // exit 2.
    QTest::newRow("release: not on a terminal, one line says why")
        << QStringList{"release", "J5L"} << 2 << none
        << "velkorctl: library release: 不在终端上，无法询问；确认计划后请加上 --yes "
           "（先用 --dry-run 查看计划）\n";
    QTest::newRow("release: an unknown group is named")
        << QStringList{"release", "@Lathes", "--dry-run"} << 1 << none
        << "velkorctl: library @Lathes: 没有设备组 Lathes\n";
    QTest::newRow("status: an unknown group is named")
        << QStringList{"status", "@Lathes"} << 1 << none
        << "velkorctl: library @Lathes: 没有设备组 Lathes\n";
    QTest::newRow("release: --to is approve's")
        << QStringList{"release", "J5L", "--to", "/NC/"} << 2 << none
        << "velkorctl: library --to: 此子命令不接受该选项\n.*";
    QTest::newRow("status: --yes is release's")
        << QStringList{"status", "J5L", "--yes"} << 2 << none
        << "velkorctl: library --yes: 此子命令不接受该选项\n.*";
    // init() approves nothing and collects nothing, so nothing is pending: exit 0 and empty
    // output.
    QTest::newRow("pending: none waits") << QStringList{"pending"} << 0 << none << none;
    QTest::newRow("pending: takes no operand")
        << QStringList{"pending", "O1234"} << 2 << none << "velkorctl: library: .*";
    QTest::newRow("review: neither approve nor set aside")
        << QStringList{"review", "O1234", "r2"} << 2 << none
        << "velkorctl: library review: 请给出 --approve 或 --set-aside 之一\n.*";
    QTest::newRow("review: both")
        << QStringList{"review", "O1234", "r2", "--approve", "--set-aside"} << 2 << none
        << "velkorctl: library review: 请给出 --approve 或 --set-aside 之一\n.*";
    QTest::newRow("review: not a revision")
        << QStringList{"review", "O1234", "x2", "--set-aside"} << 2 << none
        << "velkorctl: library x2: 不是版本（r3 或 3）\n.*";
    QTest::newRow("review: set aside takes no device")
        << QStringList{"review", "O1234", "r2", "--set-aside", "J5L"} << 2 << none
        << "velkorctl: library: .*";
    // r2 was added from a file, not collected from a machine, so it was never pending review.
    QTest::newRow("review: a revision added as a file waits for none")
        << QStringList{"review", "O1234", "r2", "--approve", "J5L"} << 1 << none
        << "velkorctl: library O1234: 程序 O1234 的版本 r2 不在待审核中\n";
    QTest::newRow("review: a device not in the catalogue")
        << QStringList{"review", "O1234", "r2", "--approve", "Q9Q"} << 1 << none
        << "velkorctl: library Q9Q: 不在设备列表中\n";
    QTest::newRow("approve: --set-aside is review's")
        << QStringList{"approve", "O1234", "r1", "J5L", "--set-aside"} << 2 << none
        << "velkorctl: library --set-aside: 此子命令不接受该选项\n.*";
    QTest::newRow("unknown sub-command")
        << QStringList{"checkout", "O1234"} << 2 << none
        << "velkorctl: library checkout: 不是 library 的子命令\n用法：velkorctl library add .*";
    QTest::newRow("no sub-command") << QStringList{} << 2 << none << "用法：velkorctl library .*";
}

// Turns a row into a command line: OUT: sets where stdout goes and is dropped from the arguments;
// FILE: is replaced by the path of a new file. "library" goes first, and the result is checked
// against whole-output patterns.
void tst_LibraryCtl::commands()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QStringList given;
    QString output;
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1String("OUT:"))) {
            output = arg.mid(4);
        } else if (arg.startsWith(QLatin1String("FILE:"))) {
            // Section 1 is the name and section 2 onward the text, so the text may itself contain
            // colons. "FILE:O1234:M30\n" gives name "O1234" and bytes "M30\n".
            const QString name = arg.section(QLatin1Char(':'), 1, 1);
            given << file(name, arg.section(QLatin1Char(':'), 2).toUtf8());
        } else {
            given << arg;
        }
    }
    given.prepend(QStringLiteral("library"));
    const ProgramRun run = ctl(given, output);
    // Anchored to the whole string, with "." matching newlines, so ".*" can span the rest of a
    // multi-line usage text. An empty pattern matches only empty output.
    const auto whole = [](const QString &pattern) {
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                  QRegularExpression::DotMatchesEverythingOption);
    };
    QVERIFY2(whole(out).match(run.out).hasMatch(), qPrintable(run.out));
    QVERIFY2(whole(err).match(run.err).hasMatch(), qPrintable(run.err));
    QCOMPARE(run.exitCode, exitCode);
}

// Approving, approving again and withdrawing: log --json holds the history and what is in
// force, and nothing is approved that was not asked for.
void tst_LibraryCtl::logJson()
{
    // The same approval given twice is reported as unchanged. Later checks show it adds no second
    // history entry.
    const QStringList approve{"library", "approve", "O1234", "r2", "Press 6"};
    QCOMPARE(ctl(approve).exitCode, 0);
    const ProgramRun again = ctl(approve);
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.out, QStringLiteral("O1234 r2 已是 J6L 的批准版本，未作更改\n"));
    QCOMPARE(ctl({"library", "approve", "O1234", "r1", "J5L"}).exitCode, 0);
    const ProgramRun withdrawn = ctl({"library", "withdraw", "O1234", "J6L"});
    QCOMPARE(withdrawn.exitCode, 0);
    QCOMPARE(withdrawn.out, QStringLiteral("O1234 已撤销对 J6L 的批准\n"));

    const ProgramRun log = ctl({"library", "log", "O1234", "--json"});
    QCOMPARE(log.exitCode, 0);
    const QJsonObject document = QJsonDocument::fromJson(log.out.toUtf8()).object();
    QCOMPARE(document.value("version").toInt(), 1);
    QCOMPARE(document.value("name").toString(), QStringLiteral("O1234"));
    const QJsonArray revisions = document.value("revisions").toArray();
    QCOMPARE(revisions.size(), 2);
    const QJsonObject latest = revisions.at(0).toObject();
    QCOMPARE(latest.value("revision").toInt(), 2);
    QCOMPARE(latest.value("sha256").toString().left(12), prefix(kSecond));
    QCOMPARE(latest.value("size").toInt(), kSecond.size());
    QCOMPARE(latest.value("comment").toString(), QStringLiteral("feed"));
    QCOMPARE(latest.value("source").toString(), QStringLiteral("file"));
    QStringList steps;
    for (const QJsonValue &entry : document.value("approvals").toArray()) {
        const QJsonObject a = entry.toObject();
        steps << a.value("action").toString() + QLatin1Char(' ') + a.value("device").toString() +
                     QLatin1Char(' ') + QString::number(a.value("revision").toInt());
    }
    // Entries are in the order given. The repeat is absent, and a withdrawal records revision 0.
    QCOMPARE(steps, (QStringList{"approve J6L 2", "approve J5L 1", "withdraw J6L 0"}));
    // Only what is in force: J5L r1 into "/". The withdrawn J6L approval is gone.
    const QJsonArray approved = document.value("approved").toArray();
    QCOMPARE(approved.size(), 1);
    QCOMPARE(approved.at(0).toObject().value("device").toString(), QStringLiteral("J5L"));
    QCOMPARE(approved.at(0).toObject().value("folder").toString(), QStringLiteral("/"));

    // The text log ends with the history, one entry a line.
    const ProgramRun text = ctl({"library", "log", "O1234"});
    // Section 4 of the whole text is the user@host field of the first (r2) line. The last line
    // must be the withdrawal of J6L, recorded with that same user@host.
    QVERIFY2(text.out.endsWith(QStringLiteral("\t撤销批准\tJ6L\t-\t-\t") +
                               text.out.section(QLatin1Char('\t'), 4, 4) + QLatin1Char('\n')),
             qPrintable(text.out));
}

// Each state against the simulator, text and JSON, and the exit statuses: 1 while a
// program is not current, 0 once all are, 3 when a device with approvals does not answer.
void tst_LibraryCtl::status()
{
    // Each program holds its own name and M30, giving O2000 r1 and O3000 r1.
    for (const QString &name : {QStringLiteral("O2000"), QStringLiteral("O3000")})
        QCOMPARE(ctl({"library", "add", file(name, name.toLatin1() + "\nM30\n")}).exitCode, 0);
    QCOMPARE(ctl({"library", "approve", "O1234", "r2", "J5L"}).exitCode, 0);
    QCOMPARE(ctl({"library", "approve", "O2000", "r1", "J5L"}).exitCode, 0);
    // Into a folder the device does not have yet.
    QCOMPARE(ctl({"library", "approve", "O3000", "r1", "J5L", "--to", "/NC"}).exitCode, 0);
    // Only top-level files are removed, so the device starts with no /NC folder.
    const QString root = m_sim.root(QStringLiteral("J5L"));
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QVERIFY(QFile::remove(root + QLatin1Char('/') + name));
    putOnDevice(QStringLiteral("/O1234"), kFirst);
    putOnDevice(QStringLiteral("/o2000"), "O2000\nM02\n"); // FAT finds it by any case
    putOnDevice(QStringLiteral("/NOTES.TXT"), "shift notes\n");

    // The device is found by name, and the lines come in the order checked here. O1234 holds r1's
    // bytes, so it is outdated with the revision it holds. O2000's bytes match no revision, so it
    // is modified with no revision. NOTES.TXT is unknown, and /NC/O3000 is missing.
    ProgramRun run = ctl({"library", "status", "Press 5"});
    QCOMPARE(run.out, QStringLiteral("J5L\tO1234\toutdated\tr1\n"
                                     "J5L\tO2000\tmodified\n"
                                     "J5L\tNOTES.TXT\tunknown\n"
                                     "J5L\tO3000\tmissing\n"));
    QCOMPARE(run.exitCode, 1);
    run = ctl({"library", "status", "J5L", "--json"});
    QCOMPARE(run.exitCode, 1);
    // The JSON lists the same programs in the same order. Index 1 (O2000) has a null device_rev,
    // and index 2 (NOTES.TXT) a null approved_rev.
    const QJsonObject document = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(document.value("version").toInt(), 1);
    const QJsonObject device = document.value("devices").toArray().at(0).toObject();
    QCOMPARE(device.value("device").toString(), QStringLiteral("Press 5"));
    QCOMPARE(device.value("ucode").toString(), QStringLiteral("J5L"));
    const QJsonArray programs = device.value("programs").toArray();
    QCOMPARE(programs.size(), 4);
    const QJsonObject outdated = programs.at(0).toObject();
    QCOMPARE(outdated.value("state").toString(), QStringLiteral("outdated"));
    QCOMPARE(outdated.value("approved_rev").toInt(), 2);
    QCOMPARE(outdated.value("device_rev").toInt(), 1);
    QVERIFY(programs.at(1).toObject().value("device_rev").isNull());
    QVERIFY(programs.at(2).toObject().value("approved_rev").isNull());

    // The same size as before (F100 became F250): content tells, not size.
    putOnDevice(QStringLiteral("/O1234"), kSecond);
    putOnDevice(QStringLiteral("/o2000"), "O2000\nM30\n");
    putOnDevice(QStringLiteral("/NC/O3000"), "O3000\nM30\n");
    // With NOTES.TXT gone, every line is current and the exit status is 0.
    QVERIFY(QFile::remove(root + QStringLiteral("/NOTES.TXT")));
    run = ctl({"library", "status"});
    QCOMPARE(run.out, QStringLiteral("J5L\tO1234\tcurrent\tr2\n"
                                     "J5L\tO2000\tcurrent\tr1\n"
                                     "J5L\tO3000\tcurrent\tr1\n"));
    QCOMPARE(run.exitCode, 0);

    // A copy read back is trusted while its size and time stand; a new time has it read again.
    const QString o2000 = root + QStringLiteral("/o2000");
    // "M31" has the same length as "M30". With size and the old time kept, the earlier copy read
    // back is still trusted, and O2000 stays current.
    const QDateTime listed = QFileInfo(o2000).lastModified();
    QVERIFY(writeFile(o2000, "O2000\nM31\n"));
    QVERIFY(setModified(o2000, listed));
    run = ctl({"library", "status", "J5L"});
    QVERIFY2(run.out.contains(QStringLiteral("J5L\tO2000\tcurrent\tr1\n")), qPrintable(run.out));
    // Only the time moves, by 60 seconds; that forces a new read, which finds the changed bytes.
    QVERIFY(setModified(o2000, listed.addSecs(60)));
    run = ctl({"library", "status", "J5L"});
    QVERIFY2(run.out.contains(QStringLiteral("J5L\tO2000\tmodified\n")), qPrintable(run.out));
    QCOMPARE(run.exitCode, 1);

    // A device of the catalogue that nobody answers for.
    QCOMPARE(ctl({"library", "approve", "O1234", "r2", "Press 6"}).exitCode, 0);
    run = ctl({"library", "status"});
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.out.startsWith(QStringLiteral("J5L\tO1234\tcurrent\tr2\nJ5L\tO2000\tmodified\n")),
             qPrintable(run.out));
    QVERIFY2(run.err.contains(QStringLiteral("J6L")), qPrintable(run.err));
}

// A group's approval covers the members it has then and later; a device's own approval wins
// over it, and withdrawing that lets the group's hold again.
void tst_LibraryCtl::groups()
{
    // "@cell" has no members yet, so approving for it fails with exit 1.
    QCOMPARE(ctl({"library", "approve", "O1234", "r1", "@cell"}).exitCode, 1); // no members
    // Creates group "Cell" with Press 5. Later references as "@CELL" and "cell" find it, and JSON
    // keeps the "Cell" spelling.
    ProgramRun run = ctl({"library", "group", "Cell", "Press 5"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ctl({"library", "approve", "O1234", "r1", "@CELL"}).exitCode, 0);
    const QString root = m_sim.root(QStringLiteral("J5L"));
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QVERIFY(QFile::remove(root + QLatin1Char('/') + name));
    // Removes any /NC left on the shared simulator; removeRecursively also succeeds when the
    // folder does not exist.
    QVERIFY(QDir(root + QStringLiteral("/NC")).removeRecursively());
    putOnDevice(QStringLiteral("/O1234"), kFirst);

    // A device catalogued and put in the group after the approval.
    QCOMPARE(CUdiskMgr().addDevice(QStringLiteral("127.0.72.7"), QStringLiteral("J7L"),
                                   QStringLiteral("A6"), true, false),
             0);
    QCOMPARE(ctl({"library", "group", "cell", "J7L"}).exitCode, 0);
    run = ctl({"library", "group", "CELL"});
    QCOMPARE(run.out, QStringLiteral("J5L\nJ7L\n"));
    // J5L holds r1 at "/", matching the group's r1, so it is current and names "Cell". J7L is
    // missing.
    run = ctl({"library", "status", "--json"});
    QCOMPARE(run.exitCode, 1);
    QJsonArray devices =
        QJsonDocument::fromJson(run.out.toUtf8()).object().value("devices").toArray();
    QCOMPARE(devices.size(), 2);
    const auto program = [&](int device) {
        return devices.at(device).toObject().value("programs").toArray().at(0).toObject();
    };
    QCOMPARE(program(0).value("state").toString(), QStringLiteral("current"));
    QCOMPARE(program(0).value("group").toString(), QStringLiteral("Cell"));
    QCOMPARE(devices.at(1).toObject().value("ucode").toString(), QStringLiteral("J7L"));
    QCOMPARE(program(1).value("state").toString(), QStringLiteral("missing"));
    QCOMPARE(program(1).value("approved_rev").toInt(), 1);

    // The device's own approval wins, whichever came later.
    QCOMPARE(ctl({"library", "approve", "O1234", "r2", "J5L"}).exitCode, 0);
    QCOMPARE(ctl({"library", "approve", "O1234", "r1", "@cell", "--to", "/NC"}).exitCode, 0);
    run = ctl({"library", "status", "J5L", "--json"});
    devices = QJsonDocument::fromJson(run.out.toUtf8()).object().value("devices").toArray();
    // program() reads the reassigned devices, now holding only J5L. Its /O1234 is r1 against its
    // own r2.
    QCOMPARE(program(0).value("state").toString(), QStringLiteral("outdated"));
    QCOMPARE(program(0).value("approved_rev").toInt(), 2);
    QVERIFY(program(0).value("group").isNull());

    // A member's approval is withdrawn at its group; the device's own can be.
    run = ctl({"library", "withdraw", "O1234", "J7L"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Cell")), qPrintable(run.err));
    QCOMPARE(ctl({"library", "withdraw", "O1234", "J5L"}).exitCode, 0);
    // With J5L's own approval withdrawn, the group's r1 into /NC holds again. Neither device has
    // /NC/O1234, so both are missing.
    run = ctl({"library", "status", "@cell"});
    QCOMPARE(run.out, QStringLiteral("J5L\tO1234\tmissing\nJ7L\tO1234\tmissing\n"));

    QCOMPARE(ctl({"library", "ungroup", "cell", "J5L"}).exitCode, 0);
    // After J5L leaves and the group's approval is withdrawn, no approval remains, so status
    // prints nothing and exits 0.
    QCOMPARE(ctl({"library", "withdraw", "O1234", "@cell"}).exitCode, 0);
    run = ctl({"library", "status"});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);
}

// A device file collected becomes a revision, once; a folder, a missing file and a device
// nobody answers for are refused; and status trusts the copy collected without reading it.
void tst_LibraryCtl::collect()
{
    const QByteArray bytes = "O5000\nM30\n";
    // Placed at "/O5000" but collected below as "/o5000": the lookup ignores case.
    putOnDevice(QStringLiteral("/O5000"), bytes);
    const QString root = m_sim.root(QStringLiteral("J5L"));
    QVERIFY(QDir(root).mkpath(QStringLiteral("PARTS")));

    ProgramRun run = ctl({"library", "collect", "Press 5", "/o5000"});
    QVERIFY2(run.out == QStringLiteral("O5000 r1 ") + prefix(bytes) + QLatin1Char('\n'),
             qPrintable(run.out + run.err));
    QCOMPARE(run.exitCode, 0);
    // The same bytes are not added again, so -m "again" goes unused and the log shows no r2.
    run = ctl({"library", "collect", "J5L", "/O5000", "-m", "again"});
    QCOMPARE(run.out, QStringLiteral("O5000 r1 ") + prefix(bytes) + QLatin1Char('\n'));
    QVERIFY2(run.err.contains(QStringLiteral("与最新版本 r1 相同，未添加")), qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    run = ctl({"library", "log", "O5000"});
    QVERIFY2(run.out.contains(QStringLiteral("\t从 J5L 收集\n")), qPrintable(run.out));
    QVERIFY2(!run.out.contains(QStringLiteral("r2")), qPrintable(run.out));

    // Both spellings of the folder are refused with exit 1. stderr echoes the argument exactly as
    // given.
    for (const QString &folder : {QStringLiteral("/PARTS"), QStringLiteral("/PARTS/")}) {
        run = ctl({"library", "collect", "J5L", folder});
        QCOMPARE(run.err,
                 QStringLiteral("velkorctl: library %1: 是文件夹，不是文件\n").arg(folder));
        QCOMPARE(run.exitCode, 1);
    }
    run = ctl({"library", "collect", "J5L", "/O9999"});
    QCOMPARE(run.err, QStringLiteral("velkorctl: library /O9999: 设备上没有这个文件\n"));
    QCOMPARE(run.exitCode, 1);
    // Press 6 is J6L, which nobody answers for, so the exit status is 3.
    run = ctl({"library", "collect", "Press 6", "/O5000"});
    QVERIFY2(run.err.contains(QStringLiteral("J6L")), qPrintable(run.err));
    QCOMPARE(run.exitCode, 3);

    // Other bytes of the same size under the time collected: status does not read them back.
    QCOMPARE(ctl({"library", "approve", "O5000", "r1", "J5L"}).exitCode, 0);
    const QString o5000 = root + QStringLiteral("/O5000");
    const QDateTime listed = QFileInfo(o5000).lastModified();
    QVERIFY(writeFile(o5000, "O5000\nM31\n"));
    QVERIFY(setModified(o5000, listed));
    run = ctl({"library", "status", "J5L"});
    QVERIFY2(run.out.contains(QStringLiteral("J5L\tO5000\tcurrent\tr1\n")), qPrintable(run.out));

    // Edited at the machine and collected: the device holds a revision newer than the approved
    // one, which is a change at the machine, not an outdated copy.
    QVERIFY(writeFile(o5000, "O5000\nG1 F300\nM30\n"));
    QVERIFY(setModified(o5000, listed.addSecs(-60)));
    QCOMPARE(ctl({"library", "collect", "J5L", "/O5000"}).exitCode, 0);
    run = ctl({"library", "status", "J5L"});
    QVERIFY2(run.out.contains(QStringLiteral("J5L\tO5000\tmodified\tr2\n")), qPrintable(run.out));
    QCOMPARE(run.exitCode, 1);
}

// Leaves J5L with O1234 r2, O2000 r1 and O3000 r1 approved at "/". The device holds r1 bytes at
// /O1234, no /O2000, other bytes at /O3000, and NOTES.TXT.
void tst_LibraryCtl::approvedAndDrifted()
{
    for (const QString &name : {QStringLiteral("O2000"), QStringLiteral("O3000")})
        QCOMPARE(ctl({"library", "add", file(name, name.toLatin1() + "\nM30\n")}).exitCode, 0);
    QCOMPARE(ctl({"library", "approve", "O1234", "r2", "J5L"}).exitCode, 0);
    QCOMPARE(ctl({"library", "approve", "O2000", "r1", "J5L"}).exitCode, 0);
    QCOMPARE(ctl({"library", "approve", "O3000", "r1", "J5L"}).exitCode, 0);
    const QString root = m_sim.root(QStringLiteral("J5L"));
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QVERIFY(QFile::remove(root + QLatin1Char('/') + name));
    putOnDevice(QStringLiteral("/O1234"), kFirst);
    putOnDevice(QStringLiteral("/O3000"), "O3000\nG1 F80\nM30\n");
    putOnDevice(QStringLiteral("/NOTES.TXT"), "shift notes\n");
}

// When several library.sqlite files exist, only the first the iterator finds is used.
QString tst_LibraryCtl::libraryFolder() const
{
    QDirIterator found(m_dir->filePath(QStringLiteral("data")), {QStringLiteral("library.sqlite")},
                       QDir::Files, QDirIterator::Subdirectories);
    return found.hasNext() ? QFileInfo(found.next()).absolutePath() : QString();
}

// What is missing or outdated goes; a copy changed at the machine stays until it is named;
// a file the library does not know is never touched; origin then names program and revision.
void tst_LibraryCtl::release()
{
    approvedAndDrifted();
    const QString root = m_sim.root(QStringLiteral("J5L"));
    // A dry run still exits 1 while something is not as approved, and /O1234 keeps r1's bytes.
    ProgramRun run = ctl({"library", "release", "Press 5", "--dry-run"});
    QCOMPARE(run.out, QStringLiteral("J5L: 用 O1234 r2 替换 /O1234（设备上是 r1，版本较旧）\n"
                                     "J5L: 发送 O2000 r1 到 /O2000（缺少）\n"
                                     "J5L: 保留 /O3000：机床上已修改；要替换请按名称确认\n"
                                     "J5L:   要替换它请加上 --replace-modified J5L:/O3000\n"
                                     "J5L: 不动 /NOTES.TXT：不在程序库中\n"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readFile(root + QStringLiteral("/O1234")), kFirst);

    // Not on a terminal and not told --yes: nothing is sent.
    run = ctl({"library", "release", "J5L"});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(QStringLiteral("velkorctl: library release: 不在终端上")),
             qPrintable(run.err));
    QVERIFY(!QFile::exists(root + QStringLiteral("/O2000")));

    // --yes sends O1234 r2 and O2000 r1. O3000 is kept unconfirmed, so the run ends with exit 1.
    run = ctl({"library", "release", "J5L", "--yes"});
    QVERIFY2(run.out.contains(QStringLiteral("J5L: 已发送 O2000 r1 到 /O2000，已读回核对\n")),
             qPrintable(run.out + run.err));
    QCOMPARE(run.exitCode, 1); // O3000 stays as the machine left it
    QCOMPARE(readFile(root + QStringLiteral("/O1234")), kSecond);
    QCOMPARE(readFile(root + QStringLiteral("/O2000")), QByteArray("O2000\nM30\n"));
    QCOMPARE(readFile(root + QStringLiteral("/O3000")), QByteArray("O3000\nG1 F80\nM30\n"));
    QCOMPARE(readFile(root + QStringLiteral("/NOTES.TXT")), QByteArray("shift notes\n"));

    // NOTES.TXT is not a program changed at the machine, so confirming it is refused with exit 1.
    run = ctl({"library", "release", "J5L", "--yes", "--replace-modified", "J5L:/NOTES.TXT"});
    QCOMPARE(
        run.err,
        QStringLiteral("velkorctl: library J5L:/NOTES.TXT: 设备上没有这个在机床上修改过的程序\n"));
    QCOMPARE(run.exitCode, 1);
    // The confirmation names the device by name and the path in lower case, and it still matches
    // J5L:/O3000. The machine's copy is collected as r2 for review before r1 replaces it.
    run = ctl({"library", "release", "J5L", "--yes", "--replace-modified", "Press 5:/o3000"});
    QCOMPARE(run.out, QStringLiteral("J5L: /O1234 r2：已是批准版本\n"
                                     "J5L: /O2000 r1：已是批准版本\n"
                                     "J5L: 用 O3000 r1 替换 /O3000（机床上已修改，已确认替换）\n"
                                     "J5L: 不动 /NOTES.TXT：不在程序库中\n"
                                     "J5L: 机床上的副本已收回为 O3000 r2（待审核）；"
                                     "已发送 O3000 r1 到 /O3000，已读回核对\n"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readFile(root + QStringLiteral("/O3000")), QByteArray("O3000\nM30\n"));
    QCOMPARE(ctl({"library", "status", "J5L"}).exitCode, 0);
    // What the machine had is in the library, waiting for review.
    run = ctl({"library", "diff", "O3000", "r1", "r2"});
    QVERIFY2(run.out.contains(QStringLiteral("+G1 F80\n")), qPrintable(run.out + run.err));
    run = ctl({"library", "pending"});
    QVERIFY2(run.out.startsWith(QStringLiteral("O3000\tr2\tJ5L\t")), qPrintable(run.out));

    // origin takes the address and path. Its first line names the revision and approval; a later
    // line records the upload with its source and device.
    run = ctl({"origin", "127.0.72.5", "/O3000"});
    QVERIFY2(run.out.startsWith(QStringLiteral("O3000 r1，由 ")), qPrintable(run.out + run.err));
    QVERIFY2(run.out.contains(QStringLiteral(" 批准用于 J5L\n")), qPrintable(run.out));
    // Each upload of the same bytes names the device it went to.
    QVERIFY2(run.out.contains(QStringLiteral("\tlibrary:O3000 r1\tJ5L\n")), qPrintable(run.out));
    QCOMPARE(run.exitCode, 0);
}

// A copy changed at the machine that cannot be read into the library is not replaced, and the
// user is told why.
void tst_LibraryCtl::releaseKeepsWhatCannotBeCollected()
{
    approvedAndDrifted();
    // Run in-process on the same library the child uses, so the plan and its outcomes can be
    // checked field by field.
    ProgramRelease release(libraryFolder());
    ProgramRelease::Plan plan = release.plan(QStringLiteral("127.0.72.5"), QStringLiteral("J5L"));
    QVERIFY2(plan.ok(), qPrintable(plan.problem));
    // Confirms /O3000, the copy changed at the machine. Replacing it first requires collecting it.
    QVERIFY(plan.confirm(QStringLiteral("/O3000")));
    // Makes J5L's "RF" operation fail, so the collection read of /O3000 fails. It is cleared right
    // after release() so later runs see a normal device.
    QVERIFY(
        m_sim.setFault(QStringLiteral("J5L"), QStringLiteral("RF"), QStringLiteral("err"), "9"));
    const QVector<ProgramRelease::Outcome> outcomes = release.release(plan);
    QVERIFY(m_sim.clearFaults(QStringLiteral("J5L")));
    QStringList results;
    for (const ProgramRelease::Outcome &outcome : outcomes) {
        results << outcome.devicePath + QLatin1Char(' ') + QString::number(int(outcome.done));
        if (outcome.devicePath == QLatin1String("/O3000")) {
            QCOMPARE(outcome.done, ProgramRelease::Done::Failed);
            QVERIFY2(outcome.text.startsWith(QStringLiteral("/O3000 未能收回到程序库，未替换：")),
                     qPrintable(outcome.text));
        }
    }
    // results exists only to list every outcome in the failure message when /O3000 is not among
    // the failed ones.
    QVERIFY2(results.contains(QStringLiteral("/O3000 %1").arg(int(ProgramRelease::Done::Failed))),
             qPrintable(results.join(QLatin1Char(','))));
    const QString root = m_sim.root(QStringLiteral("J5L"));
    // Neither replaced nor collected: the machine's bytes stay and nothing is pending.
    QCOMPARE(readFile(root + QStringLiteral("/O3000")), QByteArray("O3000\nG1 F80\nM30\n"));
    const ProgramRun run = ctl({"library", "pending"});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);
}

// A copy changed at the machine and collected waits for review: listed as pending (and its
// JSON), approved for its machine (which then holds what is approved) or set aside (approved
// nowhere, kept); a review is given once.
void tst_LibraryCtl::review()
{
    approvedAndDrifted();
    // /O3000's bytes differ from the approved r1, so the collected copy becomes r2 and waits for
    // review.
    ProgramRun run = ctl({"library", "collect", "J5L", "/O3000"});
    QCOMPARE(run.exitCode, 0);
    run = ctl({"library", "log", "O3000"});
    QVERIFY2(run.out.contains(QStringLiteral("\t从机床收回 J5L（待审核）\t从 J5L 收集\n")),
             qPrintable(run.out));
    run = ctl({"library", "pending"});
    // One pending line: name, revision, device and a 19-character time, then nothing more.
    QVERIFY2(QRegularExpression(QStringLiteral("^O3000\tr2\tJ5L\t\\d{4}-\\d\\d-\\d\\d "
                                               "\\d\\d:\\d\\d:\\d\\d\n$"))
                 .match(run.out)
                 .hasMatch(),
             qPrintable(run.out + run.err));
    run = ctl({"library", "pending", "--json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonArray pending = QJsonDocument::fromJson(run.out.toUtf8())
                                   .object()
                                   .value(QStringLiteral("pending"))
                                   .toArray();
    QCOMPARE(pending.size(), 1);
    const QJsonObject entry = pending.at(0).toObject();
    QCOMPARE(entry.value(QStringLiteral("name")).toString(), QStringLiteral("O3000"));
    QCOMPARE(entry.value(QStringLiteral("revision")).toInt(), 2);
    QCOMPARE(entry.value(QStringLiteral("device")).toString(), QStringLiteral("J5L"));
    QCOMPARE(entry.value(QStringLiteral("review")).toString(), QStringLiteral("pending"));
    QCOMPARE(entry.value(QStringLiteral("source")).toString(), QStringLiteral("machine"));
    // approved_rev is the revision approved for J5L when this was collected, r1.
    QCOMPARE(entry.value(QStringLiteral("approved_rev")).toInt(), 1);
    QCOMPARE(
        entry.value(QStringLiteral("sha256")).toString(),
        QString::fromLatin1(
            QCryptographicHash::hash("O3000\nG1 F80\nM30\n", QCryptographicHash::Sha256).toHex()));

    // No device is named: the approval goes to the machine it was collected from, J5L, into "/".
    // After that the review is closed and the device holds what is approved.
    run = ctl({"library", "review", "O3000", "r2", "--approve"});
    QCOMPARE(run.out, QStringLiteral("O3000 r2 已批准用于 J5L（/）\n"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ctl({"library", "pending"}).out, QString());
    run = ctl({"library", "status", "J5L"});
    QVERIFY2(run.out.contains(QStringLiteral("J5L\tO3000\tcurrent\tr2\n")), qPrintable(run.out));
    run = ctl({"library", "release", "J5L", "--dry-run"});
    QVERIFY2(run.out.contains(QStringLiteral("J5L: /O3000 r2：已是批准版本\n")),
             qPrintable(run.out));
    run = ctl({"library", "log", "O3000", "--json"});
    const QJsonObject log = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(log.value(QStringLiteral("revisions"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("review")),
             QJsonValue(QStringLiteral("approved")));
    QCOMPARE(log.value(QStringLiteral("approved"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("revision")),
             QJsonValue(2));
    // r2 is already reviewed, so it can be reviewed only once: exit 1.
    run = ctl({"library", "review", "O3000", "r2", "--set-aside"});
    QCOMPARE(run.err,
             QStringLiteral("velkorctl: library O3000: 程序 O3000 的版本 r2 不在待审核中\n"));
    QCOMPARE(run.exitCode, 1);

    // Changed again, collected and set aside: kept, approved nowhere.
    putOnDevice(QStringLiteral("/O3000"), "O3000\nG1 F90\nM30\n");
    QCOMPARE(ctl({"library", "collect", "J5L", "/O3000"}).exitCode, 0);
    run = ctl({"library", "review", "O3000", "r3", "--set-aside"});
    QCOMPARE(run.out, QStringLiteral("O3000 r3 已搁置，仍在程序库中\n"));
    QCOMPARE(ctl({"library", "pending"}).out, QString());
    run = ctl({"library", "status", "J5L"});
    QVERIFY2(run.out.contains(QStringLiteral("J5L\tO3000\tmodified\tr3\n")), qPrintable(run.out));
    run = ctl({"library", "release", "J5L", "--dry-run"});
    QVERIFY2(
        run.out.contains(QStringLiteral("J5L: 保留 /O3000：机床上已修改，程序库中已有它（O3000 "
                                        "r3）；要替换请按名称确认\n")),
        qPrintable(run.out));
    // The same bytes collected again add nothing, and no new review; nor do the bytes of an
    // earlier revision.
    run = ctl({"library", "collect", "J5L", "/O3000"});
    QVERIFY2(run.out.startsWith(QStringLiteral("O3000 r3 ")), qPrintable(run.out));
    // Bytes equal to the earlier r2 print r2 with a different note on stderr. No new revision and
    // no new review appear.
    putOnDevice(QStringLiteral("/O3000"), "O3000\nG1 F80\nM30\n");
    run = ctl({"library", "collect", "J5L", "/O3000"});
    QVERIFY2(run.out.startsWith(QStringLiteral("O3000 r2 ")), qPrintable(run.out));
    QCOMPARE(run.err, QStringLiteral("velkorctl: library /O3000: 与已有版本 r2 相同，未添加\n"));
    QCOMPARE(ctl({"library", "pending"}).out, QString());
}

// The plan is what the user saw: a copy changed at the machine after it was made is held and
// named, nothing written over it.
void tst_LibraryCtl::releaseHoldsWhatChangedSincePlan()
{
    approvedAndDrifted();
    const QString folder = libraryFolder();
    QVERIFY(!folder.isEmpty());
    ProgramRelease release(folder);
    // The plan is made from the device as it stands now. The writes below all land after it with
    // new times.
    ProgramRelease::Plan plan = release.plan(QStringLiteral("127.0.72.5"), QStringLiteral("J5L"));
    QVERIFY2(plan.ok(), qPrintable(plan.problem));
    QVERIFY(plan.confirm(QStringLiteral("/O3000")));
    putOnDevice(QStringLiteral("/O1234"), "O1234\nsaved at the machine\n");
    putOnDevice(QStringLiteral("/O3000"), "O3000\nedited again\n");
    putOnDevice(QStringLiteral("/O2000"), "O2000\nmade at the machine\n");
    // Each planned item (replace O1234, send the missing O2000, replace the confirmed O3000) finds
    // the device changed and is held. NOTES.TXT was never an action, so there are 3 outcomes.
    const QVector<ProgramRelease::Outcome> outcomes = release.release(plan);
    QCOMPARE(outcomes.size(), 3);
    for (const ProgramRelease::Outcome &outcome : outcomes) {
        QCOMPARE(outcome.done, ProgramRelease::Done::Held);
        QVERIFY2(outcome.text.contains(outcome.devicePath), qPrintable(outcome.text));
    }
    const QString root = m_sim.root(QStringLiteral("J5L"));
    QCOMPARE(readFile(root + QStringLiteral("/O1234")),
             QByteArray("O1234\nsaved at the machine\n"));
    QCOMPARE(readFile(root + QStringLiteral("/O3000")), QByteArray("O3000\nedited again\n"));
    QCOMPARE(readFile(root + QStringLiteral("/O2000")), QByteArray("O2000\nmade at the machine\n"));
}

// Release sends by the approvals status reads: a group's for its members, a device's own over
// its group's; origin then names the approval that holds.
void tst_LibraryCtl::releaseFollowsGroupApprovals()
{
    // O2000 r1 is added. Both programs are approved for the group at r1, and O1234 also for J5L
    // itself at r2.
    QCOMPARE(ctl({"library", "add", file("O2000", "O2000\nM30\n")}).exitCode, 0);
    QCOMPARE(ctl({"library", "group", "Cell", "Press 5"}).exitCode, 0);
    QCOMPARE(ctl({"library", "approve", "O1234", "r1", "@cell"}).exitCode, 0);
    QCOMPARE(ctl({"library", "approve", "O2000", "r1", "@cell"}).exitCode, 0);
    QCOMPARE(ctl({"library", "approve", "O1234", "r2", "J5L"}).exitCode, 0);
    const QString root = m_sim.root(QStringLiteral("J5L"));
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QVERIFY(QFile::remove(root + QLatin1Char('/') + name));
    putOnDevice(QStringLiteral("/O1234"), kFirst);

    // The group names its members, as status takes it.
    ProgramRun run = ctl({"library", "release", "@CELL", "--dry-run"});
    // Release reads approvals the way status does. O1234 follows J5L's own r2; O2000 follows the
    // group's r1.
    QCOMPARE(run.out, QStringLiteral("J5L: 用 O1234 r2 替换 /O1234（设备上是 r1，版本较旧）\n"
                                     "J5L: 发送 O2000 r1 到 /O2000（缺少）\n"));
    run = ctl({"library", "release", "@cell", "--yes"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readFile(root + QStringLiteral("/O1234")), kSecond);
    QCOMPARE(readFile(root + QStringLiteral("/O2000")), QByteArray("O2000\nM30\n"));

    // Sent under the group's approval: origin names the device and the group.
    run = ctl({"origin", "127.0.72.5", "/O2000"});
    QVERIFY2(run.out.startsWith(QStringLiteral("O2000 r1，由 ")), qPrintable(run.out + run.err));
    QVERIFY2(run.out.contains(QStringLiteral(" 批准用于 J5L（设备组 Cell）\n")),
             qPrintable(run.out));
    run = ctl({"origin", "127.0.72.5", "/O2000", "--json"});
    // The JSON "library" array's first entry names both the device and the group the approval came
    // from.
    const QJsonObject match = QJsonDocument::fromJson(run.out.toUtf8())
                                  .object()
                                  .value("library")
                                  .toArray()
                                  .at(0)
                                  .toObject();
    QCOMPARE(match.value("device").toString(), QStringLiteral("J5L"));
    QCOMPARE(match.value("group").toString(), QStringLiteral("Cell"));
    // The device's own approval names no group.
    run = ctl({"origin", "127.0.72.5", "/O1234"});
    QVERIFY2(run.out.contains(QStringLiteral(" 批准用于 J5L\n")), qPrintable(run.out));
}

// Another device answering at the catalogued address gets nothing.
void tst_LibraryCtl::releaseRefusesAnotherDevice()
{
    approvedAndDrifted();
    const QString folder = libraryFolder();
    ProgramRelease release(folder);
    // The catalogued address of J5L is asked for as J6L. The simulator answers there as J5L, so
    // the plan fails as WrongDevice, names J5L and holds no items.
    const ProgramRelease::Plan plan =
        release.plan(QStringLiteral("127.0.72.5"), QStringLiteral("J6L"));
    QVERIFY(!plan.ok());
    QCOMPARE(plan.code, Result(ResultCode::WrongDevice));
    QVERIFY2(plan.problem.contains(QStringLiteral("J5L")), qPrintable(plan.problem));
    QVERIFY(plan.items.isEmpty());
}

void tst_LibraryCtl::requestSaved(const QByteArray &bytes)
{
    // O2000 is in the library but approved nowhere, which gives the "not approved here" row. Only
    // O1234 r2 is approved for J5L.
    QCOMPARE(ctl({"library", "add", file("O2000", "O2000\nM30\n")}).exitCode, 0);
    QCOMPARE(ctl({"library", "approve", "O1234", "r2", "J5L"}).exitCode, 0);
    const QString root = m_sim.root(QStringLiteral("J5L"));
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QVERIFY(QFile::remove(root + QLatin1Char('/') + name));
    // Clears J5L's files and its /NC folder, leaving only the request /O9999. /O1234 exists
    // afterwards only if something was sent.
    QVERIFY(QDir(root + QStringLiteral("/NC")).removeRecursively());
    putOnDevice(QStringLiteral("/O9999"), bytes);
}

// A request saved at the control is answered in its place: the approved revision sent, or
// refused; the answer is what the control shows, and the journal names the device.
void tst_LibraryCtl::serve_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("answer"); // a pattern the answer file matches whole
    QTest::addColumn<QString>("line");   // what the line says after the request's path
    QTest::addColumn<bool>("sent");

    // The request sits inside program text with "%" lines. The answer replaces the whole file,
    // upper-cased, with a date and minute.
    QTest::newRow("approved")
        << QByteArray("%\nO9999(REQ O1234)\nM30\n%\n")
        << "\\(SENT O1234 R2 [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}\\)\n"
        << "已发送 O1234 r2 到 /O1234，已读回核对" << true;
    // A number in lower case, "prg=1234", finds O1234 as well.
    QTest::newRow("by number, lower case")
        << QByteArray("(prg=1234)\n") << "\\(SENT O1234 R2 [-0-9: ]{16}\\)\n"
        << "已发送 O1234 r2 到 /O1234，已读回核对" << true;
    // O2000 is known to the library but not approved for J5L. The refusal is written back and
    // nothing is sent.
    QTest::newRow("not approved here")
        << QByteArray("O9999\n(REQ O2000)\n") << "\\(NOT APPROVED O2000 FOR THIS MACHINE\\)\n"
        << "未批准用于这台设备" << false;
    QTest::newRow("unknown") << QByteArray("(REQ PART-A.NC)\n")
                             << "\\(UNKNOWN PROGRAM PART-A.NC\\)\n"
                             << "未知程序" << false;
}

void tst_LibraryCtl::serve()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, answer);
    QFETCH(QString, line);
    QFETCH(bool, sent);
    requestSaved(request);
    const QString root = m_sim.root(QStringLiteral("J5L"));

    // --once makes a single visit. The line gives the device, the path of the request, what was
    // done, and the answer written.
    ProgramRun run = ctl({"library", "serve", "--once", "Press 5"});
    QVERIFY2(run.out.startsWith(QStringLiteral("J5L\t机床请求 ")), qPrintable(run.out + run.err));
    QVERIFY2(run.out.contains(QStringLiteral("（/O9999）：") + line + QStringLiteral("；已回复 (")),
             qPrintable(run.out));
    QCOMPARE(run.exitCode, 0);
    // The answer is written over the request file itself, so /O9999 is read back and matched whole
    // with \A…\z.
    const QString written = QString::fromLatin1(readFile(root + QStringLiteral("/O9999")));
    QVERIFY2(QRegularExpression(QStringLiteral("\\A") + answer + QStringLiteral("\\z"))
                 .match(written)
                 .hasMatch(),
             qPrintable(written));
    QCOMPARE(QFile::exists(root + QStringLiteral("/O1234")), sent);
    if (sent)
        QCOMPARE(readFile(root + QStringLiteral("/O1234")), kSecond);
    QVERIFY(!QFile::exists(root + QStringLiteral("/O2000")));

    // The journal records the request with its answer. A library upload of O1234 r2 appears only
    // when it was sent.
    run = ctl({"journal", "--device", "J5L"});
    const QString journal = run.out;
    QVERIFY2(journal.contains(QStringLiteral("J5L")) &&
                 journal.contains(QStringLiteral("/O9999 <- request:")) &&
                 journal.contains(QStringLiteral(" ") + written.trimmed()),
             qPrintable(journal));
    QCOMPARE(journal.contains(QStringLiteral("library:O1234 r2")), sent);

    // Answered: the next visit leaves it as it is.
    run = ctl({"library", "serve", "--once", "J5L"});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromLatin1(readFile(root + QStringLiteral("/O9999"))), written);
}

// Two services watching one device at once: one serves the request, the other leaves it.
void tst_LibraryCtl::serveTakesARequestOnce()
{
    requestSaved("(REQ O1234)\n");
    const QString root = m_sim.root(QStringLiteral("J5L"));
    // Both processes start before either finishes, so they watch one request file at the same
    // time.
    std::unique_ptr<QProcess> services[2] = {startCtl({"library", "serve", "--once", "J5L"}),
                                             startCtl({"library", "serve", "--once", "J5L"})};
    QString out;
    for (const auto &service : services) {
        QVERIFY(service->waitForFinished(60000));
        QCOMPARE(service->exitCode(), 0);
        out += QString::fromUtf8(service->readAllStandardOutput());
    }
    // Exactly one "SENT" answer across both outputs and no failure to answer, so the other process
    // left the request alone.
    QCOMPARE(out.count(QStringLiteral("；已回复 (SENT O1234 R2 ")), 1);
    QVERIFY2(!out.contains(QStringLiteral("未能回复")), qPrintable(out));
    QVERIFY(QString::fromLatin1(readFile(root + QStringLiteral("/O9999")))
                .startsWith(QStringLiteral("(SENT O1234 R2 ")));
    QCOMPARE(readFile(root + QStringLiteral("/O1234")), kSecond);
    const QString journal = ctl({"journal", "--device", "J5L"}).out;
    // The journal confirms one answer and one upload.
    QCOMPARE(journal.count(QStringLiteral("request:O1234 (SENT")), 1);
    QCOMPARE(journal.count(QStringLiteral("library:O1234 r2")), 1);
}

// A copy changed at the machine that no revision holds is collected, once; a request for it
// then replaces it, its changes being in the library.
void tst_LibraryCtl::serveCollectsWhatChangedAtTheMachine()
{
    // /O9999 asks for nothing, so the visit below only collects.
    requestSaved("O9999\n(NOTHING ASKED)\n");
    const QByteArray tuned = "O1234\nG0 X0 Y0\nG1 X10 F180\nM30\n";
    // The tuned bytes match neither r1 nor r2, so the first visit adds them as r3. The second
    // visit has nothing new to collect and prints nothing.
    putOnDevice(QStringLiteral("/O1234"), tuned);
    ProgramRun run = ctl({"library", "serve", "--once", "J5L"});
    QCOMPARE(run.out, QStringLiteral("J5L\t从机床收回 /O1234：已添加 O1234 r3\n"));
    QCOMPARE(run.exitCode, 0);
    run = ctl({"library", "serve", "--once", "J5L"});
    QCOMPARE(run.out, QString());
    QVERIFY(ctl({"library", "log", "O1234"}).out.contains(QStringLiteral("\t从 J5L 收集\n")));

    // The collected r3 is not the approved revision, so the request sends r2 over it.
    putOnDevice(QStringLiteral("/O9999"), "(REQ O1234)\n");
    run = ctl({"library", "serve", "--once", "J5L"});
    QVERIFY2(run.out.contains(QStringLiteral("已发送 O1234 r2 到 /O1234")), qPrintable(run.out));
    QCOMPARE(readFile(m_sim.root(QStringLiteral("J5L")) + QStringLiteral("/O1234")), kSecond);

    // Changed again and asked for at once: the changes reach the library before the copy is
    // replaced.
    putOnDevice(QStringLiteral("/O1234"), "O1234\nG1 F190\nM30\n");
    putOnDevice(QStringLiteral("/O9999"), "(REQ O1234)\n");
    run = ctl({"library", "serve", "--once", "J5L"});
    QVERIFY2(run.out.startsWith(QStringLiteral("J5L\t从机床收回 /O1234：已添加 O1234 r4\n"
                                               "J5L\t机床请求 O1234（/O9999）：已发送 O1234 r2")),
             qPrintable(run.out));
    QCOMPARE(readFile(m_sim.root(QStringLiteral("J5L")) + QStringLiteral("/O1234")), kSecond);
}

// The service runs until SIGTERM, then ends as asked.
void tst_LibraryCtl::serveEndsOnTerm()
{
    requestSaved("(REQ O1234)\n");
    // --interval 1 keeps visiting until stopped. Output is read until the first answer, so the
    // request was served before the stop.
    std::unique_ptr<QProcess> service = startCtl({"library", "serve", "--interval", "1", "J5L"});
    QString out;
    while (!out.contains(QStringLiteral("已回复"))) {
        QVERIFY2(service->waitForReadyRead(60000), qPrintable(out));
        out += QString::fromUtf8(service->readAllStandardOutput());
    }
    // On Unix terminate() sends SIGTERM. The service must end normally with exit 0 and nothing on
    // stderr.
    service->terminate();
    QVERIFY(service->waitForFinished(60000));
    QCOMPARE(service->exitStatus(), QProcess::NormalExit);
    QCOMPARE(service->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(service->readAllStandardError()), QString());
}

// A device that never answers holds its own lane only: the request of the other is answered
// while it is still waited for, and it is told once.
void tst_LibraryCtl::serveIsNotHeldBySilentDevice()
{
    requestSaved("(REQ O1234)\n");
    // J7L is added to the catalogue and approved O1234 r2, so the service has it to watch.
    QCOMPARE(CUdiskMgr().addDevice(QStringLiteral("127.0.72.7"), QStringLiteral("J7L"),
                                   QStringLiteral("A6"), true, false),
             0);
    QCOMPARE(ctl({"library", "approve", "O1234", "r2", "J7L"}).exitCode, 0);
    // Listing J7L's folder gets no reply, so that device is waited on and J5L is served in the
    // meantime.
    QVERIFY(m_sim.setFault(QStringLiteral("J7L"), QStringLiteral("DIR"), QStringLiteral("silent")));
    const ProgramRun run = ctl({"library", "serve", "--once", "J7L", "J5L"});
    QVERIFY(m_sim.clearFaults(QStringLiteral("J7L")));
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two lines: J5L's request answered first, then a single J7L line. Exit 3 reports the device
    // that did not answer.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("J5L\t机床请求 O1234（/O9999）：已发送")),
             qPrintable(run.out));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("J7L\t")), qPrintable(run.out));
    QCOMPARE(run.exitCode, 3);
}

// The device refuses the program (its disk is full): the answer says so, the log in full.
void tst_LibraryCtl::serveTellsAFailedSend()
{
    requestSaved("(REQ O1234)\n");
    // The "NF" fault on J5L makes the device refuse the program. The answer written back is FAILED
    // with DISK FULL, and /O1234 is not left on the device.
    QVERIFY(m_sim.setFault(QStringLiteral("J5L"), QStringLiteral("NF"), QStringLiteral("err"), "28",
                           1));
    const ProgramRun run = ctl({"library", "serve", "--once", "J5L"});
    QVERIFY(m_sim.clearFaults(QStringLiteral("J5L")));
    QVERIFY2(
        run.out.startsWith(QStringLiteral("J5L\t机床请求 O1234（/O9999）：/O1234 未能发送：")) &&
            run.out.endsWith(QStringLiteral("；已回复 (FAILED O1234 DISK FULL)\n")),
        qPrintable(run.out + run.err));
    const QString root = m_sim.root(QStringLiteral("J5L"));
    QCOMPARE(readFile(root + QStringLiteral("/O9999")), QByteArray("(FAILED O1234 DISK FULL)\n"));
    QVERIFY(!QFile::exists(root + QStringLiteral("/O1234")));
}

// With nothing to do, a visit lists the approved folder and reads no file: the approved copy
// and an old answer are read once, on the first visit, and known by their listing after.
void tst_LibraryCtl::serveQuietVisitsReadNothing()
{
    // /O9999 already holds an answer and /O1234 holds the approved r2, so a visit has nothing to
    // do.
    requestSaved("(SENT O1234 R2 2026-12-14 14:05)\n");
    putOnDevice(QStringLiteral("/O1234"), kSecond);
    // Counters start from zero here so that only the service's own listings and reads are counted.
    QVERIFY(m_sim.resetCounters(QStringLiteral("J5L")));
    std::unique_ptr<QProcess> service = startCtl({"library", "serve", "--interval", "1", "J5L"});
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.counter(QStringLiteral("J5L"), QStringLiteral("DIR")) >= 4,
                             60000);
    // After at least four listings only two reads were made: the first visit reads /O1234 and
    // /O9999, and later visits go by the listing alone.
    QCOMPARE(m_sim.counter(QStringLiteral("J5L"), QStringLiteral("RF")), 2);
    service->terminate();
    QVERIFY(service->waitForFinished(60000));
    QCOMPARE(service->exitCode(), 0);
    // Quiet visits print nothing.
    QCOMPARE(service->readAllStandardOutput(), QByteArray());
}

// Watching every device with approvals, the service takes on a device approved for later.
void tst_LibraryCtl::serveFollowsApprovalsGivenLater()
{
    const QString root = m_sim.root(QStringLiteral("J5L"));
    // Top-level files are cleared; init() left no approvals, so the service starts with no device
    // to watch.
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QVERIFY(QFile::remove(root + QLatin1Char('/') + name));
    putOnDevice(QStringLiteral("/O9999"), "(REQ O1234)\n");
    std::unique_ptr<QProcess> service = startCtl({"library", "serve", "--interval", "1"});
    QString err;
    // waitForReadyRead waits on the current read channel, so it is switched to stderr to see the
    // "no device" message and back to stdout below.
    service->setReadChannel(QProcess::StandardError);
    while (!err.contains(QStringLiteral("没有设备有批准的程序"))) {
        QVERIFY2(service->waitForReadyRead(60000), qPrintable(err));
        err += QString::fromUtf8(service->readAllStandardError());
    }
    // The approval is given while the service runs. A later visit takes on J5L and answers its
    // request.
    QCOMPARE(ctl({"library", "approve", "O1234", "r2", "J5L"}).exitCode, 0);
    service->setReadChannel(QProcess::StandardOutput);
    QString out;
    while (!out.contains(QStringLiteral("已回复"))) {
        QVERIFY2(service->waitForReadyRead(60000), qPrintable(out));
        out += QString::fromUtf8(service->readAllStandardOutput());
    }
    QVERIFY2(out.startsWith(QStringLiteral("J5L\t机床请求 O1234（/O9999）：已发送 O1234 r2")),
             qPrintable(out));
    service->terminate();
    QVERIFY(service->waitForFinished(60000));
    QCOMPARE(service->exitCode(), 0);
}

// Runs with a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(tst_LibraryCtl)
#include "tst_library_ctl.moc"
