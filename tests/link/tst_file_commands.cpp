// The file command families against a bare device: the requests byte for byte, every
// family's reply rules, the DIR listing lines and the checks made before anything is sent.
#include "FakeDevice.h"
#include "FamilyRunner.h"

#include <QDateTime>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The fake device for this suite listens on this loopback address.
const QString kDeviceIp = QStringLiteral("127.0.0.3");

} // namespace

class tst_FileCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void requests_data();
    void requests();
    void createRequests_data();
    void createRequests();
    void uploadRequest();
    void familyReplies_data();
    void familyReplies();
    void dirListing_data();
    void dirListing();
    void refusedBeforeSending_data();
    void refusedBeforeSending();

private:
    std::unique_ptr<FakeDevice> m_device;
};

void tst_FileCommands::initTestCase()
{
    if (!QNetworkInterface::interfaceFromName(QStringLiteral("velkor0")).isValid())
        QSKIP("run inside the test network namespace (scripts/test)");
    m_device = std::make_unique<FakeDevice>(kDeviceIp);
    QVERIFY(m_device->isListening());
}

// Every header line is 16 bytes: the tag and comma are padded with digits to 15 characters, then a
// line feed follows. The number counts the body up to the closing star, so "/A.NC\n" gives 6 for
// DEL and "/A.NC\n/B.NC\n" gives 12 for RN.
void tst_FileCommands::requests_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("DIR") << "DIR" << QByteArray("#DIR,0000000001\n/*");
    QTest::newRow("DEL") << "DEL" << QByteArray("#DEL,0000000006\n/A.NC\n*");
    QTest::newRow("RN") << "RN" << QByteArray("#RN,00000000012\n/A.NC\n/B.NC\n*");
    // RF's body is the path and two empty lines: 6 plus 1 plus 1 gives 8.
    QTest::newRow("RF") << "RF" << QByteArray("#RF,00000000008\n/A.NC\n\n\n*");
    // "AA\n1\n\n" is 3 plus 2 plus 1 bytes, giving the count 6.
    QTest::newRow("MODE") << "MODE" << QByteArray("#MODE,000000006\nAA\n1\n\n*");
    QTest::newRow("RST") << "RST" << QByteArray("#RST,0000000006\nAA\n0\n\n*");
}

void tst_FileCommands::requests()
{
    QFETCH(QString, family);
    QFETCH(QByteArray, wire);
    m_device->setReply(ack("ok"));
    runFamily(family, kDeviceIp);
    // The request must match byte for byte, header count included.
    QCOMPARE(m_device->takeRequest(), wire);
}

void tst_FileCommands::createRequests_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("path");
    QTest::newRow("folder") << 0 << "/NC/NEW/";
    QTest::newRow("empty file") << 1 << QString::fromUtf8("/NC/新.NC");
}

