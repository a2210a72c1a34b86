// File list rows (hidden names, order, row data, icons) and the size text.
#include "files/FileListRows.h"
#include "files/ItemDef.h"

#include <QStandardItem>
#include <QTest>

namespace {

// "name/size/mtime" for a file, "name/" for a folder.
DirEntryList listing(const QStringList &entries)
{
    DirEntryList list;
    for (const QString &text : entries) {
        const QStringList parts = text.split(QLatin1Char('/'));
        DirEntry entry;
        entry.name = parts.at(0);
        if (parts.size() == 2) {
            entry.isDir = 1;
        } else {
            entry.size = parts.at(1).toUInt();
            entry.mtime = parts.at(2).toUInt();
        }
        list.append(entry);
    }
    return list;
}

} // namespace

class TestFileList : public QObject
{
    Q_OBJECT

private slots:
    void formatSizeText_data();
    void formatSizeText();
    void rowOrder_data();
    void rowOrder();
    void rowData();
    void icons();
};

void TestFileList::formatSizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0.00B";
    QTest::newRow("largest bytes") << qint64(1023) << "1023.00B";
    QTest::newRow("one KB") << qint64(1024) << "1.00KB";
    QTest::newRow("KB and a half") << qint64(1536) << "1.50KB";
    QTest::newRow("one MB") << qint64(1048576) << "1.00MB";
    QTest::newRow("one GB") << qint64(1073741824) << "1.00GB";
    QTest::newRow("largest 32-bit") << qint64(4294967295LL) << "4.00GB";
    QTest::newRow("negative") << qint64(-5) << "-5.00B";
}

void TestFileList::formatSizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(formatSize(bytes), text);
}

void TestFileList::rowOrder_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("names");

    const QStringList files = {"b.txt/1/30", "SUB/", "A.nc/1/10", "ZED/", "c.NC/1/20"};
    QTest::newRow("name ascending, folders after files in device order")
        << files << true << true << QStringList{"A.nc", "b.txt", "c.NC", "SUB", "ZED"};
    QTest::newRow("name descending")
        << files << true << false << QStringList{"c.NC", "b.txt", "A.nc", "SUB", "ZED"};
    QTest::newRow("date ascending")
        << files << false << true << QStringList{"A.nc", "c.NC", "b.txt", "SUB", "ZED"};
    const QStringList undated = {"new/1/1500000000", "old/1/0", "mid/1/1400000000"};
    QTest::newRow("undated first when ascending")
        << undated << false << true << QStringList{"old", "mid", "new"};
    QTest::newRow("undated last when descending")
        << undated << false << false << QStringList{"new", "mid", "old"};
    QTest::newRow("only folders keep device order")
        << QStringList{"z/", "a/", "m/"} << true << true << QStringList{"z", "a", "m"};
    QTest::newRow("hidden names, any kind, exact case")
        << QStringList{"System Volume Information/",
                       "lost+found/1/1",
                       "LOST+FOUND/",
                       "F94906DF-601F-47EC-BF52-2A7821BBE975.CONFIG.V1/10/1",
                       "F94906DF-601F-47EC-BF52-2A7821BBE975.CONFIG.V2/10/1",
                       "keep.nc/1/1"}
        << true << true << QStringList{"keep.nc", "LOST+FOUND"};
}

void TestFileList::rowOrder()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, byName);
    QFETCH(bool, ascending);
    QFETCH(QStringList, names);

    const QList<QStandardItem *> rows = buildListRows(listing(entries), "/NC/", byName, ascending);
    QStringList shown;
    for (QStandardItem *row : rows)
        shown.append(row->text());
    qDeleteAll(rows);
    QCOMPARE(shown, names);
}

void TestFileList::rowData()
{
    const QList<QStandardItem *> rows =
        buildListRows(listing({"SUB/", "P.NC/1024/1500000000"}), "/NC/", true, true);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(ItemDefRole, Qt::UserRole + 1);
    const ItemDef file = rows.at(0)->data(ItemDefRole).value<ItemDef>();
    QCOMPARE(file.isDir, 0);
    QCOMPARE(file.size, 1024u);
    QCOMPARE(file.mtime, 1500000000u);
    QCOMPARE(file.name, QStringLiteral("P.NC"));
    QCOMPARE(file.dirPath, QStringLiteral("/NC/"));
    const ItemDef folder = rows.at(1)->data(ItemDefRole).value<ItemDef>();
    QVERIFY(folder.isDir != 0);
    QCOMPARE(folder.size, 0u);
    QCOMPARE(rows.at(0)->sizeHint(), QSize(80, 64));
    QVERIFY(!rows.at(0)->icon().isNull());
    QVERIFY(!rows.at(1)->icon().isNull());
    QCOMPARE(QMetaType::type("ItemDef"), ItemDef::metaTypeId());
    // A row without a record reads as an all-zero one.
    const ItemDef none = QStandardItem().data(ItemDefRole).value<ItemDef>();
    QCOMPARE(none.isDir, 0);
    QVERIFY(none.name.isEmpty());
    qDeleteAll(rows);
}

void TestFileList::icons()
{
    for (const QString &name : {QStringLiteral("PROG.NC"), QStringLiteral("readme.txt"),
                                QStringLiteral("NOEXTENSION"), QString()})
        QVERIFY2(!fileIconForName(name).isNull(), qPrintable(name));
    // Known types come from the icon theme, not the fallback.
    QVERIFY(!fileIconForName(QStringLiteral("readme.txt")).name().isEmpty());
    const QImage fallback = QIcon(QStringLiteral(":/icon/file")).pixmap(32).toImage();
    QCOMPARE(fileIconForName(QString()).pixmap(32).toImage(), fallback);
    // The same extension gives the same icon, whatever the case of the name.
    QCOMPARE(fileIconForName(QStringLiteral("a.txt")).cacheKey(),
             fileIconForName(QStringLiteral("B.TXT")).cacheKey());
}

QTEST_MAIN(TestFileList)
#include "tst_filelist.moc"
