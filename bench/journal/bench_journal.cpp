// The transfer journal at 1,000,000 records (a year of a busy shop, a tenth of them failed):
// - the longest GUI stall while the "传输记录" window opens, until its first rows and its
//   counts are in, against the 50 ms goal; and how long that takes, for information;
// - the peak memory of velkorctl journal --failed, listing them all, against 64 MiB;
//   and its time, for information;
// - velkorctl journal listing all of them, on this PC's file and on the plant database,
//   beside its floor: the same rows read through the same driver in this process, with
//   nothing formatted or written; and its peak memory on the plant database.
#include "bench/BenchTable.h"
#include "bench/ChildRun.h"
#include "bench/StallMeter.h"
#include "journal/CDlgJournal.h"
#include "journal/TransferJournal.h"
#include "support/PlantServer.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One record in ten fails, so --failed lists 100,000 of them.
constexpr int kRecords = 1000000;
// fillJournal appends in batches of this size: 50 batches for 1,000,000 records.
constexpr int kBatch = 20000;
// Records are spread evenly over this many days, oldest first.
constexpr int kDays = 360;
constexpr int kRuns = 5;
// Peak memory allowed to velkorctl journal, checked with --failed and on the plant database.
constexpr double kMemoryLimitMiB = 64;
// What formatting and writing a record's line may cost on top of reading it.
constexpr double kListRatio = 3.0;

// Fills the journal file at path with kRecords records; false as soon as an append fails.
bool fillJournal(const QString &path)
{
    static const JournalRecord::Action actions[] = {
        JournalRecord::Action::Upload, JournalRecord::Action::Download,
        JournalRecord::Action::SyncUpload, JournalRecord::Action::Delete,
        JournalRecord::Action::Rename};
    TransferJournal journal(path);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Milliseconds between records: 360 days of 86,400,000 ms over 1,000,000 records is 31,104 ms;
    // qint64 first, since 31,104,000,000 does not fit an int.
    const qint64 step = qint64(kDays) * 24 * 3600 * 1000 / kRecords;
    JournalRecordList batch;
    batch.reserve(kBatch);
    for (int n = 0; n < kRecords; ++n) {
        JournalRecord r;
        // Record n is kRecords - n steps before now: n = 0 about 360 days ago, the last one step
        // before now.
        r.time = QDateTime::fromMSecsSinceEpoch(now - qint64(kRecords - n) * step, Qt::UTC);
        const int device = n % 40;
        r.deviceCode = QStringLiteral("K%1").arg(device, 2, 10, QLatin1Char('0'));
        r.deviceAddress = QStringLiteral("192.168.1.%1").arg(100 + device);
        r.action = actions[n % 5];
        r.devicePath = QStringLiteral("/NC/O%1.NC").arg(n % 10000, 5, 10, QLatin1Char('0'));
        r.localPath =
            QStringLiteral("/home/op/programs/O%1.NC").arg(n % 10000, 5, 10, QLatin1Char('0'));
        r.size = 4096 + n % 100000;
        // n = 3, 13, 23, ...: exactly one record in ten, 100,000 in all, carries result code -3
        // and a text.
        if (n % 10 == 3) {
            r.resultCode = -3;
            r.resultText = QStringLiteral("设备忙，请稍后再试。");
        }
        r.durationMs = n % 900;
        r.verified = JournalRecord::Verified::Matched;
        batch.append(r);
        if (batch.size() == kBatch) {
            if (!journal.append(batch))
                return false;
            batch.clear();
        }
    }
    // 1,000,000 is a multiple of kBatch, so the batch is empty here; otherwise the remainder is
    // appended.
    return batch.isEmpty() || journal.append(batch);
}

