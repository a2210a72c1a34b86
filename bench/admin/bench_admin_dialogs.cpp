// The longest stall of the GUI event loop, seen by a timer ticking on the GUI thread, while
// the CF format dialog formats on a device that takes 10 s and while the property dialog asks
// a device that never answers. Run it inside the project's network namespace (scripts/bench
// does).
#include "bench/BenchTable.h"
#include "bench/StallMeter.h"

#include "admin/CDlgDevProperty.h"
#include "admin/CdlgFormat.h"
#include "platform/MessageBox.h"
#include "support/DevSim.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>

#include <cstdio>
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

namespace {

const QString kCode = QStringLiteral("B6F");
const QString kAddress = QStringLiteral("127.0.65.1");
constexpr double kGoalMs = StallMeter::kGoalMs;

std::unique_ptr<DevSim> g_sim;

// Runs the event loop until done() says so, and returns the longest stall meanwhile.
double longestStall(const std::function<bool()> &done)
{
    StallMeter meter;
    meter.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return meter.stopMs();
}

void report(benchmark::State &state, const std::string &figure, double stallMs)
{
    state.counters["stall_ms"] = stallMs;
    BenchTable::row(figure, stallMs, "the GUI's 50 ms goal", kGoalMs, "ms", 1.0);
}

void formatOnSlowDevice(benchmark::State &state)
{
    double stall = 0;
    for (auto _ : state) {
        CdlgFormat dialog;
        dialog.setDevice(true, kAddress);
        dialog.show();
        auto *start = dialog.findChild<QPushButton *>(QStringLiteral("formatButton"));
        auto *done = dialog.findChild<QPushButton *>(QStringLiteral("doneButton"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        start->click();
        stall = longestStall([done] { return done->isEnabled(); });
    }
    report(state, "GUI stall, FORMAT on a device taking 10 s", stall);
}
BENCHMARK(formatOnSlowDevice)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void propertiesOfSilentDevice(benchmark::State &state)
{
    double stall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_sim->setFault(kCode, QStringLiteral("INFO"), QStringLiteral("delay"), "600000", 1);
        g_sim->setFault(kCode, QStringLiteral("VER"), QStringLiteral("delay"), "600000", 1);
        state.ResumeTiming();
        CDlgDevProperty dialog;
        dialog.show();
        QSignalSpy loaded(&dialog, &CDlgDevProperty::loaded);
        dialog.loadDevice(kAddress);
        stall = longestStall([&loaded] { return !loaded.isEmpty(); });
    }
    report(state, "GUI stall, properties of a device that never answers", stall);
}
BENCHMARK(propertiesOfSilentDevice)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    g_sim = std::make_unique<DevSim>();
    DevSim::Device device;
    device.code = kCode;
    device.type = QStringLiteral("A6");
    device.mode = 1;
    device.address = kAddress;
    device.extras = QStringList{QStringLiteral("format_delay=10000")};
    g_sim->addDevice(device);
    if (!g_sim->start()) {
        std::fprintf(stderr, "%s\n", qPrintable(g_sim->errorString()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    g_sim.reset();
    return 0;
}
