// File list rows (hidden names, order, row data, icons) and the size text.
#include "files/FileListModel.h"
#include "files/FileListRows.h"
#include "files/ItemDef.h"
#include "files/ListingOrder.h"

#include <QAbstractItemModelTester>
#include <QStandardItem>
#include <QTest>

namespace {

// "name/size/mtime" for a file, "name/" for a folder.
DirEntryList listing(const QStringList &entries)
{
    DirEntryList list;
    for (const QString &text : entries) {
        // "SUB/" splits into "SUB" and an empty part, so two parts mean a folder. Three parts give
        // a file's size and mtime.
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
    void detailsModel_data();
    void detailsModel();
};

void TestFileList::formatSizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0.00B";
    // Each unit is 1024 of the one before, and values keep two decimals: 1536/1024 gives 1.50KB.
    // 4294967295 bytes is just under 4 GiB and rounds to 4.00GB, and a negative value stays in
    // bytes.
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
    // Names sort without regard to case, folders first: A.nc, b.txt, c.NC.
    QTest::newRow("name ascending, folders first")
        << files << true << true << QStringList{"SUB", "ZED", "A.nc", "b.txt", "c.NC"};
    QTest::newRow("name descending, folders first")
        << files << true << false << QStringList{"ZED", "SUB", "c.NC", "b.txt", "A.nc"};
    // With date order, folders keep the order of the listing and files sort by mtime (10, 20, 30).
    QTest::newRow("date ascending, folders first in device order")
        << files << false << true << QStringList{"SUB", "ZED", "A.nc", "c.NC", "b.txt"};
    QTest::newRow("date descending, folders first in device order")
        << files << false << false << QStringList{"SUB", "ZED", "b.txt", "c.NC", "A.nc"};
    const QStringList undated = {"new/1/1500000000", "old/1/0", "mid/1/1400000000"};
    // An mtime of 0 sorts as the oldest date.
    QTest::newRow("undated first when ascending")
        << undated << false << true << QStringList{"old", "mid", "new"};
    QTest::newRow("undated last when descending")
        << undated << false << false << QStringList{"new", "mid", "old"};
    QTest::newRow("only folders, by name")
        << QStringList{"z/", "a/", "m/"} << true << true << QStringList{"a", "m", "z"};
    QTest::newRow("only folders, by date: device order")
        << QStringList{"z/", "a/", "m/"} << false << true << QStringList{"z", "a", "m"};
    // Names are hidden only on an exact match, whether folder or file. "LOST+FOUND" differs in
    // case from the hidden "lost+found" and stays.
    QTest::newRow("hidden names, any kind, exact case")
        << QStringList{"System Volume Information/",
                       "lost+found/1/1",
                       "LOST+FOUND/",
                       "F94906DF-601F-47EC-BF52-2A7821BBE975.CONFIG.V1/10/1",
                       "F94906DF-601F-47EC-BF52-2A7821BBE975.CONFIG.V2/10/1",
                       "keep.nc/1/1"}
        << true << true << QStringList{"LOST+FOUND", "keep.nc"};
}

void TestFileList::rowOrder()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, byName);
    QFETCH(bool, ascending);
    QFETCH(QStringList, names);

    // The returned items have no parent, so the test deletes them itself.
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
    const ItemDef file = rows.at(1)->data(ItemDefRole).value<ItemDef>();
    QCOMPARE(file.isDir, 0);
    QCOMPARE(file.size, 1024u);
    QCOMPARE(file.mtime, 1500000000u);
    QCOMPARE(file.name, QStringLiteral("P.NC"));
    QCOMPARE(file.dirPath, QStringLiteral("/NC/"));
    const ItemDef folder = rows.at(0)->data(ItemDefRole).value<ItemDef>();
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
    // An empty name gets the resource icon ":/icon/file". Both icons are compared as 32-pixel
    // images.
    const QImage fallback = QIcon(QStringLiteral(":/icon/file")).pixmap(32).toImage();
    QCOMPARE(fileIconForName(QString()).pixmap(32).toImage(), fallback);
    // The same extension gives the same icon, whatever the case of the name.
    QCOMPARE(fileIconForName(QStringLiteral("a.txt")).cacheKey(),
             fileIconForName(QStringLiteral("B.TXT")).cacheKey());
}

void TestFileList::detailsModel_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("names");

    // Folders stay first whichever column and direction the user picks.
    QTest::newRow("name ascending")
        << 0 << int(Qt::AscendingOrder) << QStringList{"a", "Z", "b.nc", "C.nc", "d.nc"};
    QTest::newRow("name descending")
        << 0 << int(Qt::DescendingOrder) << QStringList{"Z", "a", "d.nc", "C.nc", "b.nc"};
    // Equal sizes and dates (every folder's) fall back to the name.
    QTest::newRow("size ascending")
        << 1 << int(Qt::AscendingOrder) << QStringList{"a", "Z", "d.nc", "b.nc", "C.nc"};
    // By date descending, b.nc (30) comes before C.nc (20) and d.nc (10). The folders' tie is
    // broken by name in the same direction, so Z comes before a.
    QTest::newRow("date descending")
        << 2 << int(Qt::DescendingOrder) << QStringList{"Z", "a", "b.nc", "C.nc", "d.nc"};
}

void TestFileList::detailsModel()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, names);

    FileListModel model;
    // The tester checks the model's signals and indexes through every setItems and sort below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems(ListingOrder::order(
        listing({"C.nc/3000/20", "Z/", "b.nc/2000/30", "a/", "d.nc/10/10"}), "/NC/", false, true));
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("大小"));
    model.sort(column, Qt::SortOrder(order));
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.index(row, 0).data().toString());
    QCOMPARE(shown, names);

    // The order chosen holds for the next listing of the folder.
    model.setItems(ListingOrder::order(
        listing({"d.nc/10/10", "C.nc/3000/20", "a/", "Z/", "b.nc/2000/30"}), "/NC/", true, true));
    shown.clear();
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.index(row, 0).data().toString());
    QCOMPARE(shown, names);

    // A file's size and date columns; a folder's are empty. Names are never read as markup.
    const int file = model.rowOf(QStringLiteral("C.nc"));
    // 3000/1024 is 2.9297, shown as 2.93KB.
    QCOMPARE(model.index(file, 1).data().toString(), QStringLiteral("2.93KB"));
    QVERIFY(model.index(model.rowOf(QStringLiteral("a")), 1).data().toString().isEmpty());
    model.setItems({ItemDef::fromEntry({QStringLiteral("<b>x</b>"), 1, 0, 0}, "/")});
    // The tooltip shows the name's angle brackets escaped, so the name displays as text and is
    // never read as markup.
    QVERIFY(model.index(0, 0)
                .data(Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
}

QTEST_MAIN(TestFileList)
#include "tst_filelist.moc"
