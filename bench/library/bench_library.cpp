// The program library at plant scale; the rows go to the table scripts/bench prints:
// - status of 500 simulated devices, each holding 200 programs approved for them through one
//   group, all current and their copies read back before (a refresh as the window runs it,
//   through FleetProgramStatus), against the listings alone: the same 500 listings on as many
//   threads at once, measured in the same run;
// - the library's share of that: approvals and remembered copies of the 500 devices read from
//   the database alone, beside the second the library is meant to take for it; from the
//   library's file, and from the plant database (a test server of scripts/bench) when there
//   is one; and, there, how many connections a refresh held at once;
// - the size on disk of a library of 100,000 revisions of 10,000 programs (small programs,
//   each revision added as velkorctl library add does), against the bytes of the revisions
//   themselves. Allocated blocks are counted, not file lengths: each revision is a file of its
//   own. Filled in /dev/shm when there is one: the sizes are a disk's, the time is not.
// Run inside the test network namespace (scripts/bench).
#include "bench/BenchTable.h"
#include "library/FleetProgramStatus.h"
#include "library/LibraryDatabase.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramName.h"
#include "link/CDirCommand.h"
#include "store/PlantDatabase.h"
#include "support/DevSim.h"
#include "support/PlantServer.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDevices = 500;
constexpr int kPrograms = 200;
constexpr qint64 kListedTime = 1700000000;
constexpr int kRefreshLimitMs = 600000;

const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

QString code(int i)
{
    return QStringLiteral("L") + QChar(kDigits[i / 36]) + QChar(kDigits[i % 36]);
}

QString address(int i)
{
    return QStringLiteral("127.0.%1.%2").arg(60 + i / 200).arg(1 + i % 200);
}

QString programName(int p)
{
    return QStringLiteral("O%1").arg(5000 + p);
}

QByteArray programText(int p, int revision)
{
    return QStringLiteral("%\n%1\n(REV %2)\nG0 G90 X0 Y0\nG1 X%3 F%4\nM30\n%\n")
        .arg(programName(p))
        .arg(revision)
        .arg(p % 97)
        .arg(100 + revision)
        .toLatin1();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

DevSim *g_sim = nullptr;
QTemporaryDir *g_statusLibrary = nullptr;
QString g_plantLibrary; // the plant database's URI when there is a test server
int g_connections = 0;  // the database connections the last refresh made

QVector<FleetProgramStatus::Device> fleet()
{
    QVector<FleetProgramStatus::Device> devices;
    for (int i = 0; i < kDevices; ++i)
        devices.append({code(i), address(i)});
    return devices;
}

// The copies read back, on the plant database: a statement a device.
bool fillPlantCopies(const QString &uri)
{
    QSqlDatabase db = PlantDatabase::connection(uri);
    QSqlQuery query(db);
    if (!db.isValid() || !query.exec(QStringLiteral("BEGIN")))
        return false;
    for (int i = 0; i < kDevices; ++i) {
        QStringList rows;
        for (int p = 0; p < kPrograms; ++p) {
            const QByteArray text = programText(p, 1);
            rows << QStringLiteral("('%1', '%2', %3, %4, '%5', 0)")
                        .arg(code(i), ProgramName::key(QLatin1Char('/') + programName(p)))
                        .arg(text.size())
                        .arg(kListedTime)
                        .arg(QString::fromLatin1(
                            QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()));
        }
        if (!query.exec(QStringLiteral("INSERT INTO velkor_library.device_copies (device, "
                                       "path_key, size, mtime, sha256, time) VALUES ") +
                        rows.join(QStringLiteral(", "))))
            return false;
    }
    return query.exec(QStringLiteral("COMMIT"));
}

// A library of kPrograms programs approved for a group of every device, and each device's
// copies remembered as status would after reading them back once; on the plant database
// when plant names one.
bool fillStatusLibrary(const QString &folder, const QString &plant = QString())
{
    if (!plant.isEmpty())
        qputenv("VELKOR_DATABASE", plant.toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("VELKOR_DATABASE"); });
    ProgramLibrary library(folder);
    QTemporaryDir input;
    for (int p = 0; p < kPrograms; ++p) {
        const QString path = input.filePath(programName(p));
        LibraryRevision revision;
        bool added = false;
        if (!writeFile(path, programText(p, 1)) ||
            library.addFile(path, QString(), LibraryRevision::Source::File, &revision, &added)
                .failed())
            return false;
    }
    QStringList codes;
    for (int i = 0; i < kDevices; ++i)
        codes << code(i);
    int changed = 0;
    if (library.database().addToGroup(QStringLiteral("PLANT"), codes, &changed).failed())
        return false;
    for (int p = 0; p < kPrograms; ++p) {
        LibraryApproval approval;
        bool approvedNow = false;
        if (library
                .approve(programName(p), 1, LibraryApproval::groupTarget(QStringLiteral("PLANT")),
                         QStringLiteral("/"), &approval, &approvedNow)
                .failed())
            return false;
    }
    if (!plant.isEmpty())
        return fillPlantCopies(plant);
    // The copies read back: one transaction, as many rows as status would remember.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench-fill");
        db.setDatabaseName(folder + QStringLiteral("/library.sqlite"));
        if (!db.open())
            return false;
        QSqlQuery query(db);
        query.exec(QStringLiteral("BEGIN"));
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO device_copies (device, path_key, "
                                     "size, mtime, sha256, time) VALUES (?, ?, ?, ?, ?, 0)"));
        for (int i = 0; i < kDevices; ++i) {
            for (int p = 0; p < kPrograms; ++p) {
                const QByteArray text = programText(p, 1);
                query.addBindValue(code(i));
                query.addBindValue(ProgramName::key(QLatin1Char('/') + programName(p)));
                query.addBindValue(text.size());
                query.addBindValue(kListedTime);
                query.addBindValue(QString::fromLatin1(
                    QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()));
                if (!query.exec())
                    return false;
            }
        }
        if (!query.exec(QStringLiteral("COMMIT")))
            return false;
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    return true;
}

