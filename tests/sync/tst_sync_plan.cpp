// Which files a sync cycle sends and deletes, and which ones it leaves to their content,
// decided from names and sizes alone.
#include "sync/SyncPlan.h"

#include <QtTest>

namespace {

// "NAME/size" a file, "NAME/" a folder.
DirEntryList listing(const QStringList &entries)
{
    // Each entry's name is the text before the first slash, and its size is everything after that
    // slash; "o7/" leaves the size text empty, which marks a folder of size 0.
    DirEntryList list;
    for (const QString &text : entries) {
        DirEntry entry;
        entry.name = text.section(QLatin1Char('/'), 0, 0);
        const QString size = text.section(QLatin1Char('/'), 1);
        entry.isDir = size.isEmpty();
        // Read as unsigned 32-bit, so "4294967295" keeps its value; text that is not a number, or
        // one too large for 32 bits, gives 0.
        entry.size = size.toUInt();
        list.append(entry);
    }
    return list;
}

// Local entries take their size as a 64-bit number; an entry without a slash gets size 0.
QVector<SyncPlan::LocalFile> localFiles(const QStringList &files)
{
    QVector<SyncPlan::LocalFile> list;
    for (const QString &text : files)
        list.append(
            {text.section(QLatin1Char('/'), 0, 0), text.section(QLatin1Char('/'), 1).toLongLong()});
    return list;
}

} // namespace

class tst_SyncPlan : public QObject
{
    Q_OBJECT

private slots:
    void plan_data();
    void plan();
    void mirrored_data();
    void mirrored();
    void caseClashes();
};

// Each upload row is "local name>device path", so a local name can land on a device name of
// another case, as in "o1234.nc>/O1234.NC".
void tst_SyncPlan::plan_data()
{
    QTest::addColumn<QStringList>("local");    // "name/size"
    QTest::addColumn<QStringList>("device");   // the root listing
    QTest::addColumn<QStringList>("uploads");  // "local name>device path"
    QTest::addColumn<QStringList>("sameSize"); // left to the content, as uploads
    QTest::addColumn<QStringList>("deletions");

    QTest::newRow("other case, same size")
        << QStringList{"o1234.nc/5"} << QStringList{"O1234.NC/5"} << QStringList()
        << QStringList{"o1234.nc>/O1234.NC"} << QStringList();
    QTest::newRow("other case, other size: over the device's name")
        << QStringList{"o1234.nc/9"} << QStringList{"O1234.NC/5"}
        << QStringList{"o1234.nc>/O1234.NC"} << QStringList() << QStringList();
    QTest::newRow("both cases on the device: the same case wins, neither goes")
        << QStringList{"o1.nc/7"} << QStringList{"O1.NC/7", "o1.nc/3"}
        << QStringList{"o1.nc>/o1.nc"} << QStringList() << QStringList();
    // The device's "o7/" parses as a folder, so it matches no file, and the local O7 is planned as
    // an upload under its own name.
    QTest::newRow("a folder of that name is no match")
        << QStringList{"O7/2"} << QStringList{"o7/"} << QStringList{"O7>/O7"} << QStringList()
        << QStringList();
    QTest::newRow("the device's own files and hidden files stay")
        << QStringList{"A.NC/1"}
        << QStringList{"A.NC/1",
                       "F94906DF-601F-47EC-BF52-2A7821BBE975.CONFIG.V1/10",
                       "f94906df-601f-47ec-bf52-2a7821bbe975.config.v2/10",
                       ".trash/1",
                       "B.NC~/1",
                       "GONE/4"}
        << QStringList() << QStringList{"A.NC>/A.NC"} << QStringList{"/GONE"};
    // The device deletes whatever stands at "/SAME": it could be the folder.
    QTest::newRow("a file beside a folder of its name is not deleted")
        << QStringList{"A.NC/1"} << QStringList{"A.NC/1", "SAME/4", "same/", "GONE/2"}
        << QStringList() << QStringList{"A.NC>/A.NC"} << QStringList{"/GONE"};
    // 4294967295 is -1 as a signed 32-bit number; both sides parse it unsigned and equal, so the
    // file lands in sameSize rather than uploads.
    QTest::newRow("4 GiB less one byte compares unsigned")
        << QStringList{"BIG/4294967295"} << QStringList{"BIG/4294967295"} << QStringList()
        << QStringList{"BIG>/BIG"} << QStringList();
}

void tst_SyncPlan::plan()
{
    QFETCH(QStringList, local);
    QFETCH(QStringList, device);
    QFETCH(QStringList, uploads);
    QFETCH(QStringList, sameSize);
    QFETCH(QStringList, deletions);

    const SyncPlan plan(localFiles(local), listing(device));
    // Joining each upload into one string lets QCOMPARE check the names, the paths and their order
    // in a single step.
    const auto texts = [](const QVector<SyncPlan::Upload> &list) {
        QStringList texts;
        for (const SyncPlan::Upload &upload : list)
            texts << upload.localName + QLatin1Char('>') + upload.devicePath;
        return texts;
    };
    // The lists are compared in order, so the plan's ordering is part of what is tested.
    QCOMPARE(texts(plan.uploads()), uploads);
    QCOMPARE(texts(plan.sameSize()), sameSize);
    QCOMPARE(plan.deletions(), deletions);
}

void tst_SyncPlan::mirrored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("mirrored");

    QTest::newRow("program") << "O1234" << true;
    QTest::newRow("with extension") << "PROG1.NC" << true;
    QTest::newRow("tilde inside") << "A~B.NC" << true;
    QTest::newRow("hash at the start only") << "#1.NC" << true;
    QTest::newRow("config V1") << "F94906DF-601F-47EC-BF52-2A7821BBE975.CONFIG.V1" << false;
    QTest::newRow("config V2, lower case")
        << "f94906df-601f-47ec-bf52-2a7821bbe975.config.v2" << false;
    QTest::newRow("dot file") << ".hidden" << false;
    QTest::newRow("vim swap") << ".O1.NC.swp" << false;
    QTest::newRow("emacs lock") << ".#O1.NC" << false;
    QTest::newRow("emacs autosave") << "#O1.NC#" << false;
    QTest::newRow("backup") << "O1.NC~" << false;
    QTest::newRow("office lock") << "~$O1.NC" << false;
}

void tst_SyncPlan::mirrored()
{
    QFETCH(QString, name);
    QFETCH(bool, mirrored);
    // The cases pass only on the name itself, with no size or listing involved.
    QCOMPARE(SyncPlan::isMirrored(name), mirrored);
}

void tst_SyncPlan::caseClashes()
{
    // Three names fold to q1.nc. The expected result lists each of them except Q1.NC, which sorts
    // first in plain code-unit order, and lists them sorted. B and b2 fold to different names and
    // clash with nothing.
    QCOMPARE(SyncPlan::caseClashes({"q1.nc", "B", "Q1.NC", "q1.NC", "b2"}),
             QStringList({"q1.NC", "q1.nc"}));
    // With no two names alike under case folding, the result is empty rather than a list of
    // singletons.
    QVERIFY(SyncPlan::caseClashes({"A", "B"}).isEmpty());
}

QTEST_GUILESS_MAIN(tst_SyncPlan)
#include "tst_sync_plan.moc"
