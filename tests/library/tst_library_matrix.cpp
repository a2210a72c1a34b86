// The devices x programs view: each cell coloured by what the device holds, filled device by
// device as each answers, a device that never answers holding up none of the others; many
// devices checked at once through a few database connections; and the details column of a
// device page. Under VELKOR_TEST_BACKEND=plant the library (and the
// catalogue) are on the plant database.
#include "support/DevSim.h"
#include "support/PlantServer.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"
#include "support/WorkerDrain.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CatalogueStore.h"
#include "files/FileListModel.h"
#include "files/LibraryStateColumn.h"
#include "library/FleetProgramStatus.h"
#include "library/LibraryMatrix.h"
#include "library/ProgramLibrary.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// kFirst and kSecond differ only in the feed word, so they are two versions of one program: added
// in this order, the library labels them r1 and r2.
const QByteArray kFirst = "O1234\nG1 X10 F100\nM30\n";
const QByteArray kSecond = "O1234\nG1 X10 F250\nM30\n";

// Finds a cell by matching the program name in the column headers rather than by column index, so
// the tests do not depend on column order; returns null when no header matches, and callers check
// for that with QVERIFY2 naming the program.
QTableWidgetItem *cell(QTableWidget *table, int row, const QString &program)
{
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->horizontalHeaderItem(column)->text() == program)
            return table->item(row, column);
    }
    return nullptr;
}

} // namespace

// Two simulated A6 devices, M1X and M2X, are started once for the whole case; init then gives
// every test cleared settings and faults, a fresh library folder and empty device roots, so
// nothing put or approved in one test reaches the next.
class TestLibraryMatrix : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void statesColouredSilentDeviceBlocksNone();
    void manyAtOnceFewConnections();
    void detailsColumn();

private:
    void put(const QString &code, const QString &path, const QByteArray &bytes);
    void approve(const QString &program, int number, const QString &device);
    QString addFile(const QString &name, const QByteArray &bytes);

    TestSettings m_settings;
    DevSim m_sim;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramLibrary> m_library;
    PlantServer m_server;
};

