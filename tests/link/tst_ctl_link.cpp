// velkorctl's device commands end to end against a bare device: what they send, what they
// print and how they exit.
#include "FakeDevice.h"

#include "link/CUdiskLink.h"

#include <QNetworkInterface>
#include <QProcess>
#include <QtTest>

namespace {

// The fake device listens on this loopback address, and every argument that is exactly "IP" in the
// rows is replaced by it before velkorctl runs.
const QString kDeviceIp = QStringLiteral("127.0.0.4");

} // namespace

class tst_CtlLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commands_data();
    void commands();
    void verboseLogsFailedExchanges_data();
    void verboseLogsFailedExchanges();

private:
    std::unique_ptr<FakeDevice> m_device;
};

void tst_CtlLink::initTestCase()
{
    // The suite runs only where the velkor0 interface exists; anywhere else it is skipped rather
    // than failed.
    if (!QNetworkInterface::interfaceFromName(QStringLiteral("velkor0")).isValid())
        QSKIP("run inside the test network namespace (scripts/test)");
    // Every row starts this binary, so a missing binary fails once here instead of in each row.
    QVERIFY(QFile::exists(QStringLiteral(VELKOR_CTL_PATH)));
    m_device = std::make_unique<FakeDevice>(kDeviceIp);
    QVERIFY(m_device->isListening());
}

