// DeviceResolver::match: which catalogued device a word on a command line means.
#include "onboarding/DeviceResolver.h"

#include <QtTest>

namespace {

// A device counts as fixed-IP exactly when an address is given; an empty ip gives a router-mode
// entry.
UdiskDevDef device(const QString &name, const QString &udiskUid, const QString &ip)
{
    UdiskDevDef d;
    d.name = name;
    d.udiskUid = udiskUid;
    d.isStatic = !ip.isEmpty();
    d.ip = ip;
    return d;
}

// Two fixed-IP lathes whose names share a start, one router-mode device, and two devices
// that kept the same default name.
const QList<UdiskDevDef> kCatalogue = {
    device(QStringLiteral("Lathe"), QStringLiteral("K7P"), QStringLiteral("10.1.0.7")),
    device(QStringLiteral("Lathe 2"), QStringLiteral("C6F"), QStringLiteral("10.1.0.6")),
    device(QStringLiteral("Mill"), QStringLiteral("R3S"), QString()),
    device(QStringLiteral("普通无线U盘"), QStringLiteral("A2B"), QStringLiteral("10.1.0.2")),
    device(QStringLiteral("普通无线U盘"), QStringLiteral("A3B"), QStringLiteral("10.1.0.3")),
};

} // namespace

Q_DECLARE_METATYPE(DeviceResolver::Kind)

class tst_deviceresolver : public QObject
{
    Q_OBJECT
private slots:
    void match_data();
    void match();
};

void tst_deviceresolver::match_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DeviceResolver::Kind>("kind");
    QTest::addColumn<QString>("value"); // the address, or the U-code to look for
    QTest::addColumn<QStringList>("candidates");

    using K = DeviceResolver::Kind;
    // Candidates use name[ip:code] for fixed-IP entries and name[code] for router-mode ones, in
    // catalogue order.
    const QStringList everyone = {"Lathe[10.1.0.7:K7P]", "Lathe 2[10.1.0.6:C6F]", "Mill[R3S]",
                                  "普通无线U盘[10.1.0.2:A2B]", "普通无线U盘[10.1.0.3:A3B]"};
    // A full four-part address resolves to itself even when nothing in the catalogue has it.
    QTest::newRow("an address stands") << "10.9.9.9" << K::Address << "10.9.9.9" << QStringList();
    // An exact name wins even though "Lathe" is also a prefix of "Lathe 2".
    QTest::newRow("exact name beats a longer one")
        << "Lathe" << K::Address << "10.1.0.7" << QStringList();
    // The trailing space makes "lathe " a prefix of "Lathe 2" only, matched regardless of case.
    QTest::newRow("unique prefix, any case")
        << "lathe " << K::Address << "10.1.0.6" << QStringList();
    // A router-mode device has no address, so matching it by name yields a search for its U-code.
    QTest::newRow("router-mode name is searched") << "Mi" << K::Search << "R3S" << QStringList();
    QTest::newRow("fixed-IP U-code, lower case")
        << "c6f" << K::Address << "10.1.0.6" << QStringList();
    QTest::newRow("router-mode U-code") << "R3S" << K::Search << "R3S" << QStringList();
    // A well-formed U-code that is not catalogued is still searched for, upper-cased.
    QTest::newRow("uncatalogued U-code") << "h6k" << K::Search << "H6K" << QStringList();
    // "LA" is a prefix of both lathes, so only those two are listed.
    QTest::newRow("ambiguous prefix")
        << "LA" << K::Ambiguous << ""
        << QStringList{"Lathe[10.1.0.7:K7P]", "Lathe 2[10.1.0.6:C6F]"};
    QTest::newRow("ambiguous exact name")
        << "普通无线U盘" << K::Ambiguous << ""
        << QStringList{"普通无线U盘[10.1.0.2:A2B]", "普通无线U盘[10.1.0.3:A3B]"};
    // Any Unknown result lists the whole catalogue, including for a three-part address and an
    // empty word.
    QTest::newRow("unknown lists everyone") << "Drill" << K::Unknown << "" << everyone;
    QTest::newRow("not quite an address") << "10.1.0" << K::Unknown << "" << everyone;
    QTest::newRow("empty") << "" << K::Unknown << "" << everyone;
}

void tst_deviceresolver::match()
{
    QFETCH(QString, text);
    QFETCH(DeviceResolver::Kind, kind);
    QFETCH(QString, value);
    const DeviceResolver::Result result = DeviceResolver::match(kCatalogue, text);
    QCOMPARE(result.kind, kind);
    // The value column is checked against udiskUid for Search and against ip for every other kind,
    // so Ambiguous and Unknown results must carry an empty ip.
    QCOMPARE(kind == DeviceResolver::Kind::Search ? result.udiskUid : result.ip, value);
    QTEST(result.candidates, "candidates");
}

QTEST_GUILESS_MAIN(tst_deviceresolver)
#include "tst_deviceresolver.moc"