void TestLibraryMatrix::initTestCase()
{
    // The devices are bound to fixed local addresses, so the case is skipped outside the namespace
    // that provides them.
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    // These addresses are the same ones registered with CUdiskMgr in init, which is how the views
    // reach the simulated devices.
    for (const auto &[code, address] :
         {std::pair<const char *, const char *>{"M1X", "127.0.73.1"}, {"M2X", "127.0.73.2"}}) {
        DevSim::Device device;
        device.code = QLatin1String(code);
        device.type = QStringLiteral("A6");
        device.mode = 1;
        device.address = QLatin1String(address);
        m_sim.addDevice(device);
    }
    // If the simulator cannot start, every test in the case fails here with its error text.
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void TestLibraryMatrix::init()
{
    m_settings.clear();
    // Clearing faults undoes the silent DIR set on M2X by the tests below.
    m_sim.clearFaults();
    m_dir = std::make_unique<QTemporaryDir>();
    // On the plant backend each test takes its own database from the server, and VELKOR_DATABASE
    // is set before the library is constructed on the next line.
    if (PlantServer::backendAsked()) {
        QString why;
        const QString uri = m_server.database(&why);
        QVERIFY2(!uri.isEmpty(), qPrintable(why));
        qputenv("VELKOR_DATABASE", uri.toUtf8());
    }
    m_library = std::make_unique<ProgramLibrary>(m_dir->filePath(QStringLiteral("library")));
    CUdiskMgr manager;
    // A return of 0 from addDevice is treated as success; both devices must be registered before
    // any view lists them.
    QCOMPARE(manager.addDevice(QStringLiteral("127.0.73.1"), QStringLiteral("M1X"),
                               QStringLiteral("A6"), true, false),
             0);
    QCOMPARE(manager.addDevice(QStringLiteral("127.0.73.2"), QStringLiteral("M2X"),
                               QStringLiteral("A6"), true, false),
             0);
    // Files put into a device root by an earlier test are removed, so a matrix row lists only what
    // the current test puts there.
    for (const QString &code : {QStringLiteral("M1X"), QStringLiteral("M2X")}) {
        const QString root = m_sim.root(code);
        for (const QString &name : QDir(root).entryList(QDir::Files))
            QVERIFY(QFile::remove(root + QLatin1Char('/') + name));
    }
}

QString TestLibraryMatrix::addFile(const QString &name, const QByteArray &bytes)
{
    // The counter gives every call its own subfolder, so adding O1234 twice writes in1/O1234 and
    // then in2/O1234 instead of overwriting the first source; it is static, so numbering keeps
    // rising across tests, each of which gets a new m_dir.
    static int serial = 0;
    const QString path = m_dir->filePath(QStringLiteral("in%1/").arg(++serial) + name);
    // An empty label means the source could not be written; callers compare it with "r1" or "r2",
    // so that comparison fails.
    if (!writeFile(path, bytes))
        return QString();
    LibraryRevision revision;
    bool added = false;
    m_library->addFile(path, QString(), LibraryRevision::Source::File, &revision, &added);
    return revision.label();
}

void TestLibraryMatrix::cleanup()
{
    // What the views posted ends before the folder goes, so that nothing makes it again.
    QVERIFY(drainDatabaseWorker(m_library->folder() + QStringLiteral("/library.sqlite")));
    // The catalogue database is drained as well, since the views also post work there.
    QVERIFY(drainDatabaseWorker(CatalogueStore::database()));
    // The library is released before its temporary folder is removed.
    m_library.reset();
    m_dir.reset();
}

void TestLibraryMatrix::put(const QString &code, const QString &path, const QByteArray &bytes)
{
    // Every put is stamped 60 seconds later than the one before, even across tests, so a file put
    // again, as O1234 is in the first test, always carries a newer modification time than its
    // previous copy.
    static qint64 seconds = 1700000000;
    const QString local = m_sim.root(code) + path;
    QVERIFY(writeFile(local, bytes));
    QVERIFY(setModified(local, QDateTime::fromSecsSinceEpoch(seconds += 60)));
}

void TestLibraryMatrix::approve(const QString &program, int number, const QString &device)
{
    // Approves revision number of program for device at the root folder and fails the test when
    // the library reports failure.
    LibraryApproval approval;
    bool changed = false;
    QVERIFY(!m_library->approve(program, number, device, QStringLiteral("/"), &approval, &changed)
                 .failed());
}

void TestLibraryMatrix::statesColouredSilentDeviceBlocksNone()
{
    // O1234 gets r1 and r2; O2000 and O3000 each get only r1.
    QCOMPARE(addFile(QStringLiteral("O1234"), kFirst), QStringLiteral("r1"));
    QCOMPARE(addFile(QStringLiteral("O1234"), kSecond), QStringLiteral("r2"));
    QCOMPARE(addFile(QStringLiteral("O2000"), "O2000\nM30\n"), QStringLiteral("r1"));
    QCOMPARE(addFile(QStringLiteral("O3000"), "O3000\nM30\n"), QStringLiteral("r1"));
    // M1X is approved r2 of O1234 and r1 of the other two; M2X is approved only r2 of O1234.
    for (const QString &program :
         {QStringLiteral("O1234"), QStringLiteral("O2000"), QStringLiteral("O3000")})
        approve(program, program == QLatin1String("O1234") ? 2 : 1, QStringLiteral("M1X"));
    approve(QStringLiteral("O1234"), 2, QStringLiteral("M2X"));
    // M1X holds r1 of O1234, a copy of O2000 that differs from r1, and a file that is not in the
    // library; O3000 is left off it.
    put(QStringLiteral("M1X"), QStringLiteral("/O1234"), kFirst);
    put(QStringLiteral("M1X"), QStringLiteral("/O2000"), "O2000\nM02\n");
    put(QStringLiteral("M1X"), QStringLiteral("/NOTES.TXT"), "notes\n");
    // M2X takes the listing and never answers it.
    QVERIFY(m_sim.setFault(QStringLiteral("M2X"), QStringLiteral("DIR"), QStringLiteral("silent")));

    LibraryMatrix matrix(m_library->folder());
    // deviceShown fires once per device as its answer arrives, so the first one must be M1X,
    // because M2X never answers its listing.
    QSignalSpy shown(&matrix, &LibraryMatrix::deviceShown);
    matrix.show();
    auto *table = matrix.findChild<QTableWidget *>(QStringLiteral("tableMatrix"));
    QVERIFY(table);
    QVERIFY(shown.wait(20000));
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("M1X"));
    // One row per registered device, M1X in row 0 and M2X in row 1.
    QCOMPARE(table->rowCount(), 2);
    // The silent device is still being read while the other one is shown whole.
    QCOMPARE(table->item(1, LibraryMatrix::kStateColumn)->text(), QStringLiteral("正在读取…"));
    QVERIFY(matrix.isRefreshing());
    using State = DeviceProgramStatus::State;
    // Traced from the setup: O1234 holds r1 where r2 is approved, O2000 differs from its approved
    // r1, O3000 is approved but absent, and NOTES.TXT is not in the library.
    const struct
    {
        const char *program;
        State state;
        const char *text;
    } expected[] = {{"O1234", State::Outdated, "版本较旧"},
                    {"O2000", State::Modified, "机床上已修改"},
                    {"O3000", State::Missing, "缺少"},
                    {"NOTES.TXT", State::Unknown, "不在程序库中"}};
    for (const auto &e : expected) {
        QTableWidgetItem *item = cell(table, 0, QLatin1String(e.program));
        QVERIFY2(item, e.program);
        QCOMPARE(item->text(), QString::fromUtf8(e.text));
        // Colours are compared with stateColor, so the test does not fix the actual colours.
        QCOMPARE(item->background().color(), LibraryMatrix::stateColor(e.state));
    }

    // Once its exchange gives up, the device shows as not answering.
    QSignalSpy refreshed(&matrix, &LibraryMatrix::refreshed);
    QVERIFY(refreshed.wait(60000));
    QCOMPARE(table->item(1, LibraryMatrix::kStateColumn)->text(), QStringLiteral("无应答"));

    // Once current, the cell says so in its colour.
    put(QStringLiteral("M1X"), QStringLiteral("/O1234"), kSecond);
    // With the fault cleared M2X answers again, so this refresh does not wait for its exchange to
    // give up.
    QVERIFY(m_sim.clearFaults(QStringLiteral("M2X")));
    matrix.refresh();
    QVERIFY(refreshed.wait(60000));
    QTableWidgetItem *current = cell(table, 0, QStringLiteral("O1234"));
    QCOMPARE(current->text(), QStringLiteral("已是批准版本"));
    QCOMPARE(current->background().color(), LibraryMatrix::stateColor(State::Current));
}