// One refresh of every device; seconds, or -1 when a device failed or was not current.
double refresh(const QString &plant = QString())
{
    // The plant's library is the one status reads when the setting names it.
    if (!plant.isEmpty())
        qputenv("VELKOR_DATABASE", plant.toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("VELKOR_DATABASE"); });
    FleetProgramStatus status;
    int answered = 0;
    int wrong = 0;
    QEventLoop loop;
    QObject::connect(&status, &FleetProgramStatus::deviceChecked,
                     [&](const QString &, const DeviceProgramStatus::Report &report) {
                         ++answered;
                         int current = 0;
                         for (const auto &program : report.programs)
                             current += program.state == DeviceProgramStatus::State::Current;
                         if (!report.ok() || current != kPrograms)
                             ++wrong;
                     });
    QObject::connect(&status, &FleetProgramStatus::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kRefreshLimitMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    status.start(g_statusLibrary->path(), fleet());
    loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    g_connections = status.databaseConnections();
    if (answered != kDevices || wrong) {
        std::fprintf(stderr, "%d of %d answered, %d not all current\n", answered, kDevices, wrong);
        return -1;
    }
    return seconds;
}

// The listings alone, on as many threads as FleetProgramStatus uses; seconds, -1 on failure.
double listings()
{
    std::atomic<int> next{0};
    std::atomic<int> failed{0};
    QElapsedTimer clock;
    clock.start();
    std::vector<QThread *> threads;
    for (int t = 0; t < FleetProgramStatus::kMaxAtOnce; ++t) {
        threads.push_back(QThread::create([&] {
            for (int i = next++; i < kDevices; i = next++) {
                DirEntryList entries;
                if (CDirCommand(address(i), QStringLiteral("/")).listDir(&entries).failed() ||
                    entries.size() < kPrograms)
                    ++failed;
            }
        }));
        threads.back()->start();
    }
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return failed ? -1 : seconds;
}

// What status asks of the database for every device, without the devices.
double databaseAlone(const QString &path)
{
    LibraryDatabase database(path);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kDevices; ++i) {
        QVector<LibraryDatabase::Approved> approved;
        if (database.approvedFor(code(i), &approved).failed() || approved.size() != kPrograms)
            return -1;
        QHash<QString, LibraryDatabase::KnownCopy> known;
        if (database.knownCopies(code(i), &known).failed())
            return -1;
        for (const LibraryDatabase::Approved &entry : approved) {
            const auto copy = known.constFind(ProgramName::key(QLatin1Char('/') + entry.program));
            if (copy == known.cend() || copy->sha256 != entry.sha256)
                return -1;
        }
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

// A refresh, the listings alone and the database's share, with the library in its file or,
// when plant names one, on the plant database (a connection a thread, over its socket).
void statusRows(benchmark::State &state, const QString &plant)
{
    const QString database =
        plant.isEmpty() ? g_statusLibrary->path() + QStringLiteral("/library.sqlite") : plant;
    std::vector<double> refreshes, floors, databases;
    int connections = 0;
    for (auto _ : state) {
        const double floor = listings();
        const double seconds = refresh(plant);
        const double alone = databaseAlone(database);
        if (floor < 0 || seconds < 0 || alone < 0) {
            state.SkipWithError("a device failed or was not current");
            return;
        }
        floors.push_back(floor);
        refreshes.push_back(seconds);
        databases.push_back(alone);
        connections = std::max(connections, g_connections);
    }
    state.counters["refresh_s"] = median(refreshes);
    state.counters["listings_s"] = median(floors);
    state.counters["database_s"] = median(databases);
    const std::string fleet =
        std::to_string(kDevices) + " devices x " + std::to_string(kPrograms) + " programs";
    const std::string where = plant.isEmpty() ? "" : " on the plant database";
    BenchTable::row("library status" + where + ", " + fleet + ", copies known", median(refreshes),
                    "the 500 listings alone, " + std::to_string(FleetProgramStatus::kMaxAtOnce) +
                        " at once",
                    median(floors), "s", 3.0);
    BenchTable::row("library status from the " +
                        std::string(plant.isEmpty() ? "database" : "plant database") + " alone, " +
                        fleet,
                    median(databases), "limit", 1.0, "s", 1.0);
    // What a refresh costs the server in clients, against the few it is meant to hold.
    if (!plant.isEmpty())
        BenchTable::row("library status on the plant database: connections held at once, " + fleet,
                        connections, "its bound", FleetProgramStatus::kDatabaseConnections, "",
                        1.0);
}

void status500(benchmark::State &state)
{
    statusRows(state, QString());
}
BENCHMARK(status500)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void status500Plant(benchmark::State &state)
{
    if (g_plantLibrary.isEmpty()) {
        state.SkipWithError("no test server (run through scripts/bench)");
        return;
    }
    statusRows(state, g_plantLibrary);
}
BENCHMARK(status500Plant)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Allocated bytes under a folder (st_blocks), and the files' lengths.
void sizeOf(const QString &folder, qint64 *allocated, qint64 *lengths)
{
    *allocated = 0;
    *lengths = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        struct stat info;
        if (::stat(QFile::encodeName(it.next()).constData(), &info) == 0) {
            *allocated += qint64(info.st_blocks) * 512;
            *lengths += info.st_size;
        }
    }
}

