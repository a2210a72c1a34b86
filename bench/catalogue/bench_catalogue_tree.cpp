// The longest stall of the GUI event loop, seen by a timer ticking on the GUI thread, while
// the device tree starts and refreshes against a plant database that takes the connection and
// never answers, until libpq gives up on it (connect_timeout). Run it inside the project's
// network namespace (scripts/bench does).
#include "bench/BenchTable.h"
#include "bench/StallMeter.h"

#include "catalogue/CLeftDlg.h"
#include "catalogue/CUdiskMgr.h"

#include <QApplication>
#include <QTcpServer>

#include <cstdio>

#include <benchmark/benchmark.h>

namespace {

// How long libpq waits for the silent server before it gives up.
constexpr int kConnectTimeoutS = 3;

// A plant database URI for a server that listens and never answers.
QByteArray silentUri(const QTcpServer &mute)
{
    return QStringLiteral("postgresql://velkor@127.0.0.1:%1/velkor?connect_timeout=%2"
                          "&sslmode=disable&gssencmode=disable")
        .arg(mute.serverPort())
        .arg(kConnectTimeoutS)
        .toUtf8();
}

// The longest stall while read() runs against a server that listens and never answers.
template<typename Read> void stallWhileServerSilent(benchmark::State &state, Read read)
{
    double stall = 0;
    for (auto _ : state) {
        QTcpServer mute;
        if (!mute.listen(QHostAddress::LocalHost)) {
            state.SkipWithError("no listening socket");
            return;
        }
        qputenv("VELKOR_DATABASE", silentUri(mute));
        StallMeter meter;
        meter.start();
        read();
        stall = meter.stopMs();
        qunsetenv("VELKOR_DATABASE");
    }
    state.counters["stall_ms"] = stall;
}

void treeWhileServerSilent(benchmark::State &state)
{
    stallWhileServerSilent(state, [] {
        CLeftDlg tree;
        tree.show();
        tree.refreshInBackground(); // as the timer and the window's activation do
        tree.reloadTree();          // as a change does
        while (tree.isBusy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    });
    BenchTable::row("GUI stall, device tree reading a plant database that never answers",
                    state.counters["stall_ms"], "the GUI's 50 ms goal", StallMeter::kGoalMs, "ms",
                    1.0);
}
BENCHMARK(treeWhileServerSilent)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// For information: the same read made on the GUI thread, as the tree did before it had a
// worker; the stall is libpq's wait.
void readOnGuiThreadWhileServerSilent(benchmark::State &state)
{
    stallWhileServerSilent(state, [] { CUdiskMgr().loadCatalogue(); });
    BenchTable::row("GUI stall, the same read on the GUI thread (information)",
                    state.counters["stall_ms"], "the GUI's 50 ms goal", StallMeter::kGoalMs, "ms",
                    0);
}
BENCHMARK(readOnGuiThreadWhileServerSilent)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
