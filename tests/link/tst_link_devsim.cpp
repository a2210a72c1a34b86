// The command families against the device simulator: every family's reply rules served as
// injected replies, the simulator's own fault modes, and a real round of file operations.
#include "FamilyRunner.h"

#include "support/DevSim.h"

#include <QtTest>

namespace {

// Names the simulated device in every DevSim call; its root, address, faults and counters are all
// looked up under this code.
const QString kCode = QStringLiteral("L1K");

// The command tag a FamilyRunner family sends under.
QString tagOf(const QString &family)
{
    // "NF folder", "NF file" and "NF upload" all send under "NF", and a one-word family is its own
    // tag.
    return family.section(QLatin1Char(' '), 0, 0);
}

} // namespace

class tst_LinkDevSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void familyReplies_data();
    void familyReplies();
    void faultModes_data();
    void faultModes();
    void fileOperations();
    void noDelayOnCommandConnectionsOnly();
    void hostilePathsAreNeverSent_data();
    void hostilePathsAreNeverSent();
    void tooLongIsNoNetworkFailure();
    void tricklingReplyEnds();

private:
    DevSim m_sim;
    QString m_ip;
};

void tst_LinkDevSim::initTestCase()
{
    // The device is registered before the namespace check, but the simulator starts only once that
    // check has passed.
    DevSim::Device device;
    device.code = kCode;
    device.address = QStringLiteral("127.0.0.6");
    m_sim.addDevice(device);
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    m_ip = m_sim.address(kCode);
}

void tst_LinkDevSim::init()
{
    // Faults are cleared before every test function and row, so a fault set for one cannot answer
    // the next.
    QVERIFY(m_sim.clearFaults());
}

void tst_LinkDevSim::familyReplies_data()
{
    addFamilyReplyRows();
}

void tst_LinkDevSim::familyReplies()
{
    QFETCH(QString, family);
    QFETCH(QByteArray, body);
    QFETCH(bool, errorReply);
    QFETCH(Result, result);
    // The shared reply rows are served by the simulator, as an injected body or error under the
    // family's tag, so both suites check one set of expectations.
    QVERIFY(m_sim.setFault(kCode, tagOf(family), errorReply ? "error" : "body", body, 1));
    QCOMPARE(runFamily(family, m_ip), result);
}

void tst_LinkDevSim::faultModes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("arg");
    QTest::addColumn<Result>("result");

    // family       fault        argument                     result
    const struct
    {
        // The family as FamilyRunner names it; tagOf gives the tag the fault is set under.
        const char *family;
        const char *kind;
        // For "raw" this is the whole reply sent as is; for "err" it is the device error number.
        const char *arg;
        // Busy replies give -1005. Replies that close, stop short or break the frame give -1006.
        // err replies give deviceError of their number.
        Result result;
    } rows[] = {
        {"DIR", "busy", "", -1005},
        {"DIR", "err", "70", deviceError(70)},
        {"DIR", "close", "", -1006},     // closed without a reply
        {"DIR", "truncate", "", -1006},  // body cut short
        {"DIR", "badheader", "", -1006}, // no line feed in the header
        {"DIR", "upper", "", 0},         // "OK" is just another first line for DIR
        {"DEL", "busy", "", -1005},
        {"DEL", "err", "12", deviceError(12)},
        {"DEL", "raw", "#ACK,0000000002\nok*", 0},
        {"DEL", "raw", "#ACK,-000000002\nok*", -1006},
        {"DEL", "upper", "", -4},
        {"RN", "busy", "", -1005},
        {"RN", "close", "", -1006},
        {"NF folder", "busy", "", -1005},
        {"NF folder", "err", "28", deviceError(28)},
        {"NF file", "truncate", "", -1006},
        {"NF upload", "err", "28", deviceError(28)},
        {"NF upload", "close", "", -1006},
        {"RF", "busy", "", -1005},
        {"RF", "err", "2", deviceError(2)},
        {"RF", "close", "", -1006},
        {"MODE", "busy", "", -1005},
        {"MODE", "err", "7", deviceError(7)},
        {"MODE", "upper", "", deviceError(1)}, // "OK\n1": not "ok", so minus the second line
        {"MODE", "error", "", -1006},
        {"RST", "busy", "", -1005},
        {"RST", "error", "", -1006},
        {"RST", "badheader", "#ACK,0004194305\n", -1006},
    };
    // The name joins family, kind and argument, which keeps the two "DEL raw" rows apart; rows
    // without an argument end in a space.
    for (const auto &row : rows) {
        const QByteArray name = QByteArray(row.family) + ' ' + row.kind + ' ' + row.arg;
        QTest::newRow(name.constData())
            << QString::fromLatin1(row.family) << QString::fromLatin1(row.kind)
            << QByteArray(row.arg) << row.result;
    }
}