void size100k(benchmark::State &state)
{
    constexpr int kSizePrograms = 10000;
    constexpr int kRevisions = 10;
    for (auto _ : state) {
        // In memory where there is a tmpfs: blocks are allocated there as on a disk (a page a
        // file's start), and the hundreds of thousands of syncs that make each add safe on a
        // disk would make the run take many minutes without changing a byte of the result.
        const QString shm = QStringLiteral("/dev/shm");
        QTemporaryDir folder(QDir(shm).exists()
                                 ? shm + QStringLiteral("/velkor-library-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/velkor-library-XXXXXX"));
        ProgramLibrary library(folder.filePath(QStringLiteral("library")));
        QTemporaryDir input;
        qint64 content = 0;
        QElapsedTimer clock;
        clock.start();
        for (int r = 1; r <= kRevisions; ++r) {
            for (int p = 0; p < kSizePrograms; ++p) {
                const QString path = input.filePath(programName(p));
                const QByteArray text = programText(p, r);
                LibraryRevision revision;
                bool added = false;
                if (!writeFile(path, text) ||
                    library
                        .addFile(path, QString(), LibraryRevision::Source::File, &revision, &added)
                        .failed() ||
                    !added) {
                    state.SkipWithError("a revision was not added");
                    return;
                }
                content += text.size();
            }
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        qint64 allocated = 0;
        qint64 lengths = 0;
        sizeOf(library.folder(), &allocated, &lengths);
        qint64 databaseAllocated = 0;
        qint64 databaseLength = 0;
        sizeOf(library.folder() + QStringLiteral("/objects"), &databaseAllocated, &databaseLength);
        const qint64 objectsAllocated = databaseAllocated;
        const qint64 objectsLength = databaseLength;
        state.counters["allocated_MiB"] = double(allocated) / (1 << 20);
        state.counters["add_ms"] = seconds * 1000 / (kRevisions * kSizePrograms);
        const std::string what = "library of 100,000 revisions of 10,000 programs";
        BenchTable::row(what + ": on disk (allocated)", double(allocated) / (1 << 20),
                        "the revisions' own bytes", double(content) / (1 << 20), "MiB", 0);
        BenchTable::row(what + ": revision files (allocated)", double(objectsAllocated) / (1 << 20),
                        "their lengths", double(objectsLength) / (1 << 20), "MiB", 0);
        BenchTable::row(what + ": database and the rest (allocated)",
                        double(allocated - objectsAllocated) / (1 << 20), "their lengths",
                        double(lengths - objectsLength) / (1 << 20), "MiB", 0);
        BenchTable::row(what + ": time to add a revision, in memory", seconds * 1000 / 100000,
                        "none", 0, "ms", 0);
    }
}
BENCHMARK(size100k)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    DevSim sim;
    for (int i = 0; i < kDevices; ++i)
        sim.addDevice({code(i), QStringLiteral("A6"), 1, address(i), {}});
    if (!sim.start(120000)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    for (int i = 0; i < kDevices; ++i) {
        for (int p = 0; p < kPrograms; ++p) {
            const QString path = sim.root(code(i)) + QLatin1Char('/') + programName(p);
            if (!writeFile(path, programText(p, 1)) ||
                !setModified(path, QDateTime::fromSecsSinceEpoch(kListedTime))) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    QTemporaryDir statusLibrary;
    if (!fillStatusLibrary(statusLibrary.path())) {
        std::fprintf(stderr, "cannot fill the library\n");
        return 1;
    }
    PlantServer server;
    QString why;
    const QString plant = server.adminUri().isEmpty() ? QString() : server.database(&why);
    QTemporaryDir plantFolder;
    if (!plant.isEmpty() && !fillStatusLibrary(plantFolder.path(), plant)) {
        std::fprintf(stderr, "cannot fill the plant's library\n");
        return 1;
    }
    g_plantLibrary = plant;
    g_sim = &sim;
    g_statusLibrary = &statusLibrary;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