// The same records as fillJournal(), written by the server itself; false with *why.
bool fillPlant(const QString &uri, QString *why)
{
    // Each action's name quoted for an SQL ARRAY, which the query indexes with n % 5 + 1 since SQL
    // arrays start at 1.
    QStringList actions;
    for (auto action : {JournalRecord::Action::Upload, JournalRecord::Action::Download,
                        JournalRecord::Action::SyncUpload, JournalRecord::Action::Delete,
                        JournalRecord::Action::Rename})
        actions.append(QLatin1Char('\'') + JournalRecord::actionName(action) + QLatin1Char('\''));
    // The server works out the same times as fillJournal, from this call's own now.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 step = qint64(kDays) * 24 * 3600 * 1000 / kRecords;
    const QSqlDatabase db = PlantDatabase::connection(uri, why);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    // One INSERT ... SELECT over generate_series makes every row on the server instead of sending
    // them. Each %% becomes the SQL modulo operator before arg() fills %1 to %5; a row that did
    // not fail gets result code 0 and, from the CASE without ELSE, a NULL text. ANALYZE then gives
    // the planner statistics before anything lists the table.
    const bool filled =
        query.exec(
            QStringLiteral(
                "INSERT INTO records (record_uid, time, host_id, device_code, device_address, "
                "action, device_path, local_path, size, result_code, result_text, "
                "duration_ms, verified) SELECT 'bench:' || n, %1 - (%2 - n) * %3, '', "
                "'K' || lpad((n %% 40)::text, 2, '0'), '192.168.1.' || (100 + n %% 40), "
                "(ARRAY[%4])[n %% 5 + 1], '/NC/O' || lpad((n %% 10000)::text, 5, '0') || "
                "'.NC', '/home/op/programs/O' || lpad((n %% 10000)::text, 5, '0') || '.NC', "
                "4096 + n %% 100000, CASE WHEN n %% 10 = 3 THEN -3 ELSE 0 END, "
                "CASE WHEN n %% 10 = 3 THEN '设备忙，请稍后再试。' END, n %% 900, '%5' "
                "FROM generate_series(0::bigint, %2 - 1) AS n")
                .replace(QStringLiteral("%%"), QStringLiteral("%"))
                .arg(now)
                .arg(kRecords)
                .arg(step)
                .arg(actions.join(QLatin1Char(',')))
                .arg(JournalRecord::verifiedName(JournalRecord::Verified::Matched))) &&
        query.exec(QStringLiteral("ANALYZE records"));
    // why is written only on failure.
    if (!filled)
        *why = query.lastError().text();
    return filled;
}

