// "传输记录": the filter widgets narrow the table, the rows come a page at a time as the
// table scrolls, and the export writes everything the filter lets through.
#include "support/TestSettings.h"

#include "journal/CDlgJournal.h"
#include "journal/JournalExport.h"
#include "journal/JournalModel.h"
#include "journal/JournalReader.h"
#include "journal/TransferJournal.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Action = JournalRecord::Action;

// The fixture: six records over three days and two devices.
//   day  device  action         result
//   -40  K7P     upload         ok
//   -2   K7P     upload         failed (-3)
//   -2   C6F     download       ok
//   -1   C6F     delete         ok
//   0    K7P     sync-upload    ok
//   0    C6F     upload         failed (-9)
void fillFixture(const QString &path)
{
    // One fixture record: its day relative to today, device code, action and result code, where 0
    // means success.
    struct Row
    {
        int day;
        const char *code;
        Action action;
        int result;
    };
    const Row rows[] = {
        {-40, "K7P", Action::Upload, 0},   {-2, "K7P", Action::Upload, -3},
        {-2, "C6F", Action::Download, 0},  {-1, "C6F", Action::Delete, 0},
        {0, "K7P", Action::SyncUpload, 0}, {0, "C6F", Action::Upload, -9},
    };
    TransferJournal journal(path);
    int n = 0;
    for (const Row &row : rows) {
        JournalRecord r;
        // Each record is stamped at local noon of its day and stored in UTC.
        r.time = QDateTime(QDate::currentDate().addDays(row.day), QTime(12, 0)).toUTC();
        r.deviceCode = QString::fromLatin1(row.code);
        // The address uses n before it is incremented, so the first row gets .10 and the sixth
        // gets .15. The export check looks for .15 on C6F's upload.
        r.deviceAddress = QStringLiteral("127.0.0.%1").arg(10 + n);
        r.action = row.action;
        // ++n numbers the paths /NC/P1 to /NC/P6 in table order. P1 is the 40-day-old record.
        r.devicePath = QStringLiteral("/NC/P%1").arg(++n);
        r.resultCode = row.result;
        r.resultText = row.result ? QStringLiteral("失败") : QString();
        QVERIFY(journal.append(r));
    }
}

} // namespace

class tst_JournalWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filter_data();
    void filter();
    void pagesOnDemand();
    void exportShownRows();
    void pcNamesAndFittingColumns();

private:
    // Sets all four filter widgets and returns once the dialog has finished loading the filtered
    // rows.
    void choose(CDlgJournal &dialog, const QString &device, int action, int result, int sinceDay);

    TestSettings m_settings;
    QTemporaryDir m_dir;
    QString m_path;
};

void tst_JournalWindow::initTestCase()
{
    m_path = m_dir.filePath(QStringLiteral("journal.sqlite"));
    fillFixture(m_path);
}

void tst_JournalWindow::choose(CDlgJournal &dialog, const QString &device, int action, int result,
                               int sinceDay)
{
    auto *deviceCombo = dialog.findChild<QComboBox *>(QStringLiteral("comboDevice"));
    auto *actionCombo = dialog.findChild<QComboBox *>(QStringLiteral("comboAction"));
    auto *resultCombo = dialog.findChild<QComboBox *>(QStringLiteral("comboResult"));
    auto *since = dialog.findChild<QDateEdit *>(QStringLiteral("dateSince"));
    QVERIFY(deviceCombo && actionCombo && resultCombo && since);
    // The devices the journal names come with the first rows.
    QTRY_VERIFY(deviceCombo->findData(device) >= 0);
    deviceCombo->setCurrentIndex(deviceCombo->findData(device));
    // -1, meaning all actions, is looked up as item data like any real action.
    actionCombo->setCurrentIndex(actionCombo->findData(action));
    resultCombo->setCurrentIndex(resultCombo->findData(result));
    since->setDate(QDate::currentDate().addDays(sinceDay));
    // Changing the widgets starts a reload. Reading the table before it finishes would see the old
    // rows.
    QTRY_VERIFY(!dialog.isLoading());
}

