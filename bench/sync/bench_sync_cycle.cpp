// One sync cycle over ten simulated devices that already hold the folder's 200 files: the
// cost of a cycle that has nothing to do (ten listings and the comparisons), without the
// wait between cycles. A second case adds one device that never answers, which should cost
// no more than its connect time-out. A third, for the table: a steady cycle over five of the
// devices, once the first has read every same-size copy back, beside a bare listing of each
// device, and with no read-back and no upload at all. Then, on 50 more devices: one cycle
// that sends 10 new files to each of 1, 20 and 50 of them, with the default setting (16
// devices talked to at once), measured round by round in the same run. Each device's part
// takes its own time (a pause after every file, then the check of what it received); lanes
// make a cycle as long as its slowest device instead of the sum of all: 20 devices may take
// at most twice one device. A last figure lets all 20 devices be talked to at once. Run
// inside the test network namespace (scripts/bench).
#include "bench/BenchTable.h"
#include "catalogue/UdiskDevDef.h"
#include "journal/TransferJournal.h"
#include "link/CDirCommand.h"
#include "support/DevSim.h"
#include "sync/CSyncThread.h"
#include "sync/SyncLanes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDevices = 10;
constexpr int kSteadyDevices = 5;
constexpr int kFiles = 200;
// The devices of the figures over many devices, each sent kNewFiles new files a cycle.
constexpr int kLaneDevices = 50;
constexpr int kNewFiles = 10;
// On the test network's link, but nobody answers there.
const QString kSilentIp = QStringLiteral("10.88.0.2");

QVector<UdiskDevDef> g_devices;
QStringList g_codes;
DevSim *g_sim = nullptr;
QString g_folder;
QVector<UdiskDevDef> g_laneDevices;
QStringList g_laneRoots;
QString g_newFolder;

UdiskDevDef device(const QString &ip)
{
    UdiskDevDef d;
    d.isStatic = true;
    d.ip = ip;
    return d;
}

void runCycle(benchmark::State &state, const QVector<UdiskDevDef> &devices, int unreachable)
{
    CSyncThread sync;
    sync.setJob(devices, g_folder);
    for (auto _ : state) {
        const CSyncThread::CycleSummary summary = sync.runSingleCycle();
        if (!summary.completed || summary.filesUploaded != 0 || summary.filesFailed != 0 ||
            summary.devicesUnreachable != unreachable || summary.filesScanned != kFiles) {
            state.SkipWithError("the cycle did not find every device up to date");
            break;
        }
    }
    state.counters["devices"] = double(devices.size());
    state.counters["files_per_device"] = kFiles;
}

void cycleUnchanged(benchmark::State &state)
{
    runCycle(state, g_devices, 0);
}
BENCHMARK(cycleUnchanged)->Iterations(30)->UseRealTime()->Unit(benchmark::kMillisecond);

void cycleWithUnreachableDevice(benchmark::State &state)
{
    QVector<UdiskDevDef> devices = g_devices;
    devices.insert(devices.size() / 2, device(kSilentIp));
    runCycle(state, devices, 1);
}
BENCHMARK(cycleWithUnreachableDevice)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Read-backs and uploads the first devices were asked for since their counters were reset.
qint64 contentRequests(int devices)
{
    qint64 total = 0;
    for (int i = 0; i < devices; ++i) {
        total += g_sim->counter(g_codes.at(i), QStringLiteral("RF")) +
                 g_sim->counter(g_codes.at(i), QStringLiteral("NF"));
    }
    return total;
}

void steadyCycleOfFiveDevices(benchmark::State &state)
{
    const QVector<UdiskDevDef> devices = g_devices.mid(0, kSteadyDevices);
    CSyncThread sync;
    sync.setJob(devices, g_folder);
    sync.runSingleCycle(); // the first contact reads every same-size copy back once
    for (const QString &code : qAsConst(g_codes))
        g_sim->resetCounters(code);
    std::vector<double> cycles, listings;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (const UdiskDevDef &device : devices) {
            DirEntryList entries;
            if (CDirCommand(device.ip, QStringLiteral("/")).listDir(&entries) != ResultCode::Ok ||
                entries.size() < kFiles) {
                state.SkipWithError("a listing failed");
                return;
            }
        }
        listings.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        const CSyncThread::CycleSummary summary = sync.runSingleCycle();
        cycles.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!summary.clean() || summary.filesUploaded != 0) {
            state.SkipWithError("the cycle did not find every device up to date");
            return;
        }
    }
    const qint64 requests = contentRequests(kSteadyDevices);
    if (requests != 0) {
        state.SkipWithError("a steady cycle read back or uploaded a file");
        return;
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < cycles.size(); ++i)
        ratios.push_back(cycles[i] / listings[i]);
    state.counters["cycle_ms"] = median(cycles);
    state.counters["listings_ms"] = median(listings);
    BenchTable::row("steady sync cycle, 200 unchanged files on 5 devices", median(cycles),
                    "a bare listing of each device", median(listings), "ms", 2.00, median(ratios));
    BenchTable::row("read-backs and uploads in those steady cycles", double(requests), "none", 0,
                    "requests", 0);
}
BENCHMARK(steadyCycleOfFiveDevices)->Iterations(30)->UseRealTime()->Unit(benchmark::kMillisecond);

