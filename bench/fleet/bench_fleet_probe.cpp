// One probe cycle over a fleet of 500 simulated devices, half of them switched off, through
// the fleet monitor as the windows run it; the rows go to the table scripts/bench prints:
// - the peak thread count of this process during a cycle, sampled every millisecond, against
//   the process's own threads before the monitor existed plus 32;
// - the search datagrams that reached a router-mode device in a cycle (the most any device
//   got, and their mean), counted by the simulator, against the prober's budget of 2;
// - the cycle's time, for information, beside the probe time-out that a switched-off device
//   waits out (a timer of that length is a coarse one in Qt and may end up to 5 % early).
// Switched-off fixed-IP devices are addresses where nothing listens; switched-off router-mode
// devices are simulated with a silent search, so that the simulator still counts what
// reaches them. Run inside the test network namespace (scripts/bench).
#include "bench/BenchTable.h"
#include "fleet/DeviceProber.h"
#include "fleet/FleetMonitor.h"
#include "support/DevSim.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Devices of each kind: router mode on and off, fixed IP on and off.
constexpr int kEach = 125;
constexpr int kThreadAllowance = 32;
constexpr int kTimeoutMs = FleetMonitor::kDefaultTimeoutMs;
constexpr int kCycleLimitMs = 120000;

enum Kind { RouterOn, RouterOff, FixedOn, FixedOff, Kinds };

bool isFixed(int kind)
{
    return kind == FixedOn || kind == FixedOff;
}

bool isOn(int kind)
{
    return kind == RouterOn || kind == FixedOn;
}

// U-codes of three characters: a letter for the kind ("W" to "Z") and the index in base 36;
// addresses 127.0.(94 + kind).(1 + i).
QString code(int kind, int i)
{
    const char *digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return QString(QChar('W' + kind)) + QChar(digits[i / 36]) + QChar(digits[i % 36]);
}

QString address(int kind, int i)
{
    return QStringLiteral("127.0.%1.%2").arg(94 + kind).arg(1 + i);
}

QString uid(int kind, int i)
{
    return QStringLiteral("{probe-") + code(kind, i) + QLatin1Char('}');
}

QVector<UdiskDevDef> catalogue()
{
    QVector<UdiskDevDef> devices;
    for (int kind = 0; kind < Kinds; ++kind) {
        for (int i = 0; i < kEach; ++i) {
            UdiskDevDef device;
            device.uid = uid(kind, i);
            device.udiskUid = code(kind, i);
            device.isStatic = isFixed(kind);
            // A router-mode device is catalogued without a usable address; the search finds it.
            device.ip = isFixed(kind) ? address(kind, i) : QString();
            device.name = code(kind, i);
            devices.append(device);
        }
    }
    return devices;
}

// Threads of this process now.
int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