void TestLibraryMatrix::manyAtOnceFewConnections()
{
    QCOMPARE(addFile(QStringLiteral("O1234"), kFirst), QStringLiteral("r1"));
    QCOMPARE(addFile(QStringLiteral("O2000"), "O2000\nM30\n"), QStringLiteral("r1"));
    approve(QStringLiteral("O1234"), 1, QStringLiteral("M1X"));
    approve(QStringLiteral("O2000"), 1, QStringLiteral("M1X"));
    approve(QStringLiteral("O1234"), 1, QStringLiteral("M2X"));
    put(QStringLiteral("M1X"), QStringLiteral("/O1234"), kFirst);
    put(QStringLiteral("M1X"), QStringLiteral("/O2000"), "O2000\nM02\n");
    put(QStringLiteral("M1X"), QStringLiteral("/NOTES.TXT"), "notes\n");
    QVERIFY(m_sim.setFault(QStringLiteral("M2X"), QStringLiteral("DIR"), QStringLiteral("silent")));

    // The silent device first, then the other one checked more times at once than there are
    // threads: every thread is busy while one waits on the silent device.
    QVector<FleetProgramStatus::Device> devices{
        {QStringLiteral("M2X"), QStringLiteral("127.0.73.2")}};
    // For 2 × kMaxAtOnce + 1 entries, only the first is M2X; all the others point at M1X.
    for (int i = 0; i < 2 * FleetProgramStatus::kMaxAtOnce; ++i)
        devices.append({QStringLiteral("M1X"), QStringLiteral("127.0.73.1")});
    FleetProgramStatus status;
    QVector<QPair<QString, DeviceProgramStatus::Report>> checked;
    connect(&status, &FleetProgramStatus::deviceChecked,
            [&](const QString &code, const DeviceProgramStatus::Report &report) {
                checked.append({code, report});
            });
    QSignalSpy finished(&status, &FleetProgramStatus::finished);
    status.start(m_library->folder(), devices);
    // Waits for every entry except M2X while the run is still going, which shows that the silent
    // device delays none of the others.
    QTRY_COMPARE_WITH_TIMEOUT(checked.size(), devices.size() - 1, 60000);
    QVERIFY(status.isRunning());
    using State = DeviceProgramStatus::State;
    // M1X holds the approved r1 of O1234 and a changed O2000, and NOTES.TXT is not in the library;
    // there is no Missing entry because only these two programs are approved for M1X. The order is
    // compared exactly.
    const QVector<QPair<QString, State>> expected{{QStringLiteral("O1234"), State::Current},
                                                  {QStringLiteral("O2000"), State::Modified},
                                                  {QStringLiteral("NOTES.TXT"), State::Unknown}};
    for (const auto &[code, report] : qAsConst(checked)) {
        QCOMPARE(code, QStringLiteral("M1X"));
        QVERIFY(report.ok());
        QVector<QPair<QString, State>> states;
        for (const DeviceProgramStatus::Program &program : report.programs)
            states.append({program.name, program.state});
        QCOMPARE(states, expected);
    }

    QVERIFY(finished.wait(60000));
    // M2X's report comes last and is not ok, because of its silent listing.
    QCOMPARE(checked.last().first, QStringLiteral("M2X"));
    QVERIFY(!checked.last().second.ok());
    // However many devices were talked to at once, the library was reached through a few
    // connections: on the plant database, that many of its clients.
    QVERIFY(status.databaseConnections() >= 1);
    QVERIFY(status.databaseConnections() <= FleetProgramStatus::kDatabaseConnections);
}

