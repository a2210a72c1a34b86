// Time from startFind to SendedDone for a device that answers at once, in both modes, on the
// loopback against the device simulator. A broadcast pass reads only after its wait slice,
// so a search there should take one slice and a few milliseconds; a connection search
// should take a few milliseconds. Run inside the test network namespace (scripts/bench).
#include "link/CBorcastFindIp.h"
#include "support/DevSim.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kCode = QStringLiteral("B8W");
const QString kDeviceIp = QStringLiteral("127.0.36.5");
constexpr int kIterations = 40;

// One search to its end; the seconds from startFind to the arrival of SendedDone.
double timeOneSearch(CBorcastFindIp &finder, bool *found)
{
    QEventLoop loop;
    QElapsedTimer timer;
    double seconds = 0;
    const auto connection = QObject::connect(&finder, &CBorcastFindIp::SendedDone, &loop,
                                             [&](const BroadCastFindDevRetDef &result) {
                                                 seconds = timer.nsecsElapsed() / 1e9;
                                                 *found = result.found;
                                                 loop.quit();
                                             });
    timer.start();
    finder.startFind();
    loop.exec();
    QObject::disconnect(connection);
    finder.wait();
    return seconds;
}

void search(benchmark::State &state, bool broadcastMode)
{
    const int slice = int(state.range(0));
    CBorcastFindIp finder;
    finder.configure(broadcastMode ? kCode : kDeviceIp, slice, broadcastMode);
    std::vector<double> times;
    for (auto _ : state) {
        bool found = false;
        const double seconds = timeOneSearch(finder, &found);
        if (!found) {
            state.SkipWithError("the device did not answer");
            break;
        }
        times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    finder.stopFind();
    state.counters["slice_ms"] = slice;
    if (times.empty())
        return;
    // The mean hides how often a search takes a second pass on a busy machine.
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1000;
    state.counters["worst_ms"] = times.back() * 1000;
}

void broadcastSearch(benchmark::State &state)
{
    search(state, true);
}
BENCHMARK(broadcastSearch)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void connectionSearch(benchmark::State &state)
{
    search(state, false);
}
BENCHMARK(connectionSearch)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DevSim sim;
    DevSim::Device device;
    device.code = kCode;
    device.address = kDeviceIp;
    sim.addDevice(device);
    if (!sim.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
