#include "FirmwareFile.h"

#include "admin/CFirmwareImage.h"

#include <QTemporaryDir>
#include <QtTest>

class TestFirmwareImage : public QObject
{
    Q_OBJECT
private slots:
    void fileByType_data();
    void fileByType();
    void folderOverride();
    void headerCheck_data();
    void headerCheck();
    void missingFile();

private:
    QTemporaryDir m_dir;
};

void TestFirmwareImage::fileByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    QTest::newRow("1") << 1 << "udisk_update.bin";
    QTest::newRow("2") << 2 << "udisk_update.bin";
    QTest::newRow("4") << 4 << "udisk_update.bin";
    QTest::newRow("5") << 5 << "cf_update.bin";
    QTest::newRow("3") << 3 << "dnc_wififs.fw";
    QTest::newRow("6") << 6 << "dnc_wififs.fw";
    QTest::newRow("7") << 7 << "dnc_wififs.fw";
    QTest::newRow("8") << 8 << "dnc_wififs.fw";
    QTest::newRow("other number") << 42 << "dnc_wififs.fw";
    QTest::newRow("255 refused") << 255 << QString();
}

void TestFirmwareImage::fileByType()
{
    QFETCH(int, type);
    QFETCH(QString, file);
    QCOMPARE(CFirmwareImage::fileName(type), file);
    QCOMPARE(CFirmwareImage::pathFor(type).isEmpty(), file.isEmpty());
}

void TestFirmwareImage::folderOverride()
{
    QCOMPARE(CFirmwareImage::folder(), QCoreApplication::applicationDirPath() + "/apps/");
    CFirmwareImage::setFolderOverride(m_dir.path());
    QCOMPARE(CFirmwareImage::pathFor(5), m_dir.path() + "/cf_update.bin");
    CFirmwareImage::setFolderOverride(QString());
}

void TestFirmwareImage::headerCheck_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("magic");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shown");
    const quint32 good = 0x19870923;
    QTest::newRow("header only") << 17940 << good << 1 << 123 << 0 << "1.23";
    QTest::newRow("whole number") << 70000 << good << 1 << 200 << 0 << "2";
    QTest::newRow("limit 100 passes") << 17940 << good << 100 << 123 << 0 << "1.23";
    QTest::newRow("limit 101 fails") << 17940 << good << 101 << 123 << -3 << QString();
    QTest::newRow("request magic") << 17940 << quint32(0x19670923) << 1 << 123 << -3 << QString();
    QTest::newRow("one byte short") << 17939 << good << 1 << 123 << -2 << QString();
    QTest::newRow("empty") << 0 << good << 1 << 123 << -2 << QString();
}

void TestFirmwareImage::headerCheck()
{
    QFETCH(int, size);
    QFETCH(quint32, magic);
    QFETCH(int, limit);
    QFETCH(int, version);
    QFETCH(int, result);
    QFETCH(QString, shown);
    const QString path = m_dir.filePath(QTest::currentDataTag());
    QVERIFY(writeFirmware(path, size, magic, limit, version));
    CFirmwareImage image(path);
    QCOMPARE(image.check(), result);
    if (result == 0)
        QCOMPARE(image.versionText(), shown);
}

void TestFirmwareImage::missingFile()
{
    CFirmwareImage image(m_dir.filePath("nothing.bin"));
    QCOMPARE(image.check(), int(CFirmwareImage::CannotOpen));
}

QTEST_GUILESS_MAIN(TestFirmwareImage)
#include "tst_firmwareimage.moc"
