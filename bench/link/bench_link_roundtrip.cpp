// Whole command round trips against the device simulator on the loopback, beside the cost of
// a bare TCP connect and close to the same port. Run inside the test network namespace
// (scripts/bench); the iteration counts are fixed so that a run stays bounded.
#include "link/CDirCommand.h"
#include "link/CModeCommand.h"
#include "support/DevSim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kCode = QStringLiteral("B3N");
const QString kBareIp = QStringLiteral("127.0.0.8");
QString g_ip;
constexpr int kIterations = 3000;

// The floor under every command: a TCP connect to port 87 and its close, answered by a bare
// listening socket of this process (accepted and closed in the same loop, so that no backlog
// builds up the way it would behind a busy server).
void bareConnectClose(benchmark::State &state)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(CUdiskLink::kCommandPort);
    Sockets::parseIpv4(kBareIp, &address.sin_addr.s_addr);
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener, 128) != 0) {
        state.SkipWithError("cannot listen on the bare address");
        ::close(listener);
        return;
    }
    for (auto _ : state) {
        Sockets::Handle socket =
            Sockets::connectTcp(kBareIp, CUdiskLink::kCommandPort, CUdiskLink::kConnectTimeoutMs);
        const int accepted = ::accept(listener, nullptr, nullptr);
        if (socket == Sockets::kInvalid || accepted < 0) {
            state.SkipWithError("connect failed");
            break;
        }
        Sockets::close(socket);
        ::close(accepted);
    }
    ::close(listener);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bareConnectClose)->Iterations(kIterations)->UseRealTime();

// A listing of a folder of 20 entries: connect, request, reply, parse, close.
void dirRoundTrip(benchmark::State &state)
{
    for (auto _ : state) {
        DirEntryList entries;
        const Result result = CDirCommand(g_ip, QStringLiteral("/NC/")).listDir(&entries);
        if (result.failed() || entries.size() != 20) {
            state.SkipWithError("listing failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(dirRoundTrip)->Iterations(kIterations)->UseRealTime();

void modeRoundTrip(benchmark::State &state)
{
    for (auto _ : state) {
        if (CModeCommand(g_ip).setUdiskMode(1) != 1) {
            state.SkipWithError("mode failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(modeRoundTrip)->Iterations(kIterations)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    DevSim sim;
    DevSim::Device device;
    device.code = kCode;
    device.address = QStringLiteral("127.0.0.7");
    sim.addDevice(device);
    if (!sim.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    g_ip = sim.address(kCode);
    const QString folder = sim.root(kCode) + QStringLiteral("/NC");
    QDir().mkpath(folder);
    for (int i = 0; i < 20; ++i) {
        QFile file(folder + QStringLiteral("/O%1.NC").arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("G00 X0\n");
    }

    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