void tst_CtlLink::commands_data()
{
    QTest::addColumn<QStringList>("args"); // "IP" stands for the device's address
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("request"); // empty: nothing sent
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // a part of standard error

    // Rows that are refused before sending never read the reply, so they share this plain
    // acknowledgement.
    const QByteArray ok = ack("ok");
    // Each reply line name/size/mtime is printed as kind, size, mtime and name, separated by tabs.
    // A folder line "SUB/./." prints size 0 and "-" for the time. The header count 4 is the length
    // of "/NC/", which is the body without the closing star.
    QTest::newRow("ls") << QStringList{"ls", "IP", "/NC/"}
                        << ack("ok\nO1.NC/5/1500000000\nSUB/./.\n") << 0
                        << QByteArray("#DIR,0000000004\n/NC/*")
                        << "f\t5\t1500000000\tO1.NC\nd\t0\t-\tSUB\n"
                        << "";
    QTest::newRow("ls device error")
        << QStringList{"ls", "IP", "/"} << ack("err\n70") << 1 << QByteArray("#DIR,0000000001\n/*")
        << "" << QString::fromUtf8("CF卡头：卡头未插入主机。 (device 70)");
    QTest::newRow("ls busy") << QStringList{"ls", "IP", "/"} << ack("busy") << 1
                             << QByteArray("#DIR,0000000001\n/*") << ""
                             << ResultCode::text(ResultCode::Busy) + " (-1005)";
    // Exit code 2 marks usage errors and checks made before sending, so these rows leave the
    // request column empty. Exit code 1 marks failures reported by the device or the network.
    QTest::newRow("ls without path") << QStringList{"ls", "IP"} << ok << 2 << QByteArray() << ""
                                     << "用法：velkorctl ls DEVICE PATH";
    QTest::newRow("ls bad address")
        << QStringList{"ls", "10.0.0", "/"} << ok << 2 << QByteArray() << ""
        << "velkorctl: ls 10.0.0: 未知设备";
    // Both paths go into one DEL request, each on its own line: 6 bytes for "/A.NC\n" plus 6 for
    // "/OLD/\n" give the count 12.
    QTest::newRow("rm file and folder") << QStringList{"rm", "IP", "/A.NC", "/OLD/"} << ok << 0
                                        << QByteArray("#DEL,0000000012\n/A.NC\n/OLD/\n*") << ""
                                        << "";
    QTest::newRow("rm refused") << QStringList{"rm", "IP", "/A.NC"} << ack("no") << 1
                                << QByteArray("#DEL,0000000006\n/A.NC\n*") << ""
                                << "(-4)";
    // The whole storage is never one typo away, and a folder never goes into itself.
    QTest::newRow("rm the root") << QStringList{"rm", "IP", "/NC/O1", "/"} << ok << 2
                                 << QByteArray() << ""
                                 << "不会删除设备的根文件夹";
    // "//" also counts as the root, so doubled slashes do not get past the check.
    QTest::newRow("rm the root, doubled")
        << QStringList{"rm", "IP", "//"} << ok << 2 << QByteArray() << ""
        << "不会删除设备的根文件夹";
    QTest::newRow("mv the root") << QStringList{"mv", "IP", "/", "/X/"} << ok << 2 << QByteArray()
                                 << ""
                                 << "根文件夹不能改名";
    // "/NC/" and "/nc/SUB/NC" differ only in case and are still refused, so the containment check
    // ignores case.
    QTest::newRow("mv a folder into itself")
        << QStringList{"mv", "IP", "/NC/", "/nc/SUB/NC"} << ok << 2 << QByteArray() << ""
        << "文件夹不能移到它自己里面";
    QTest::newRow("mv") << QStringList{"mv", "IP", "/A.NC", "/B.NC"} << ok << 0
                        << QByteArray("#RN,00000000012\n/A.NC\n/B.NC\n*") << ""
                        << "";
    // NF carries timestamps that change on every run, so this row's "#NF," asks commands() for a
    // prefix check instead of an exact comparison.
    QTest::newRow("mkdir adds /") << QStringList{"mkdir", "IP", "/NEW"} << ok << 0
                                  << QByteArray("#NF,") << ""
                                  << "";
    QTest::newRow("touch folder path")
        << QStringList{"touch", "IP", "/NEW/"} << ok << 2 << QByteArray() << ""
        << "velkorctl: touch /NEW/: 不是设备上的文件路径\n用法：velkorctl touch";
    // For -1 the mode in the reply is printed and the command succeeds. In the next row, the same
    // reply 0 to a request for mode 1 means the change was not taken, so it exits 1.
    QTest::newRow("mode") << QStringList{"mode", "IP", "-1"} << ack("ok\n0") << 0
                          << QByteArray("#MODE,000000007\nAA\n-1\n\n*") << "0\n"
                          << "";
    QTest::newRow("mode not taken") << QStringList{"mode", "IP", "1"} << ack("ok\n0") << 1
                                    << QByteArray("#MODE,000000006\nAA\n1\n\n*") << "0\n"
                                    << "设备仍处于模式 0";
    QTest::newRow("mode out of range")
        << QStringList{"mode", "IP", "2"} << ok << 2 << QByteArray() << ""
        << "velkorctl: mode 2: 模式应是 1、0 或 -1";
    // A busy device refuses the unforced replug, which carries 0 on the wire, and the message
    // points to --force. The forced row sends 1.
    QTest::newRow("replug busy") << QStringList{"replug", "IP"} << ack("busy") << 1
                                 << QByteArray("#RST,0000000006\nAA\n0\n\n*") << ""
                                 << "--force";
    QTest::newRow("replug forced") << QStringList{"replug", "IP", "--force"} << ok << 0
                                   << QByteArray("#RST,0000000006\nAA\n1\n\n*") << ""
                                   << "";
    QTest::newRow("no device") << QStringList{"mv", "127.0.0.9", "/A", "/B"} << ok << 1
                               << QByteArray() << ""
                               << ResultCode::text(ResultCode::NotSent) + " (-1007)";
}

void tst_CtlLink::commands()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, reply);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, request);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // Only an argument that is exactly "IP" is replaced; paths that contain those letters stay as
    // they are.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^IP$")), kDeviceIp);
    m_device->setReply(reply);
    QProcess ctl;
    ctl.start(QStringLiteral(VELKOR_CTL_PATH), args);
    QVERIFY(ctl.waitForFinished(30000));
    // Standard error is read before any check so that a failing check can print it.
    const QString stdErr = QString::fromUtf8(ctl.readAllStandardError());
    // A crash leaves no meaningful exit code, so a normal exit is required before the code is
    // compared.
    QCOMPARE(ctl.exitStatus(), QProcess::NormalExit);
    QVERIFY2(ctl.exitCode() == exitCode, qPrintable(stdErr));
    QCOMPARE(QString::fromUtf8(ctl.readAllStandardOutput()), out);
    QVERIFY2(stdErr.contains(err), qPrintable(stdErr));

    // A row that expects no request waits only briefly before concluding nothing came; a row that
    // expects one gets a longer wait.
    const QByteArray sent = m_device->takeRequest(request.isEmpty() ? 200 : 5000);
    // Only the prefix and the folder path followed by size 0 are checked, because the rest of the
    // NF body holds current timestamps.
    if (request == "#NF,")
        QVERIFY2(sent.startsWith("#NF,") && sent.contains("\n/NEW/\n0\n"), sent.constData());
    else
        QCOMPARE(sent, request);
}