void tst_FileCommands::createRequests()
{
    QFETCH(int, which);
    QFETCH(QString, path);
    m_device->setReply(ack("ok"));
    // The three timestamps in the request must fall between this reading of the clock and the one
    // taken after the call.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    CNewFileCommand command(kDeviceIp);
    QCOMPARE(which == 0 ? command.makeFolder(path) : command.makeEmptyFile(path), 0);
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    const QByteArray request = m_device->takeRequest();
    // After the path comes a size line of 0 for both a folder and an empty file; the three numbers
    // after it are the timestamps.
    const QRegularExpression shape(
        QStringLiteral("^#NF,(\\d{11})\n(.*)\n0\n(\\d+)\n(\\d+)\n(\\d+)\n\\*$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = shape.match(QString::fromUtf8(request));
    QVERIFY2(match.hasMatch(), request.constData());
    // 17 is the 16-byte header plus the closing star, so the header's count must equal the body
    // length.
    QCOMPARE(match.captured(1).toInt(), request.size() - 17);
    QCOMPARE(match.captured(2), path);
    for (int i = 3; i <= 5; ++i) {
        QVERIFY(match.captured(i).toLongLong() >= before);
        QVERIFY(match.captured(i).toLongLong() <= after);
    }
}

void tst_FileCommands::uploadRequest()
{
    QTemporaryDir dir;
    QFile local(dir.filePath(QStringLiteral("P.NC")));
    QVERIFY(local.open(QIODevice::WriteOnly));
    QCOMPARE(local.write("G01 X10\n"), qint64(8));
    local.close();
    const QFileInfo info(local.fileName());

    // requestUpload returns the second line of the reply, here 5001, on success.
    m_device->setReply(ack("ok\n5001"));
    QCOMPARE(CNewFileCommand(kDeviceIp).requestUpload(local.fileName(), QStringLiteral("/NC/P.NC")),
             5001);
    const QByteArray request = m_device->takeRequest();
    // The header count is zero-padded to 11 digits and again equals the request size minus 17.
    QCOMPARE(request.left(16),
             "#NF," + QByteArray::number(request.size() - 17).rightJustified(11, '0') + '\n');
    const QList<QByteArray> lines = request.split('\n');
    // The seven lines are the header, the path, the size, three more fields and the star. The
    // fifth line must be the local file's modification time in seconds.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(1), QByteArray("/NC/P.NC"));
    QCOMPARE(lines.at(2), QByteArray("8"));
    QCOMPARE(lines.at(4).toLongLong(), info.lastModified().toSecsSinceEpoch());
    QCOMPARE(lines.at(6), QByteArray("*"));

    // An empty local file becomes the empty-file request.
    QFile empty(dir.filePath(QStringLiteral("E.NC")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    m_device->setReply(ack("ok"));
    QCOMPARE(CNewFileCommand(kDeviceIp).requestUpload(empty.fileName(), QStringLiteral("/E.NC")),
             0);
    // An empty local file sends a size line of 0, and the result is 0 rather than a value from the
    // reply.
    QVERIFY(m_device->takeRequest().contains("\n/E.NC\n0\n"));
}

void tst_FileCommands::familyReplies_data()
{
    addFamilyReplyRows();
}

void tst_FileCommands::familyReplies()
{
    QFETCH(QString, family);
    QFETCH(QByteArray, body);
    QFETCH(bool, errorReply);
    QFETCH(Result, result);
    // Rows marked errorReply are answered with an "#ERROR," frame; the others wrap the body in an
    // acknowledgement.
    m_device->setReply(errorReply ? frame("#ERROR,", body) : ack(body));
    QCOMPARE(runFamily(family, kDeviceIp), result);
}

void tst_FileCommands::dirListing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("entries"); // kind name size mtime

    // A folder line such as "SUB/./." lists with size 0 and time 0.
    QTest::newRow("file and folder") << QByteArray("ok\nPROG1.NC/1024/1500000000\nSUB/./.\n")
                                     << QStringList{"f PROG1.NC 1024 1500000000", "d SUB 0 0"};
    QTest::newRow("no entries") << QByteArray("ok\n") << QStringList();
    // A bare "ok" without a line feed is a valid empty listing.
    QTest::newRow("status only") << QByteArray("ok") << QStringList();
    // Four pieces, two pieces, dot entries and an empty name are skipped.
    QTest::newRow("skipped lines") << QByteArray("ok\nA/B/C/D\nA/1\n./0/0\n../0/0\n/1/2\nK.NC/1/2")
                                   << QStringList{"f K.NC 1 2"};
    // A field that is not a usable number becomes 0 rather than failing the listing: "abc", "-1"
    // and a size too large to read all give 0.
    QTest::newRow("not a number is 0") << QByteArray("ok\nX.NC/abc/1\nY.NC/5/-1\nZ.NC/4294967296/7")
                                       << QStringList{"f X.NC 0 1", "f Y.NC 5 0", "f Z.NC 0 7"};
    QTest::newRow("folder ignores third piece")
        << QByteArray("ok\nD/./99") << QStringList{"d D 0 0"};
    // Entries keep the device's order; nothing is sorted.
    QTest::newRow("device order kept")
        << QByteArray("ok\nz/1/1\na/./.\nm/2/2") << QStringList{"f z 1 1", "d a 0 0", "f m 2 2"};
    QTest::newRow("UTF-8 name") << QByteArray("ok\n\xe7\xa8\x8b\xe5\xba\x8f.NC/3/4")
                                << QStringList{QString::fromUtf8("f 程序.NC 3 4")};
    QTest::newRow("names with blanks")
        << QByteArray("ok\nA B.NC/3/4\n") << QStringList{"f A B.NC 3 4"};
}

void tst_FileCommands::dirListing()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, entries);
    m_device->setReply(ack(body));
    DirEntryList listed;
    QCOMPARE(CDirCommand(kDeviceIp, QStringLiteral("/")).listDir(&listed), 0);
    QStringList described;
    for (const DirEntry &entry : qAsConst(listed)) {
        // Each entry is written as kind, name, size and time so the whole listing can be compared
        // with the row's list in one step.
        described << QStringLiteral("%1 %2 %3 %4")
                         .arg(entry.isDir ? QLatin1Char('d') : QLatin1Char('f'))
                         .arg(entry.name)
                         .arg(entry.size)
                         .arg(entry.mtime);
    }
    QCOMPARE(described, entries);
}

void tst_FileCommands::refusedBeforeSending_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("argument");
    // which selects makeFolder (0), makeEmptyFile (1), or requestUpload from a local file (2).
    QTest::newRow("folder without /") << 0 << "/NEW";
    QTest::newRow("file ending in /") << 1 << "/NEW/";
    QTest::newRow("empty file path") << 1 << "";
    QTest::newRow("missing local file") << 2 << "/no/such/local/file";
    QTest::newRow("local folder") << 2 << "/";
}

void tst_FileCommands::refusedBeforeSending()
{
    QFETCH(int, which);
    QFETCH(QString, argument);
    m_device->setReply(ack("ok"));
    {
        CNewFileCommand command(kDeviceIp);
        const Result result = which == 0   ? command.makeFolder(argument)
                              : which == 1 ? command.makeEmptyFile(argument)
                                           : command.requestUpload(argument, QStringLiteral("/X"));
        // Every refusal here is LocalFile, whether the fault lies in the device path or in the
        // local file.
        QCOMPARE(result, Result(ResultCode::LocalFile));
    }
    // An empty request shows the command gave up before sending anything.
    QCOMPARE(m_device->takeRequest(), QByteArray());
}

QTEST_GUILESS_MAIN(tst_FileCommands)
#include "tst_file_commands.moc"