// Sorts its own copy; at() throws on empty, and every caller passes kRuns values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Serves events while waiting, so the stall meter and any open window stay live.
void spinFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One opening of the window: the longest stall and the time to its first rows and counts.
bool openWindow(const QString &path, StallMeter &meter, double *stallMs, double *loadedMs)
{
    // The meter starts before the dialog is built, so building and loading both count; the wait
    // ends when loading is over or after 120 s, the load time is taken then, and 200 ms more stay
    // under the meter for painting.
    meter.start();
    QElapsedTimer clock;
    clock.start();
    auto dialog = std::make_unique<CDlgJournal>(path);
    dialog->resize(900, 600);
    dialog->show();
    while (dialog->isLoading() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    *loadedMs = double(clock.nsecsElapsed()) / 1e6;
    spinFor(200); // laid out and painted
    *stallMs = meter.stopMs();
    // True only if loading ended and rows are shown; after 120 s of loading this is false.
    const bool loaded = !dialog->isLoading() && dialog->shownCount() > 0;
    // Destroyed after the meter stops, so closing is not counted; 100 ms of events then let
    // pending work run.
    dialog.reset();
    spinFor(100);
    return loaded;
}

// velkorctl journal listing every record of the journal at path (a file or a plant
// database), beside the same read in this process; and, for the plant database, its peak
// memory.
bool listWhole(const QString &path, const char *where)
{
    // Each run first reads every record in this process with a callback that only counts, as the
    // floor, then runs velkorctl journal and takes its time and peak memory.
    std::vector<double> floors;
    std::vector<double> lists;
    std::vector<double> peaks;
    const bool plant = PlantDatabase::isUri(path);
    // For a plant URI the database is named in this process's environment while velkorctl runs,
    // and removed on every way out so the later call is not affected.
    if (plant)
        qputenv("VELKOR_DATABASE", path.toUtf8());
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        qint64 read = 0;
        TransferJournal(path).read(JournalFilter(), TransferJournal::Order::OldestFirst,
                                   [&read](const JournalRecord &) {
                                       ++read;
                                       return true;
                                   });
        floors.push_back(double(clock.nsecsElapsed()) / 1e9);
        const ChildRun ctl =
            ChildRun::of(QStringLiteral(VELKOR_CTL_PATH), {QStringLiteral("journal")});
        // A run that read a count other than kRecords, or where velkorctl did not run or exited
        // non-zero, ends this listing with false.
        if (read != kRecords || !ctl.ran || ctl.exitCode != 0) {
            std::fprintf(stderr, "velkorctl journal on the %s failed (%lld records read here)\n",
                         where, read);
            qunsetenv("VELKOR_DATABASE");
            return false;
        }
        lists.push_back(ctl.seconds);
        peaks.push_back(ctl.maxRssMiB());
    }
    qunsetenv("VELKOR_DATABASE");
    std::printf("velkorctl journal, 1,000,000 records, %s: %.2f s, read alone %.2f s, %.1f MiB "
                "peak (medians of %d)\n",
                where, median(lists), median(floors), median(peaks), kRuns);
    // velkorctl's median time beside the median in-process read, with kListRatio as the allowed
    // cost on top of reading.
    BenchTable::row(std::string("velkorctl journal, 1,000,000 records, ") + where, median(lists),
                    "the same rows read in-process, nothing printed", median(floors), "s",
                    kListRatio);
    // Peak memory is reported for the plant database only.
    if (plant)
        BenchTable::row("velkorctl journal, 1,000,000 records, plant database, peak memory",
                        median(peaks), "limit", kMemoryLimitMiB, "MiB", 1.0);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless the caller chose a platform; it must be set before QApplication exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSettings settings;
    // A fresh data folder, removed when main returns.
    QTemporaryDir data(QDir::tempPath() + QStringLiteral("/velkor-bench-XXXXXX"));
    // velkorctl finds the journal and its settings here.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    // fillJournal writes the journal here, under XDG_DATA_HOME.
    const QString path = data.path() + QStringLiteral("/tarmeld/VelkorBrowser/journal.sqlite");
    // Times the fill for the printed line only.
    QElapsedTimer clock;
    clock.start();
    if (!fillJournal(path)) {
        std::fprintf(stderr, "cannot write the journal %s\n", qPrintable(path));
        return 1;
    }
    std::printf("journal of %d records written in %.1f s\n", kRecords,
                double(clock.elapsed()) / 1000.0);

    StallMeter meter;
    std::vector<double> stalls;
    std::vector<double> loads;
    std::vector<double> idles;
    // Each run opens and closes the window, then measures 0.5 s of the idle event loop right
    // after, as the floor at that moment.
    for (int run = 0; run < kRuns; ++run) {
        double stall = 0;
        double loaded = 0;
        // A window that did not load stops the whole run with 1.
        if (!openWindow(path, meter, &stall, &loaded)) {
            std::fprintf(stderr, "the journal window did not load\n");
            return 1;
        }
        stalls.push_back(stall);
        loads.push_back(loaded);
        meter.start();
        spinFor(500);
        idles.push_back(meter.stopMs());
    }
    std::printf("journal window, 1,000,000 records: GUI stall %.1f ms, rows and counts in after "
                "%.0f ms (medians of %d)\n",
                median(stalls), median(loads), kRuns);
    BenchTable::row("GUI stall, idle event loop for 0.5 s (for information)", median(idles),
                    "the GUI's 50 ms goal", StallMeter::kGoalMs, "ms", 0);
    BenchTable::row("GUI stall, open the journal window, 1,000,000 records", median(stalls),
                    "the GUI's 50 ms goal", StallMeter::kGoalMs, "ms", 1.0);
    BenchTable::row("journal window, first rows and counts in (for information)", median(loads),
                    "-", 0, "ms", 0);

    std::vector<double> peaks;
    std::vector<double> times;
    // Five runs of journal --failed, each of which must start and exit 0; peak memory and time are
    // kept per run.
    for (int run = 0; run < kRuns; ++run) {
        const ChildRun ctl = ChildRun::of(QStringLiteral(VELKOR_CTL_PATH),
                                          {QStringLiteral("journal"), QStringLiteral("--failed")});
        if (!ctl.ran || ctl.exitCode != 0) {
            std::fprintf(stderr, "velkorctl journal --failed failed\n");
            return 1;
        }
        peaks.push_back(ctl.maxRssMiB());
        times.push_back(ctl.seconds);
    }
    std::printf("velkorctl journal --failed, 100,000 of 1,000,000 records: %.1f MiB peak, %.2f s "
                "(medians of %d)\n",
                median(peaks), median(times), kRuns);
    BenchTable::row("velkorctl journal --failed, 1,000,000 records, peak memory", median(peaks),
                    "limit", kMemoryLimitMiB, "MiB", 1.0);
    BenchTable::row("velkorctl journal --failed, 1,000,000 records (for information)",
                    median(times), "-", 0, "s", 0);

    PlantServer server;
    QString why;
    const QString plant = server.database(&why);
    // An empty URI or a failed fill stops the run with why printed.
    if (plant.isEmpty() || !fillPlant(plant, &why)) {
        std::fprintf(stderr, "no plant database for the journal: %s\n", qPrintable(why));
        return 1;
    }
    // The file is listed first; && skips the plant database if that fails, and main returns 0 only
    // if both succeed.
    return listWhole(path, "this PC's file") && listWhole(plant, "plant database") ? 0 : 1;
}
