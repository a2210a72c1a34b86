// One sync cycle over ten simulated devices that already hold the folder's 200 files: the
// cost of a cycle that has nothing to do (ten listings and the comparisons), without the
// wait between cycles. A second case adds one device that never answers, which should cost
// no more than its connect time-out. A third, for the table: a steady cycle over five of the
// devices, once the first has read every same-size copy back, beside a bare listing of each
// device, and with no read-back and no upload at all. Run inside the test network namespace
// (scripts/bench).
#include "bench/BenchTable.h"
#include "catalogue/UdiskDevDef.h"
#include "journal/TransferJournal.h"
#include "link/CDirCommand.h"
#include "support/DevSim.h"
#include "sync/CSyncThread.h"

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
// On the test network's link, but nobody answers there.
const QString kSilentIp = QStringLiteral("10.88.0.2");

QVector<UdiskDevDef> g_devices;
QStringList g_codes;
DevSim *g_sim = nullptr;
QString g_folder;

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
    QStringList codes;
    for (int i = 0; i < kDevices; ++i) {
        DevSim::Device d;
        d.code = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        d.mode = 1;
        d.address = QStringLiteral("127.0.0.%1").arg(90 + i);
        sim.addDevice(d);
        codes << d.code;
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

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