void TestLibraryMatrix::detailsColumn()
{
    const QVector<ItemDef> none;
    FileListModel model;
    LibraryStateColumn column(&model);
    QSignalSpy shown(&column, &LibraryStateColumn::shown);
    // No library yet: no column, and none is made by looking.
    column.lookUp(m_library->folder(), QStringLiteral("M1X"), none);
    QVERIFY(shown.wait());
    QCOMPARE(model.columnCount(), int(FileListModel::ColumnCount));
    QVERIFY(!QFileInfo::exists(m_library->folder() + QStringLiteral("/library.sqlite")));

    QCOMPARE(addFile(QStringLiteral("O1234"), kFirst), QStringLiteral("r1"));
    QCOMPARE(addFile(QStringLiteral("O1234"), kSecond), QStringLiteral("r2"));
    QCOMPARE(addFile(QStringLiteral("O2000"), "O2000\nM30\n"), QStringLiteral("r1"));
    approve(QStringLiteral("O1234"), 2, QStringLiteral("M1X"));
    // What status read back before is all the column knows.
    LibraryDatabase &database = m_library->database();
    const auto item = [](const QString &name, quint32 mtime) {
        ItemDef entry;
        entry.name = name;
        entry.dirPath = QStringLiteral("/");
        entry.size = 10;
        entry.mtime = mtime;
        return entry;
    };
    // Every entry has size 10 and lies in "/"; the first three are given to the model.
    const QVector<ItemDef> items{
        item(QStringLiteral("O1234"), 1700000000), item(QStringLiteral("O2000"), 1700000000),
        item(QStringLiteral("O2000.BAK"), 1700000000), item(QStringLiteral("O1234"), 0)};
    // The remembered copy of /O1234 has the same size and time as the listed O1234 entry together
    // with the hash of kFirst, which lets the column name r1 without reading the device.
    QVERIFY(!database
                 .rememberCopy(QStringLiteral("M1X"), QStringLiteral("/O1234"), 10, 1700000000,
                               QCryptographicHash::hash(kFirst, QCryptographicHash::Sha256), 1)
                 .failed());
    model.setItems(items.mid(0, 3));
    // The code is passed in lower case, yet the remembered copy for M1X is still found, as text(0)
    // shows.
    column.lookUp(m_library->folder(), QStringLiteral("m1x"), items.mid(0, 3));
    QVERIFY(shown.wait());
    QCOMPARE(model.columnCount(), int(FileListModel::ColumnCount) + 1);
    const auto text = [&](int row) {
        return model.data(model.index(row, FileListModel::LibraryColumn)).toString();
    };
    // O1234 holds r1 where r2 is approved; O2000 has no remembered copy and no approval for M1X;
    // O2000.BAK is not in the library.
    QCOMPARE(text(0), QStringLiteral("r1，批准 r2，版本较旧"));
    QCOMPARE(text(1), QStringLiteral("未读取校验，未批准"));
    QCOMPARE(text(2), QStringLiteral("不在程序库中"));
    QCOMPARE(model.headerData(FileListModel::LibraryColumn, Qt::Horizontal).toString(),
             QStringLiteral("程序库"));

    // Sorted by the column: what wants attention first, a file the library does not know last,
    // whatever the names; a later listing is sorted again once its states come.
    const auto names = [&] {
        QStringList all;
        for (int row = 0; row < model.rowCount(); ++row)
            all << model.item(row).name;
        return all;
    };
    // Ascending order puts what wants attention first and the unknown file last, and descending
    // order reverses that.
    model.sort(FileListModel::LibraryColumn, Qt::DescendingOrder);
    QCOMPARE(names(), (QStringList{"O2000.BAK", "O2000", "O1234"}));
    model.sort(FileListModel::LibraryColumn, Qt::AscendingOrder);
    QCOMPARE(names(), (QStringList{"O1234", "O2000", "O2000.BAK"}));
    const QVector<ItemDef> listed{item(QStringLiteral("O2000"), 1700000000),
                                  item(QStringLiteral("A.TXT"), 1700000000),
                                  item(QStringLiteral("O1234"), 1700000000)};
    // The new listing comes in a different order, and once its states are shown it is sorted again
    // by the last ascending sort, with the unknown A.TXT last.
    model.setItems(listed);
    column.lookUp(m_library->folder(), QStringLiteral("M1X"), listed);
    QVERIFY(shown.wait());
    QCOMPARE(names(), (QStringList{"O1234", "O2000", "A.TXT"}));
}

QTEST_MAIN(TestLibraryMatrix)
#include "tst_library_matrix.moc"
