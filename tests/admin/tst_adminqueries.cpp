// INFO, VER and FORMAT against the simulator: request bytes and the reading of replies.
#include "support/DevSim.h"
#include "support/ResultText.h"

#include "admin/CFormatCommand.h"
#include "admin/CInfoCommand.h"
#include "admin/CVerCommand.h"

#include <QtTest>

namespace {
// Code of the one simulated device; every fault, counter and recorded request is looked up by it.
const QString kCode = QStringLiteral("Q6A");
const QString kAddress = QStringLiteral("127.0.61.5");
// No device is registered at this address, so a request sent there gets no reply at all.
const QString kNobody = QStringLiteral("127.0.61.99");
} // namespace

class TestAdminQueries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void requestBytes();
    void info_data();
    void info();
    void version_data();
    void version();
    void format_data();
    void format();

private:
    DevSim m_sim;
};

void TestAdminQueries::initTestCase()
{
    // The type "A6" given here is what VER must report back in requestBytes.
    m_sim.addDevice({kCode, "A6", 1, kAddress, {"format_delay=0"}});
    // A failed start aborts the whole class and prints the simulator's own error text.
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void TestAdminQueries::init()
{
    // Runs before each function and each data row, so a fault set for one row cannot answer the
    // next row's request.
    QVERIFY(m_sim.clearFaults());
}

// Each request is compared whole, because the number field differs in width: nine characters for
// INFO, ten for VER and seven for FORMAT.
void TestAdminQueries::requestBytes()
{
    UdiskInfoDef info;
    QCOMPARE(CInfoCommand(kAddress).queryInfo(&info), 0);
    QCOMPARE(m_sim.lastRequest(kCode, "INFO"), QByteArray("#INFO,000000004\ndd\n\n*"));
    UdiskVerDef version;
    QCOMPARE(CVerCommand(kAddress).queryVersion(&version), 0);
    QCOMPARE(m_sim.lastRequest(kCode, "VER"), QByteArray("#VER,0000000004\ndd\n\n*"));
    // With no fault set, the simulator answers VER from the registered device, so the parsed code
    // and type must match what initTestCase gave it.
    QCOMPARE(version.ucode, kCode);
    QCOMPARE(version.typeCode, QString("A6"));
    QCOMPARE(CFormatCommand(kAddress).formatCard(CFormatCommand::defaultParameter()), 0);
    QCOMPARE(m_sim.lastRequest(kCode, "FORMAT"),
             QByteArray("#FORMAT,0000021\ncf:win_default_2g\n\n\n\n*"));
}

void TestAdminQueries::info_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("result");
    // The expected values are joined with '|' in this order; the field is empty when the call must
    // fail and no field is read.
    QTest::addColumn<QString>("fields"); // ip|wifi|extra|total|used|free|signal

    QTest::newRow("eight lines") << QByteArray("body")
                                 << QByteArray("ok\n10.1.2.3\nshop\nx\n1959\n59\n1900\n87\n") << 0
                                 << "10.1.2.3|shop|x|1959|59|1900|87";
    // The final figure is still parsed without its closing newline.
    QTest::newRow("last line unterminated")
        << QByteArray("body") << QByteArray("ok\n10.1.2.3\nshop\nx\n1959\n59\n1900\n87") << 0
        << "10.1.2.3|shop|x|1959|59|1900|87";
    // An empty extra line stays empty, and each figure that is not a number reads as 0 instead of
    // failing the query.
    QTest::newRow("figures not numbers")
        << QByteArray("body") << QByteArray("ok\n10.1.2.3\nshop\n\n12MB\nlots\n-\nhigh\n") << 0
        << "10.1.2.3|shop||0|0|0|0";
    // This reply is one line short of the eight lines in the first row (status plus seven fields),
    // so it fails with -1006.
    QTest::newRow("seven lines") << QByteArray("body")
                                 << QByteArray("ok\n10.1.2.3\nshop\nx\n1959\n59\n1900\n") << -1006
                                 << QString();
    // The status word is matched case-sensitively: "OK" is not taken for "ok" and gives -4.
    QTest::newRow("OK upper case")
        << QByteArray("body") << QByteArray("OK\n10.1.2.3\nshop\nx\n1959\n59\n1900\n87\n") << -4
        << QString();
    // A device error reply and a closed connection both end as -1006, so no field is read.
    QTest::newRow("error reply") << QByteArray("error") << QByteArray("err") << -1006 << QString();
    QTest::newRow("connection closed") << QByteArray("close") << QByteArray() << -1006 << QString();
}

