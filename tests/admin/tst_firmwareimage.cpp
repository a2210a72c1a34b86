/*
 * Checks how CFirmwareImage picks the image file for a device type, where it looks for that file,
 * how it reads the image header and which files it refuses before any byte is sent. Every test
 * writes into the one temporary folder m_dir, and file names come from the data tag or the set-up
 * word, so rows do not overwrite each other's files. searchOrder changes the XDG variables and the
 * static folder override, and it clears the override before it returns.
 */
#include "FirmwareFile.h"

#include "admin/CFirmwareImage.h"
#include "link/ContentHash.h"
#include "platform/RegistrySettings.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class TestFirmwareImage : public QObject
{
    Q_OBJECT
private slots:
    void fileByType_data();
    void fileByType();
    void searchOrder();
    void headerCheck_data();
    void headerCheck();
    void refusedImages_data();
    void refusedImages();

private:
    QTemporaryDir m_dir;
};

void TestFirmwareImage::fileByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    // Types 1, 2 and 4 share one image name and 5 has its own; 3, 6, 7, 8 and any other number
    // fall through to the third name.
    QTest::newRow("1") << 1 << "udisk_update.bin";
    QTest::newRow("2") << 2 << "udisk_update.bin";
    QTest::newRow("4") << 4 << "udisk_update.bin";
    QTest::newRow("5") << 5 << "cf_update.bin";
    QTest::newRow("3") << 3 << "dnc_wififs.fw";
    QTest::newRow("6") << 6 << "dnc_wififs.fw";
    QTest::newRow("7") << 7 << "dnc_wififs.fw";
    QTest::newRow("8") << 8 << "dnc_wififs.fw";
    QTest::newRow("other number") << 42 << "dnc_wififs.fw";
    // Only 255 is refused, and it gets neither a file name nor a path.
    QTest::newRow("255 refused") << 255 << QString();
}

void TestFirmwareImage::fileByType()
{
    QFETCH(int, type);
    QFETCH(QString, file);
    QCOMPARE(CFirmwareImage::fileName(type), file);
    // A path is produced exactly when a file name exists, whether or not the file is on disk.
    QCOMPARE(CFirmwareImage::pathFor(type).isEmpty(), file.isEmpty());
}

// Images come from the user's data folder first, then the system's, then the old folder beside
// the executable; a missing one is expected in the user's folder, which needs no root.
void TestFirmwareImage::searchOrder()
{
    // The application identity set here forms part of the user and site folder paths below.
    RegistrySettings::applyIdentity();
    // Pointing both XDG variables into m_dir keeps the search away from the real user and system
    // folders.
    qputenv("XDG_DATA_HOME", m_dir.filePath("user").toUtf8());
    qputenv("XDG_DATA_DIRS", m_dir.filePath("site").toUtf8());
    const QString user = m_dir.filePath("user/tarmeld/VelkorBrowser/apps/");
    const QString site = m_dir.filePath("site/tarmeld/VelkorBrowser/apps/");
    // The folder beside the executable comes last and does not depend on the environment.
    const QString beside = QCoreApplication::applicationDirPath() + "/apps/";
    QCOMPARE(CFirmwareImage::folders(), (QStringList{user, site, beside}));
    QCOMPARE(CFirmwareImage::userFolder(), user);

    QCOMPARE(CFirmwareImage::pathFor(5), user + "cf_update.bin");
    QVERIFY(QDir().mkpath(site) && QDir().mkpath(user));
    QVERIFY(writeFirmware(site + "cf_update.bin", 17940));
    // Only the site folder holds the image, so it is found there.
    QCOMPARE(CFirmwareImage::pathFor(5), site + "cf_update.bin");
    QVERIFY(writeFirmware(user + "cf_update.bin", 17940));
    // Once both folders hold a copy, the user folder wins.
    QCOMPARE(CFirmwareImage::pathFor(5), user + "cf_update.bin");
    // Type 1's image exists nowhere, so its path falls back to the user folder even though the
    // site folder now holds a file for type 5.
    QCOMPARE(CFirmwareImage::pathFor(1), user + "udisk_update.bin");

    // An override replaces the whole list with a single folder and adds a trailing slash to it.
    CFirmwareImage::setFolderOverride(m_dir.filePath("elsewhere"));
    QCOMPARE(CFirmwareImage::folders(), QStringList{m_dir.filePath("elsewhere/")});
    QCOMPARE(CFirmwareImage::pathFor(5), m_dir.filePath("elsewhere/cf_update.bin"));
    // The override is static; an empty string clears it.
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
    // This is the magic of an acceptable image; the "request magic" row shows that another value
    // is refused with -3.
    const quint32 good = 0x19870923;
    // 17940 bytes is the smallest size accepted, since the row one byte short gets -2. Version 123
    // is shown as 1.23.
    QTest::newRow("header only") << 17940 << good << 1 << 123 << 0 << "1.23";
    // Version 200 shows as "2", not "2.00": a zero fraction is dropped.
    QTest::newRow("whole number") << 70000 << good << 1 << 200 << 0 << "2";
    // The limit field is accepted up to 100; 101 is refused with the same -3 as a wrong magic.
    QTest::newRow("limit 100 passes") << 17940 << good << 100 << 123 << 0 << "1.23";
    QTest::newRow("limit 101 fails") << 17940 << good << 101 << 123 << -3 << QString();
    QTest::newRow("request magic") << 17940 << quint32(0x19670923) << 1 << 123 << -3 << QString();
    QTest::newRow("one byte short") << 17939 << good << 1 << 123 << -2 << QString();
    // A zero-byte file gives Empty, not the -2 of a short header.
    QTest::newRow("empty") << 0 << good << 1 << 123 << int(CFirmwareImage::Empty) << QString();
}