// The devices' storage emptied: every file of the folder is new to them again.
bool emptyDevices(int devices)
{
    for (int i = 0; i < devices; ++i) {
        QDir root(g_laneRoots.at(i));
        if (!root.removeRecursively() || !QDir().mkpath(root.path()))
            return false;
    }
    return true;
}

// Milliseconds of one cycle over the first devices; -1 when it did not send every file.
double cycleMs(int devices, int lanes)
{
    if (!emptyDevices(devices))
        return -1;
    CSyncThread sync;
    sync.setJob(g_laneDevices.mid(0, devices), g_newFolder);
    sync.setLanes(lanes);
    QElapsedTimer clock;
    clock.start();
    const CSyncThread::CycleSummary summary = sync.runSingleCycle();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!summary.clean() || summary.filesUploaded != devices * kNewFiles)
        return -1;
    return ms;
}

void cycleOverManyDevices(benchmark::State &state)
{
    std::vector<double> one, twenty, fifty, twentyLanes;
    std::vector<double> ratio20, ratio50, ratio20Lanes;
    for (auto _ : state) {
        const double a = cycleMs(1, SyncLanes::kDefault);
        const double b = cycleMs(20, SyncLanes::kDefault);
        const double c = cycleMs(50, SyncLanes::kDefault);
        const double d = cycleMs(20, 20);
        if (a <= 0 || b <= 0 || c <= 0 || d <= 0) {
            state.SkipWithError("a cycle did not send every file to every device");
            return;
        }
        one.push_back(a);
        twenty.push_back(b);
        fifty.push_back(c);
        twentyLanes.push_back(d);
        ratio20.push_back(b / a);
        ratio50.push_back(c / a);
        ratio20Lanes.push_back(d / a);
    }
    state.counters["one_device_ms"] = median(one);
    state.counters["twenty_devices_ms"] = median(twenty);
    state.counters["fifty_devices_ms"] = median(fifty);
    const std::string floor = "the same cycle on one device";
    BenchTable::row("sync cycle, 10 new files on each of 20 devices, 16 at once", median(twenty),
                    floor, median(one), "ms", 2.00, median(ratio20));
    // 50 devices over the 32 lanes of 16 turns are two rounds: for information.
    BenchTable::row("sync cycle, 10 new files on each of 50 devices, 16 at once", median(fifty),
                    floor, median(one), "ms", 0, median(ratio50));
    BenchTable::row("sync cycle, 10 new files on each of 20 devices, 20 at once",
                    median(twentyLanes), floor, median(one), "ms", 2.00, median(ratio20Lanes));
}
BENCHMARK(cycleOverManyDevices)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

bool writeFile(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(int(size), 'G')) == size;
}

// A local file last changed an hour ago, as a folder of programs mostly is.
bool age(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                            QFileDevice::FileModificationTime);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir local;
    // What the devices received is kept beside this run's own journal.
    TransferJournal::setDefaultPath(local.filePath(QStringLiteral("journal.sqlite")));

    DevSim sim;
    QStringList codes, laneCodes;
    for (int i = 0; i < kDevices + kLaneDevices; ++i) {
        DevSim::Device d;
        d.code = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        d.mode = 1;
        d.address = QStringLiteral("127.0.0.%1").arg(90 + i);
        sim.addDevice(d);
        (i < kDevices ? codes : laneCodes) << d.code;
    }
    if (!sim.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    g_sim = &sim;
    g_codes = codes;

    g_folder = local.path() + QStringLiteral("/programs/");
    QDir().mkpath(g_folder);
    for (int f = 0; f < kFiles; ++f) {
        // Programs with and without an extension, a few hundred bytes to a few KiB.
        const QString name =
            f % 2 ? QStringLiteral("O%1").arg(1000 + f) : QStringLiteral("PROG%1.NC").arg(f);
        const qint64 size = 200 + (f * 37) % 4000;
        if (!writeFile(g_folder + name, size) || !age(g_folder + name))
            return 1;
        for (const QString &code : qAsConst(codes)) {
            if (!writeFile(sim.root(code) + QLatin1Char('/') + name, size))
                return 1;
        }
    }
    for (const QString &code : qAsConst(codes))
        g_devices.append(device(sim.address(code)));

    for (const QString &code : qAsConst(laneCodes)) {
        UdiskDevDef laneDevice = device(sim.address(code));
        laneDevice.udiskUid = code;
        g_laneDevices.append(laneDevice);
        g_laneRoots.append(sim.root(code));
    }
    g_newFolder = local.path() + QStringLiteral("/new/");
    QDir().mkpath(g_newFolder);
    for (int f = 0; f < kNewFiles; ++f) {
        // Programs of a few hundred bytes to a few KiB.
        const QString path = g_newFolder + QStringLiteral("O%1").arg(2000 + f);
        if (!writeFile(path, 300 + f * 500) || !age(path))
            return 1;
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