void TestAdminQueries::info()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, body);
    QFETCH(int, result);
    QFETCH(QString, fields);
    QVERIFY(m_sim.setFault(kCode, "INFO", QString::fromLatin1(kind), body, 1));
    UdiskInfoDef info;
    QCOMPARE(CInfoCommand(kAddress).queryInfo(&info), result);
    // On failure the contents of info are left unchecked.
    if (result != 0)
        return;
    const QStringList got = {info.ip,
                             info.wifi,
                             info.extra,
                             QString::number(info.totalMb),
                             QString::number(info.usedMb),
                             QString::number(info.freeMb),
                             QString::number(info.signal)};
    QCOMPARE(got.join('|'), fields);
}

void TestAdminQueries::version_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("fields"); // hardware|software|ucode|typeCode|remark

    // The type code is the fifth line, after the remark.
    QTest::newRow("six lines") << QByteArray("ok\nHW2\n1.20\nK7P\nlathe 3\nA1\n") << 0
                               << "HW2|1.20|K7P|A1|lathe 3";
    // The empty fifth line gives an empty remark, and the seventh line is never read.
    QTest::newRow("extra lines ignored")
        << QByteArray("ok\nHW2\n1.20\nK7P\n\nA9\nmore\n") << 0 << "HW2|1.20|K7P|A9|";
    // Without the sixth line the whole reply is refused, not only the type code.
    QTest::newRow("type code missing")
        << QByteArray("ok\nHW2\n1.20\nK7P\nlathe 3\n") << -1006 << QString();
    QTest::newRow("OK upper case")
        << QByteArray("OK\nHW2\n1.20\nK7P\nlathe 3\nA1\n") << -4 << QString();
}

void TestAdminQueries::version()
{
    QFETCH(QByteArray, body);
    QFETCH(int, result);
    QFETCH(QString, fields);
    QVERIFY(m_sim.setFault(kCode, "VER", "body", body, 1));
    UdiskVerDef version;
    QCOMPARE(CVerCommand(kAddress).queryVersion(&version), result);
    if (result != 0)
        return;
    const QStringList got = {version.hardware, version.software, version.ucode, version.typeCode,
                             version.remark};
    QCOMPARE(got.join('|'), fields);
}

void TestAdminQueries::format_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("arg");
    QTest::addColumn<Result>("result");

    // With an empty kind no fault is set, and the simulator formats normally.
    QTest::newRow("formatted") << kAddress << QByteArray() << QByteArray() << Result(0);
    // Each reply word has its own result: "busy" gives -1005, and an err line followed by
    // CMDNOFOUND gives -1009.
    QTest::newRow("busy") << kAddress << QByteArray("body") << QByteArray("busy") << Result(-1005);
    QTest::newRow("CMDNOFOUND") << kAddress << QByteArray("body") << QByteArray("err\nCMDNOFOUND")
                                << Result(-1009);
    // Here the device's own error number 73 comes back through deviceError, not as a fixed code.
    QTest::newRow("err 73") << kAddress << QByteArray("err") << QByteArray("73") << deviceError(73);
    // Without a number the failure must not read as success.
    QTest::newRow("err without number")
        << kAddress << QByteArray("body") << QByteArray("err\n") << Result(-1006);
    // An unrecognised word gives -4, the same result as the upper-case "OK" in info and version.
    QTest::newRow("unknown word") << kAddress << QByteArray("body") << QByteArray("done")
                                  << Result(-4);
    QTest::newRow("#ERROR,") << kAddress << QByteArray("error") << QByteArray("err")
                             << Result(-1006);
    // kNobody has no simulated device, so nothing answers and the call gives -1007.
    QTest::newRow("no device") << kNobody << QByteArray() << QByteArray() << Result(-1007);
}

void TestAdminQueries::format()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, arg);
    QFETCH(Result, result);
    // Rows with an empty kind leave the simulator's normal FORMAT reply in place.
    if (!kind.isEmpty())
        QVERIFY(m_sim.setFault(kCode, "FORMAT", QString::fromLatin1(kind), arg, 1));
    QCOMPARE(CFormatCommand(address).formatCard(CFormatCommand::defaultParameter()), result);
}

QTEST_GUILESS_MAIN(TestAdminQueries)
#include "tst_adminqueries.moc"