void tst_LinkDevSim::faultModes()
{
    QFETCH(QString, family);
    QFETCH(QString, kind);
    QFETCH(QByteArray, arg);
    QFETCH(Result, result);
    // Faults that let the device do its work need a file for RF and DEL to act on.
    QFile file(m_sim.root(kCode) + QStringLiteral("/A.NC"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("G00\n");
    file.close();
    // Only requests under the family's tag meet the fault; everything else is served normally.
    QVERIFY(m_sim.setFault(kCode, tagOf(family), kind, arg, 1));
    QCOMPARE(runFamily(family, m_ip), result);
}

void tst_LinkDevSim::fileOperations()
{
    const QString root = m_sim.root(kCode);

    // A folder created over the link must appear as a real directory under the simulator's root.
    QCOMPARE(CNewFileCommand(m_ip).makeFolder(QStringLiteral("/NC/")), 0);
    QVERIFY(QFileInfo(root + QStringLiteral("/NC")).isDir());
    // The first 20 bytes are the 16-byte header and "/NC/", the start of the folder path.
    QCOMPARE(m_sim.lastRequest(kCode, QStringLiteral("NF")).left(20),
             QByteArray("#NF,00000000040\n/NC/"));

    QCOMPARE(CNewFileCommand(m_ip).makeEmptyFile(QString::fromUtf8("/NC/空.NC")), 0);
    QCOMPARE(CNewFileCommand(m_ip).makeEmptyFile(QStringLiteral("/NC/B.NC")), 0);

    DirEntryList entries;
    QCOMPARE(CDirCommand(m_ip, QStringLiteral("/NC/")).listDir(&entries), 0);
    QCOMPARE(m_sim.lastRequest(kCode, QStringLiteral("DIR")), QByteArray("#DIR,0000000004\n/NC/*"));
    QStringList names;
    for (const DirEntry &entry : qAsConst(entries))
        names << entry.name;
    names.sort();
    // Names are sorted before comparing, so the simulator's listing order does not matter.
    QCOMPARE(names, (QStringList{QStringLiteral("B.NC"), QString::fromUtf8("空.NC")}));

    QCOMPARE(
        CRenameCommand(m_ip).renamePath(QStringLiteral("/NC/B.NC"), QStringLiteral("/NC/C.NC")), 0);
    QVERIFY(QFile::exists(root + QStringLiteral("/NC/C.NC")));

    QTemporaryFile local;
    QVERIFY(local.open());
    local.write(QByteArray(1000, 'x'));
    local.flush();
    // A positive result is the value the device returned for the upload; no file data is sent in
    // this test.
    const Result requested =
        CNewFileCommand(m_ip).requestUpload(local.fileName(), QStringLiteral("/NC/UP.NC"));
    QVERIFY2(requested.code() > 0, qPrintable(ResultCode::text(requested)));

    QFile stored(root + QStringLiteral("/NC/D.NC"));
    QVERIFY(stored.open(QIODevice::WriteOnly));
    stored.write(QByteArray(1234, 'y'));
    stored.close();
    DownloadDescriptor descriptor;
    // The descriptor must report the stored file's size, a nonzero port and the requested path.
    QCOMPARE(CReadFileCommand(m_ip).requestDownload(QStringLiteral("/NC/D.NC"), &descriptor), 0);
    QCOMPARE(descriptor.size, 1234u);
    QVERIFY(descriptor.port > 0);
    QCOMPARE(descriptor.path, QStringLiteral("/NC/D.NC"));

    // Each path given to CDelCommand ends in a line feed.
    QCOMPARE(CDelCommand(m_ip, {QStringLiteral("/NC/C.NC\n"), QString::fromUtf8("/NC/空.NC\n")})
                 .deletePaths(),
             0);
    QVERIFY(!QFile::exists(root + QStringLiteral("/NC/C.NC")));

    // setUdiskMode returns the mode the device reports, so asking for 1 yields 1.
    QCOMPARE(CModeCommand(m_ip).setUdiskMode(0), 0);
    QCOMPARE(CModeCommand(m_ip).setUdiskMode(1), 1);
    // true forces the replug.
    QCOMPARE(CReplugCommand(m_ip).replug(true), 0);
}

// Command connections send one small request and wait: TCP_NODELAY. Data connections stream
// 1,024-byte blocks that the stack should pack into full segments: no TCP_NODELAY.
void tst_LinkDevSim::noDelayOnCommandConnectionsOnly()
{
    CNewFileCommand command(m_ip);
    // ensureConnected opens the command connection, so its socket option can be read before any
    // request is made.
    QVERIFY(command.ensureConnected() != Sockets::kInvalid);
    QVERIFY(Sockets::noDelay(command.socket()));

    QTemporaryFile local;
    QVERIFY(local.open());
    local.write(QByteArray(4096, 'u'));
    local.flush();
    const Result requested =
        CNewFileCommand(m_ip).requestUpload(local.fileName(), QStringLiteral("/NODELAY.NC"));
    QVERIFY2(requested.code() > 0, qPrintable(ResultCode::text(requested)));
    // The positive upload result is the data port this test connects to.
    const int uploadPort = requested.code();
    Sockets::Handle upload = Sockets::connectTcp(m_ip, quint16(uploadPort), 2000, true);
    QVERIFY(upload != Sockets::kInvalid);
    // The option is read while the handle is open and checked only after closing, so a failing
    // check leaves no socket behind.
    const bool uploadNoDelay = Sockets::noDelay(upload);
    Sockets::close(upload);
    QVERIFY(!uploadNoDelay);

    // The download request needs a stored file for the simulator to describe.
    QFile stored(m_sim.root(kCode) + QStringLiteral("/NODELAY.NC"));
    QVERIFY(stored.open(QIODevice::WriteOnly));
    stored.write(QByteArray(4096, 'd'));
    stored.close();
    DownloadDescriptor descriptor;
    QCOMPARE(CReadFileCommand(m_ip).requestDownload(QStringLiteral("/NODELAY.NC"), &descriptor), 0);
    Sockets::Handle download = Sockets::connectTcp(m_ip, quint16(descriptor.port), 2000, true);
    QVERIFY(download != Sockets::kInvalid);
    const bool downloadNoDelay = Sockets::noDelay(download);
    Sockets::close(download);
    QVERIFY(!downloadNoDelay);
}

void tst_LinkDevSim::hostilePathsAreNeverSent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("refusal");

    // All character refusals share one code; "." and ".." pieces get DevicePathDots instead.
    const int control = ResultCode::UnsafeDeviceName;
    QTest::newRow("line feed") << QStringLiteral("/O1234\n0") << control;
    QTest::newRow("carriage return") << QStringLiteral("/O1234\r") << control;
    QTest::newRow("NUL") << (QStringLiteral("/O1") + QChar(0) + QStringLiteral("X")) << control;
    QTest::newRow("escape sequence") << QStringLiteral("/\x1b]0;owned\x07") << control;
    QTest::newRow("C1 next line") << QStringLiteral("/A\u0085B") << control;
    QTest::newRow("DEL") << QStringLiteral("/A\x7f") << control;
    // A lone surrogate has no UTF-8 form.
    QTest::newRow("lone surrogate") << (QStringLiteral("/A") + QChar(0xd800)) << control;
    // Sent, it would be listed back as U+FFFD: another name than the one written.
    QTest::newRow("noncharacter") << (QStringLiteral("/A") + QChar(0xfffe)) << control;
    QTest::newRow("byte order mark")
        << (QStringLiteral("/") + QChar(0xfeff) + QStringLiteral("A")) << control;
    QTest::newRow("dot dot") << QStringLiteral("/NC/../O1") << int(ResultCode::DevicePathDots);
    QTest::newRow("dot") << QStringLiteral("/./O1") << int(ResultCode::DevicePathDots);
}

// Every command family refuses what the line-based framing cannot carry, before the device
// hears of it: no request of the family, and no connection either.
void tst_LinkDevSim::hostilePathsAreNeverSent()
{
    QFETCH(QString, path);
    QFETCH(int, refusal);
    // Counters start at zero, so any nonzero count can only come from this row.
    QVERIFY(m_sim.resetCounters(kCode));
    QTemporaryFile local;
    QVERIFY(local.open());
    local.write("G00 X1\n");
    local.flush();
    // DIR and makeFolder take folder paths, so they get the path with a trailing slash.
    const QString folder = path + QLatin1Char('/');
    DirEntryList entries;
    DownloadDescriptor descriptor;
    // The path is tried as the rename source and as the rename target, as well as in every other
    // family that carries a path; MODE and RST take no path and are left out.
    const QVector<Result> results = {
        CDirCommand(m_ip, folder).listDir(&entries),
        CDelCommand(m_ip, {path + QLatin1Char('\n')}).deletePaths(),
        CRenameCommand(m_ip).renamePath(path, QStringLiteral("/SAFE")),
        CRenameCommand(m_ip).renamePath(QStringLiteral("/SAFE"), path),
        CNewFileCommand(m_ip).makeFolder(folder),
        CNewFileCommand(m_ip).makeEmptyFile(path),
        CNewFileCommand(m_ip).requestUpload(local.fileName(), path),
        CReadFileCommand(m_ip).requestDownload(path, &descriptor),
    };
    for (const Result &result : results)
        QCOMPARE(result, Result(refusal));
    // A zero bad_requests count also shows that no malformed frame reached the simulator.
    for (const char *family : {"DIR", "DEL", "RN", "NF", "RF", "bad_requests"})
        QCOMPARE(m_sim.counter(kCode, QLatin1String(family)), 0);
    // Each refusal code must have a text to show the user.
    QVERIFY(!ResultCode::text(refusal).isEmpty());
}

// A request that does not fit the frame is refused as too long, not as a network failure.
void tst_LinkDevSim::tooLongIsNoNetworkFailure()
{
    QVERIFY(m_sim.resetCounters(kCode));
    // One slash plus kMaxCommandBytes letters, so the path alone exceeds the limit.
    const QString path = QLatin1Char('/') + QString(CUdiskLink::kMaxCommandBytes, QLatin1Char('A'));
    DirEntryList entries;
    QCOMPARE(CDirCommand(m_ip, path).listDir(&entries), Result(ResultCode::DevicePathTooLong));
    QCOMPARE(CNewFileCommand(m_ip).makeEmptyFile(path), Result(ResultCode::DevicePathTooLong));
    // The too-long request is refused locally: the simulator sees neither a malformed request nor
    // an NF request.
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("bad_requests")), 0);
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), 0);
}

// A device that sends its header and then a byte every second, each within the read
// time-out, is given up on within the reply's overall bound (the test ends at all).
void tst_LinkDevSim::tricklingReplyEnds()
{
    const QString folder = m_sim.root(kCode) + QStringLiteral("/TRICKLE");
    QVERIFY(QDir().mkpath(folder));
    // Forty files make the listing long enough that, at a byte a second, it would take far longer
    // than any reasonable bound.
    for (int i = 0; i < 40; ++i)
        QVERIFY(QFile(folder + QStringLiteral("/O%1.NC").arg(1000 + i)).open(QIODevice::WriteOnly));
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("DIR"), QStringLiteral("trickle"), "1000", 1));
    DirEntryList entries;
    // A trickled reply ends as NoReply, and no partial entries are kept.
    QCOMPARE(CDirCommand(m_ip, QStringLiteral("/TRICKLE/")).listDir(&entries),
             Result(ResultCode::NoReply));
    QVERIFY(entries.isEmpty());
}

QTEST_GUILESS_MAIN(tst_LinkDevSim)
#include "tst_link_devsim.moc"