void TestFirmwareImage::headerCheck()
{
    QFETCH(int, size);
    QFETCH(quint32, magic);
    QFETCH(int, limit);
    QFETCH(int, version);
    QFETCH(int, result);
    QFETCH(QString, shown);
    // Each row gets its own file, named after its data tag.
    const QString path = m_dir.filePath(QTest::currentDataTag());
    QVERIFY(writeFirmware(path, size, magic, limit, version));
    CFirmwareImage image(path);
    QCOMPARE(image.check(), result);
    // The version text is checked only for an accepted image.
    if (result == 0)
        QCOMPARE(image.versionText(), shown);
}

// An image that cannot be the one to send is refused before anything is sent, each for its own
// reason; a special file is never opened in a way that waits (a FIFO without a writer).
void TestFirmwareImage::refusedImages_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<int>("result");
    // No branch below creates anything for "missing", so the path does not exist.
    QTest::newRow("missing") << "missing" << int(CFirmwareImage::Missing);
    QTest::newRow("FIFO") << "fifo" << int(CFirmwareImage::NotRegular);
    QTest::newRow("0 bytes") << "empty" << int(CFirmwareImage::Empty);
    QTest::newRow("folder") << "folder" << int(CFirmwareImage::Folder);
    QTest::newRow("cut inside the header") << "short" << int(CFirmwareImage::TooShort);
    QTest::newRow("truncated, checksum file beside it")
        << "truncated" << int(CFirmwareImage::ChecksumMismatch);
    QTest::newRow("whole, checksum file beside it") << "whole" << int(CFirmwareImage::Ok);
    QTest::newRow("whole, a FIFO as its checksum file")
        << "fifosums" << int(CFirmwareImage::ChecksumMismatch);
}

void TestFirmwareImage::refusedImages()
{
    QFETCH(QString, setUp);
    QFETCH(int, result);
    const QString path = m_dir.filePath(setUp + ".bin");
    if (setUp == "fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (setUp == "empty") {
        QVERIFY(writeFirmware(path, 0));
    } else if (setUp == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (setUp == "short") {
        // 17000 bytes is below the 17940 that a header needs, which gives TooShort.
        QVERIFY(writeFirmware(path, 17000));
    } else if (setUp == "truncated" || setUp == "whole") {
        // The maker's checksum of the whole image; the file holds 20,000 of its 262,144 bytes.
        QVERIFY(writeFirmware(path, 262144));
        QFile sums(path + ".sha256");
        QVERIFY(sums.open(QIODevice::WriteOnly));
        // The name listed here differs from the image's own name and the "whole" row still passes,
        // so the listed name does not have to match.
        sums.write(ContentHash::toText(ContentHash::ofFile(path)).toLatin1() + "  image.bin\n");
        sums.close();
        // The file is cut only after its checksum is written, so the checksum file describes bytes
        // that the image no longer holds.
        if (setUp == "truncated")
            QVERIFY(QFile::resize(path, 20000));
    } else if (setUp == "fifosums") {
        QVERIFY(writeFirmware(path, 262144));
        // The image itself is whole; only its checksum file is a FIFO, and the check ends as
        // ChecksumMismatch without waiting on it.
        QVERIFY(::mkfifo(QFile::encodeName(path + ".sha256").constData(), 0600) == 0);
    }
    CFirmwareImage image(path);
    QCOMPARE(image.check(), result);
    if (result != CFirmwareImage::Ok) {
        // Every refusal code has readable text, and a refused image exposes no bytes.
        QVERIFY(!CFirmwareImage::refusalText(result).isEmpty());
        QVERIFY(image.bytes().isEmpty());
        return;
    }
    // Only the "whole" row gets here: the full size is kept, the checksum file confirmed the
    // image, and the summary shows the digest.
    QCOMPARE(image.size(), qint64(262144));
    QVERIFY(image.checksumConfirmed());
    QVERIFY(image.summaryText().contains(ContentHash::toText(image.sha256())));
}

QTEST_GUILESS_MAIN(TestFirmwareImage)
#include "tst_firmwareimage.moc"