void tst_JournalWindow::filter_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("action"); // -1: all
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("sinceDay");
    QTest::addColumn<QStringList>("shown"); // device paths, newest first

    // The result filter values are cast to int to travel in the test data table.
    const int any = int(JournalFilter::Result::Any);
    const int ok = int(JournalFilter::Result::Succeeded);
    const int failed = int(JournalFilter::Result::Failed);
    // From 30 days back, everything except P1, which is 40 days old.
    QTest::newRow("default: the last 30 days")
        << QString() << -1 << any << -30
        << QStringList{"/NC/P6", "/NC/P5", "/NC/P4", "/NC/P3", "/NC/P2"};
    QTest::newRow("everything") << QString() << -1 << any << -50
                                << QStringList{"/NC/P6", "/NC/P5", "/NC/P4",
                                               "/NC/P3", "/NC/P2", "/NC/P1"};
    QTest::newRow("one device") << "K7P" << -1 << any << -50
                                << QStringList{"/NC/P5", "/NC/P2", "/NC/P1"};
    QTest::newRow("uploads") << QString() << int(Action::Upload) << any << -50
                             << QStringList{"/NC/P6", "/NC/P2", "/NC/P1"};
    // P6 with -9 and P2 with -3 are the only non-zero results.
    QTest::newRow("failed") << QString() << -1 << failed << -50 << QStringList{"/NC/P6", "/NC/P2"};
    QTest::newRow("succeeded on C6F")
        << "C6F" << -1 << ok << -50 << QStringList{"/NC/P4", "/NC/P3"};
    // Only the two day-0 records, P6 and P5.
    QTest::newRow("today") << QString() << -1 << any << 0 << QStringList{"/NC/P6", "/NC/P5"};
    QTest::newRow("nothing") << "K7P" << int(Action::Delete) << any << -50 << QStringList{};
}