// Samples the thread count every millisecond on a thread of its own (counted in the baseline,
// since it runs before the monitor exists) and keeps the peak since the last reset.
class ThreadSampler
{
public:
    ThreadSampler()
        : m_thread([this] {
              while (!m_stop.load()) {
                  const int now = threadCount();
                  int peak = m_peak.load();
                  while (now > peak && !m_peak.compare_exchange_weak(peak, now)) {
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {}
    ~ThreadSampler()
    {
        m_stop = true;
        m_thread.join();
    }
    void reset() { m_peak = 0; }
    int peak() const { return m_peak.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_peak{0};
    std::thread m_thread;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

DevSim *g_sim = nullptr;

// One probe of every device, until all have reported; false when some never did or a device
// was reported in the wrong state. Seconds in *elapsed.
bool runCycle(FleetMonitor &monitor, int devices, double *elapsed)
{
    QSet<QString> reported;
    QEventLoop loop;
    const auto connection =
        QObject::connect(&monitor, &FleetMonitor::statusChanged, &loop, [&](const QString &id) {
            reported.insert(id);
            if (reported.size() == devices)
                loop.quit();
        });
    QTimer::singleShot(kCycleLimitMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    monitor.probeNow();
    loop.exec();
    *elapsed = double(clock.nsecsElapsed()) / 1e9;
    QObject::disconnect(connection);
    int wrong[Kinds] = {};
    for (int kind = 0; kind < Kinds; ++kind) {
        for (int i = 0; i < kEach; ++i) {
            const bool online = monitor.status(uid(kind, i)).state == DeviceStatus::State::Online;
            wrong[kind] += online != isOn(kind) ? 1 : 0;
        }
    }
    const bool right =
        reported.size() == devices && !wrong[0] && !wrong[1] && !wrong[2] && !wrong[3];
    if (!right)
        std::fprintf(stderr,
                     "%d of %d reported in %.1f s; in the wrong state: router on %d, router off "
                     "%d, fixed on %d, fixed off %d\n",
                     int(reported.size()), devices, *elapsed, wrong[RouterOn], wrong[RouterOff],
                     wrong[FixedOn], wrong[FixedOff]);
    return right;
}

void probeCycle500(benchmark::State &state)
{
    ThreadSampler sampler;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int baseline = threadCount();
    const QVector<UdiskDevDef> devices = catalogue();
    FleetMonitor monitor(nullptr, 3600 * 1000, kTimeoutMs);
    monitor.setDevices(devices);

    std::vector<double> peaks, most, mean, cycles;
    bool ok = true;
    for (auto _ : state) {
        if (!g_sim->resetCounters()) {
            state.SkipWithError("the simulator did not reset its counters");
            return;
        }
        sampler.reset();
        double elapsed = 0;
        if (!runCycle(monitor, devices.size(), &elapsed)) {
            ok = false;
            break;
        }
        peaks.push_back(sampler.peak());
        cycles.push_back(elapsed);
        qint64 total = 0;
        qint64 highest = 0;
        for (const int kind : {RouterOn, RouterOff}) {
            for (int i = 0; i < kEach; ++i) {
                const qint64 count =
                    g_sim->counter(code(kind, i), QStringLiteral("search_datagrams"));
                total += count;
                highest = std::max(highest, count);
            }
        }
        most.push_back(double(highest));
        mean.push_back(double(total) / (2 * kEach));
    }
    if (!ok) {
        state.SkipWithError("a cycle did not report every device in its true state");
        return;
    }
    const double peak = *std::max_element(peaks.begin(), peaks.end());
    const double limit = baseline + kThreadAllowance;
    state.counters["peak_threads"] = peak;
    state.counters["baseline_threads"] = baseline;
    state.counters["cycle_s"] = median(cycles);
    const std::string fleet = std::to_string(4 * kEach) + " devices, half off";
    BenchTable::row("probe cycle, " + fleet + ": peak threads", peak,
                    "limit: " + std::to_string(baseline) + " threads before the monitor + " +
                        std::to_string(kThreadAllowance),
                    limit, "threads", 1.00);
    BenchTable::row("probe cycle: search datagrams per router-mode device, most",
                    *std::max_element(most.begin(), most.end()),
                    "limit: " + std::to_string(DeviceProber::kSearchesPerProbe) + " a probe",
                    DeviceProber::kSearchesPerProbe, "datagrams", 1.00);
    BenchTable::row("probe cycle: search datagrams per router-mode device, mean", median(mean),
                    "limit", DeviceProber::kSearchesPerProbe, "datagrams", 1.00);
    BenchTable::row("probe cycle, " + fleet + ": time", median(cycles), "probe time-out",
                    kTimeoutMs / 1e3, "s", 0);
}
BENCHMARK(probeCycle500)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    DevSim sim;
    for (int kind = 0; kind < Kinds; ++kind) {
        // Nothing listens at a switched-off fixed-IP device's address.
        for (int i = 0; i < kEach && kind != FixedOff; ++i)
            sim.addDevice(
                {code(kind, i), QStringLiteral("A1"), isFixed(kind) ? 1 : 2, address(kind, i), {}});
    }
    if (!sim.start(120000)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    for (int i = 0; i < kEach; ++i) {
        if (!sim.setFault(code(RouterOff, i), QStringLiteral("SEARCH"), QStringLiteral("silent"))) {
            std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
            return 1;
        }
    }
    g_sim = &sim;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