void tst_CtlLink::verboseLogsFailedExchanges_data()
{
    QTest::addColumn<QStringList>("args"); // "IP" stands for the device's address
    QTest::addColumn<QString>("rules");    // QT_LOGGING_RULES; empty: unset
    QTest::addColumn<QString>("pattern");  // the one log line on standard error; empty: none

    // Builds an anchored pattern for the single log line. The address is escaped so its dots match
    // literally, the elapsed time may be any number of milliseconds, and the numeric code must be
    // followed by a space.
    const auto line = [](const QString &ip, int code) {
        return QStringLiteral("^velkor\\.link: DIR %1 failed after \\d+ ms: %2 ")
            .arg(QRegularExpression::escape(ip), QString::number(code));
    };
    const QString busy = line(kDeviceIp, ResultCode::Busy);
    QTest::newRow("-v, busy device") << QStringList{"-v", "ls", "IP", "/"} << QString() << busy;
    QTest::newRow("--verbose, refusing address")
        << QStringList{"--verbose", "ls", "127.0.0.9", "/"} << QString()
        << line(QStringLiteral("127.0.0.9"), ResultCode::NotSent);
    // Without -v and without logging rules, the failed exchange leaves no log line.
    QTest::newRow("quiet by default") << QStringList{"ls", "IP", "/"} << QString() << QString();
    QTest::newRow("QT_LOGGING_RULES")
        << QStringList{"ls", "IP", "/"} << QStringLiteral("velkor.link=true") << busy;
    // Rules from the environment win over -v: disabling velkor.* removes the line even though -v
    // is given.
    QTest::newRow("QT_LOGGING_RULES over -v")
        << QStringList{"-v", "ls", "IP", "/"} << QStringLiteral("velkor.*=false") << QString();
}

void tst_CtlLink::verboseLogsFailedExchanges()
{
    QFETCH(QStringList, args);
    QFETCH(QString, rules);
    QFETCH(QString, pattern);

    args.replaceInStrings(QRegularExpression(QStringLiteral("^IP$")), kDeviceIp);
    // Every row is answered busy, so each run exits 1 and has a failed exchange to log.
    m_device->setReply(ack("busy"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited QT_LOGGING_RULES would change what is logged, so it is removed and only the
    // row's own rules are set.
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!rules.isEmpty())
        env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    QProcess ctl;
    ctl.setProcessEnvironment(env);
    ctl.start(QStringLiteral(VELKOR_CTL_PATH), args);
    QVERIFY(ctl.waitForFinished(30000));
    QCOMPARE(ctl.exitCode(), 1);
    const QString stdErr = QString::fromUtf8(ctl.readAllStandardError());
    // Log lines are picked out by the "velkor." category prefix, so ordinary error text such as
    // the busy message is ignored.
    const QStringList logged = stdErr.split(QLatin1Char('\n')).filter(QStringLiteral("velkor."));
    if (pattern.isEmpty()) {
        QVERIFY2(logged.isEmpty(), qPrintable(stdErr));
    } else {
        QCOMPARE(logged.size(), 1);
        QVERIFY2(QRegularExpression(pattern).match(logged.first()).hasMatch(), qPrintable(stdErr));
    }
    m_device->takeRequest(args.contains(kDeviceIp) ? 5000 : 200);
}

QTEST_GUILESS_MAIN(tst_CtlLink)
#include "tst_ctl_link.moc"