void tst_JournalWindow::filter()
{
    QFETCH(QString, device);
    QFETCH(int, action);
    QFETCH(int, result);
    QFETCH(int, sinceDay);
    QFETCH(QStringList, shown);

    // A new dialog for each data row, reading the same fixture file.
    CDlgJournal dialog(m_path);
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableRecords"));
    QVERIFY(table);
    // Checks the model's signals and indexes while it loads and refilters, and fails the test
    // through QtTest.
    QAbstractItemModelTester tester(table->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    choose(dialog, device, action, result, sinceDay);

    QStringList paths;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        paths.append(table->model()->index(row, JournalModel::DevicePath).data().toString());
    QCOMPARE(paths, shown);
    // The count of matching records. Every filter here matches less than a page, so it equals the
    // row count.
    QCOMPARE(dialog.shownCount(), qint64(shown.size()));
}

void tst_JournalWindow::pagesOnDemand()
{
    // More than two pages of one day: the first page comes, the rest as the table scrolls.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.sqlite"));
    JournalRecordList records;
    const QDateTime noon = QDateTime(QDate::currentDate(), QTime(12, 0)).toUTC();
    // Two full pages plus 17 rows, so a third, partial page must be fetched as well.
    const int count = 2 * JournalReader::kPageSize + 17;
    for (int n = 0; n < count; ++n) {
        JournalRecord r;
        // One second apart, so newest-first order puts Q(count-1) at the top and Q0 at the bottom.
        r.time = noon.addSecs(n);
        r.deviceCode = QStringLiteral("K7P");
        r.devicePath = QStringLiteral("/NC/Q%1").arg(n);
        records.append(r);
    }
    QVERIFY(TransferJournal(path).append(records));

    CDlgJournal dialog(path);
    dialog.resize(800, 400);
    dialog.show();
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableRecords"));
    // Still loading straight after construction, because the reading happens off the GUI thread.
    QVERIFY(dialog.isLoading()); // nothing was read on the GUI thread
    QTRY_VERIFY(!dialog.isLoading());
    QCOMPARE(dialog.shownCount(), qint64(count));
    // The full count is known, but only the first page is in the model.
    QCOMPARE(table->model()->rowCount(), JournalReader::kPageSize);
    QCOMPARE(table->model()->index(0, JournalModel::DevicePath).data().toString(),
             QStringLiteral("/NC/Q%1").arg(count - 1));
    // Each scroll to the bottom may fetch another page. There are up to 100 tries, 20 ms apart.
    for (int scrolls = 0; table->model()->rowCount() < count && scrolls < 100; ++scrolls) {
        table->scrollToBottom();
        QTest::qWait(20);
    }
    QCOMPARE(table->model()->rowCount(), count);
    QCOMPARE(table->model()->index(count - 1, JournalModel::DevicePath).data().toString(),
             QStringLiteral("/NC/Q0"));
}

void tst_JournalWindow::exportShownRows()
{
    CDlgJournal dialog(m_path);
    // C6F with any action and result, from 50 days back: P6, P4 and P3.
    choose(dialog, QStringLiteral("C6F"), -1, int(JournalFilter::Result::Any), -50);
    const QString csv = m_dir.filePath(QStringLiteral("out.csv"));
    // The next save prompt answers with this path.
    FileDialog::setNextAnswer(csv);
    QSignalSpy exported(&dialog, &CDlgJournal::exported);
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    QVERIFY(exported.wait(30000));
    // The signal's first argument tells whether the export succeeded.
    QCOMPARE(exported.constFirst().constFirst().toBool(), true);

    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // The file starts with the UTF-8 byte-order mark. The three bytes are skipped, and the rest is
    // split on CRLF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4); // the header and C6F's three records
    QCOMPARE(lines.first(), JournalExport::columnNames().join(QLatin1Char(',')));
    // The rows come newest first. Row 1 is P6 from address .15 with -9, and row 3 is the oldest,
    // the P3 download.
    QVERIFY(lines.at(1).contains(QStringLiteral(",C6F,127.0.0.15,upload,/NC/P6,")));
    QVERIFY(lines.at(1).contains(QStringLiteral(",-9,失败,")));
    QVERIFY(lines.at(3).contains(QStringLiteral(",download,/NC/P3,")));

    // A file that cannot be written says so.
    MessageBox::clearShown();
    // Lets the error box return at once instead of blocking the test.
    MessageBox::setAutoAnswer(true);
    // Called directly with a path under a missing folder. exported must fire with false, and
    // exactly one message box must be shown.
    dialog.exportCsv(m_dir.filePath(QStringLiteral("no/such/folder/out.csv")));
    QVERIFY(exported.wait(30000));
    QCOMPARE(exported.constLast().constFirst().toBool(), false);
    QCOMPARE(MessageBox::shown().size(), 1);
}

// The PC column names each PC by its host name, not by its id; long paths and reasons give
// way so that the result stays in the window.
void tst_JournalWindow::pcNamesAndFittingColumns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pcs.sqlite"));
    JournalRecord r;
    r.time = QDateTime::currentDateTimeUtc();
    r.deviceCode = QStringLiteral("K7P");
    // The record carries only a host id. The PC column must still show the host name set below.
    r.hostId = QStringLiteral("3f0c6c9e-8d1b-4a57-9d0e-5b1f0e2a7c41");
    // The over-long device path, local path and reason push the wide columns past the window.
    r.devicePath = QStringLiteral("/NC/") + QString(120, QLatin1Char('D'));
    r.localPath = QStringLiteral("/home/operator/") + QString(200, QLatin1Char('L'));
    r.resultCode = -3;
    r.resultText = QStringLiteral("失败：") + QString(80, QChar(0x957F));
    QVERIFY(TransferJournal(path).append(r));
    {
        // A separate connection named "pcs" adds a hosts row for each host id found in records and
        // then names every host lathe-pc. The block ends the connection's use before it is
        // removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pcs"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(
            QStringLiteral("INSERT OR IGNORE INTO hosts SELECT host_id, 'x' FROM records")));
        QVERIFY(query.exec(QStringLiteral("UPDATE hosts SET host_name = 'lathe-pc'")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pcs"));

    CDlgJournal dialog(path);
    QSignalSpy loaded(&dialog, &CDlgJournal::loaded);
    dialog.resize(960, 560);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The table is read only after the dialog has reported at least one load.
    QTRY_VERIFY(loaded.size() >= 1);
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableRecords"));
    QCOMPARE(table->model()->index(0, JournalModel::Pc).data().toString(),
             QStringLiteral("lathe-pc"));
    // The Result column's right edge must lie within the viewport, so the long columns must have
    // given up width.
    QVERIFY(table->columnViewportPosition(JournalModel::Result) +
                table->columnWidth(JournalModel::Result) <=
            table->viewport()->width());
}

QTEST_MAIN(tst_JournalWindow)
#include "tst_journal_window.moc"
