// One sync cycle over ten simulated devices that already hold the folder's 200 files: the
// cost of a cycle that has nothing to do (ten listings and the comparisons), without the
// wait between cycles. A second case adds one device that never answers, which should cost
// no more than its connect time-out. Run inside the test network namespace (scripts/bench).
#include "catalogue/UdiskDevDef.h"
#include "support/DevSim.h"
#include "sync/CSyncThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kDevices = 10;
constexpr int kFiles = 200;
// On the test network's link, but nobody answers there.
const QString kSilentIp = QStringLiteral("10.88.0.2");

QVector<UdiskDevDef> g_devices;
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

bool writeFile(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(int(size), 'G')) == size;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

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

    QTemporaryDir local;
    g_folder = local.path() + QLatin1Char('/');
    for (int f = 0; f < kFiles; ++f) {
        // Programs with and without an extension, a few hundred bytes to a few KiB.
        const QString name =
            f % 2 ? QStringLiteral("O%1").arg(1000 + f) : QStringLiteral("PROG%1.NC").arg(f);
        const qint64 size = 200 + (f * 37) % 4000;
        if (!writeFile(g_folder + name, size))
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
