// File transfers against the device simulator on the loopback, each beside the floor it is
// judged by, measured in the same run and printed as ratios at the end:
// - download of a 256 MiB file vs a plain TCP copy of the same bytes (and vs a plain receive
//   loop fed by the simulator, which shows how much of the gap is the simulator's);
// - upload of the same file vs a plain loop of 1024-byte sends, each after a writability wait;
// - 1,000 files of 4 KiB as one batch vs the protocol's floor per file (the pause between
//   files, one command round trip, one data connection);
// - peak memory of velkorctl moving a 1 GiB file each way (through /tmp).
// Everything else runs on /dev/shm when there is one, the simulator's storage included.
// Run inside the test network namespace (scripts/bench).
#include "files/CFileSend.h"
#include "link/CNewFileCommand.h"
#include "link/CReadFileCommand.h"
#include "support/DevSim.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <netinet/in.h>
#include <numeric>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

const QString kCode = QStringLiteral("B5F");
const QString kPlainIp = QStringLiteral("127.0.0.62");
constexpr qint64 kBigSize = qint64(256) << 20;
constexpr int kBatchFiles = 1000;
constexpr int kFloorFiles = 200;

QString g_ip;
QString g_deviceRoot;
std::unique_ptr<QTemporaryDir> g_local;
std::map<std::string, double> g_seconds; // mean seconds per iteration, by benchmark

QString localBig()
{
    return g_local->path() + QStringLiteral("/big.bin");
}

bool writePatternFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (char &c : block)
        c = char(QRandomGenerator::global()->generate());
    for (qint64 done = 0; done < size; done += block.size()) {
        block[0] = char(done >> 20); // no two blocks alike
        if (file.write(block.constData(), qMin<qint64>(block.size(), size - done)) < 0)
            return false;
    }
    return true;
}

// Runs the worker over jobs on its thread and waits for it; false when a file failed.
bool runWorker(const TransferJobList &jobs, bool download)
{
    CFileSend worker;
    worker.setJobs(jobs, g_ip, download ? 1 : 0);
    worker.start();
    worker.wait();
    return worker.failures().isEmpty() && worker.progress().filesDone.load() == jobs.size();
}

int listenOn(const QString &ip)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    Sockets::parseIpv4(ip, &address.sin_addr.s_addr);
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener, 4) != 0) {
        ::close(listener);
        return -1;
    }
    return listener;
}

quint16 portOf(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length);
    return ntohs(address.sin_port);
}

// Receives everything until the peer closes, writing it to a file; the byte count.
qint64 plainReceive(int socket, const QString &path)
{
    const int out = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> buffer(1 << 20);
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::recv(socket, buffer.data(), buffer.size(), 0);
        if (n <= 0)
            break;
        if (::write(out, buffer.data(), size_t(n)) != n)
            break;
        total += n;
    }
    ::close(out);
    return total;
}

double seconds(const std::function<bool()> &run, bool *ok)
{
    QElapsedTimer clock;
    clock.start();
    *ok = run() && *ok;
    return double(clock.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A plain TCP copy of the file: a thread of this process reads and sends it, the loop
// receives and writes it.
bool plainTcpCopy(int listener, quint16 port)
{
    std::thread sender([&] {
        const int socket = ::accept(listener, nullptr, nullptr);
        const int in = ::open(
            QFile::encodeName(g_deviceRoot + QStringLiteral("/big.bin")).constData(), O_RDONLY);
        std::vector<char> buffer(1 << 20);
        ssize_t n;
        while ((n = ::read(in, buffer.data(), buffer.size())) > 0)
            Sockets::sendAll(socket, buffer.data(), n);
        ::close(in);
        ::close(socket);
    });
    Sockets::Handle socket = Sockets::connectTcp(kPlainIp, port, 3000);
    const qint64 got = plainReceive(socket, g_local->path() + QStringLiteral("/plain.bin"));
    Sockets::close(socket);
    sender.join();
    return got == kBigSize;
}

// The simulator's own sending speed: its data connection read by a plain loop.
bool simulatorPlainReceive()
{
    DownloadDescriptor descriptor;
    if (CReadFileCommand(g_ip).requestDownload(QStringLiteral("/big.bin"), &descriptor) != 0)
        return false;
    Sockets::Handle socket = Sockets::connectTcp(g_ip, quint16(descriptor.port), 3000);
    const qint64 got = plainReceive(socket, g_local->path() + QStringLiteral("/plain.bin"));
    Sockets::close(socket);
    return got == kBigSize;
}

// The floor of an upload: the request, then read() in 1 MiB pieces and 1024-byte sends, each
// after a wait for writability.
bool plainUploadLoop()
{
    const int port = CNewFileCommand(g_ip).requestUpload(localBig(), QStringLiteral("/up.bin"));
    Sockets::Handle socket =
        port > 0 ? Sockets::connectTcp(g_ip, quint16(port), 3000, true) : Sockets::kInvalid;
    if (socket == Sockets::kInvalid)
        return false;
    std::vector<char> buffer(1 << 20);
    const int in = ::open(QFile::encodeName(localBig()).constData(), O_RDONLY);
    ssize_t n;
    qint64 sent = 0;
    while ((n = ::read(in, buffer.data(), buffer.size())) > 0) {
        for (ssize_t offset = 0; offset < n;) {
            pollfd fd{socket, POLLOUT, 0};
            ::poll(&fd, 1, 1000);
            const ssize_t w = ::send(socket, buffer.data() + offset,
                                     size_t(qMin<ssize_t>(1024, n - offset)), MSG_NOSIGNAL);
            if (w > 0)
                offset += w;
            else if (errno != EAGAIN)
                break;
        }
        sent += n;
    }
    ::close(in);
    Sockets::close(socket);
    return sent == kBigSize;
}

// The client against its floors, alternating run by run so that the load of the machine
// falls on both alike; medians.
void download256MiB(benchmark::State &state)
{
    const int listener = listenOn(kPlainIp);
    if (listener < 0) {
        state.SkipWithError("cannot listen");
        return;
    }
    const quint16 port = portOf(listener);
    std::vector<double> plain, simulator, client;
    bool ok = true;
    for (auto _ : state) {
        plain.push_back(seconds([&] { return plainTcpCopy(listener, port); }, &ok));
        simulator.push_back(seconds(simulatorPlainReceive, &ok));
        client.push_back(seconds(
            [] {
                return runWorker(
                    {{g_local->path() + QStringLiteral("/down.bin"), QStringLiteral("/big.bin")}},
                    true);
            },
            &ok));
    }
    ::close(listener);
    if (!ok)
        state.SkipWithError("a download failed");
    g_seconds["plainTcpCopy"] = median(plain);
    g_seconds["simulatorPlainReceive"] = median(simulator);
    g_seconds["clientDownload"] = median(client);
    state.counters["client_MBps"] = double(kBigSize) / 1e6 / median(client);
    state.counters["plain_MBps"] = double(kBigSize) / 1e6 / median(plain);
    state.counters["sim_plain_MBps"] = double(kBigSize) / 1e6 / median(simulator);
}
BENCHMARK(download256MiB)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void upload256MiB(benchmark::State &state)
{
    std::vector<double> plain, client;
    bool ok = true;
    for (auto _ : state) {
        plain.push_back(seconds(plainUploadLoop, &ok));
        client.push_back(seconds(
            [] {
                return runWorker({{localBig(), QStringLiteral("/up.bin")}}, false);
            },
            &ok));
    }
    if (!ok)
        state.SkipWithError("an upload failed");
    g_seconds["plainUploadLoop"] = median(plain);
    g_seconds["clientUpload"] = median(client);
    state.counters["client_MBps"] = double(kBigSize) / 1e6 / median(client);
    state.counters["plain_MBps"] = double(kBigSize) / 1e6 / median(plain);
}
BENCHMARK(upload256MiB)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

QString smallFile(int i)
{
    return g_local->path() + QStringLiteral("/small/O%1.NC").arg(i, 4, 10, QLatin1Char('0'));
}

// What a file of a batch cannot do without: the pause between files, one NF round trip and
// one data connection carrying its 4 KiB. Seconds a file over count files.
double floorPerFile(int count, bool *ok)
{
    const QByteArray bytes(4096, 'G');
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(CFileSend::kPauseBetweenFilesMs));
        const int port = CNewFileCommand(g_ip).requestUpload(
            smallFile(i), QStringLiteral("/floor/O%1.NC").arg(i));
        Sockets::Handle socket =
            port > 0 ? Sockets::connectTcp(g_ip, quint16(port), 3000) : Sockets::kInvalid;
        if (socket == Sockets::kInvalid ||
            Sockets::sendAll(socket, bytes.constData(), bytes.size()) != bytes.size())
            *ok = false;
        Sockets::close(socket);
    }
    return double(clock.nsecsElapsed()) / 1e9 / count;
}

// One batch of 1,000 files, with the floor measured just before and just after it.
void batchOf1000(benchmark::State &state)
{
    TransferJobList jobs;
    for (int i = 0; i < kBatchFiles; ++i)
        jobs.append({smallFile(i), QStringLiteral("/batch/O%1.NC").arg(i)});
    bool ok = true;
    std::vector<double> floors, batch;
    for (auto _ : state) {
        floors.push_back(floorPerFile(kFloorFiles, &ok));
        batch.push_back(seconds([&] { return runWorker(jobs, false); }, &ok) / kBatchFiles);
        floors.push_back(floorPerFile(kFloorFiles, &ok));
    }
    if (!ok)
        state.SkipWithError("an upload failed");
    g_seconds["batchFloorPerFile"] =
        std::accumulate(floors.begin(), floors.end(), 0.0) / floors.size();
    g_seconds["batchOf1000"] = median(batch) * kBatchFiles;
    state.counters["ms_per_file"] = median(batch) * 1e3;
    state.counters["floor_ms_per_file"] = g_seconds["batchFloorPerFile"] * 1e3;
}
BENCHMARK(batchOf1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak resident memory of one velkorctl run, in KiB; -1 when it failed.
long velkorctlMaxRss(const QStringList &args)
{
    std::vector<QByteArray> storage;
    storage.push_back(QByteArrayLiteral(VELKOR_CTL_PATH));
    for (const QString &arg : args)
        storage.push_back(arg.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void velkorctlPeakMemory1GiB(benchmark::State &state)
{
    // On the disk, as a user would run it.
    QTemporaryDir disk(QStringLiteral("/tmp/velkor-bench-XXXXXX"));
    const QString gig = disk.path() + QStringLiteral("/gig.bin");
    if (!writePatternFile(gig, qint64(1) << 30)) {
        state.SkipWithError("cannot write the 1 GiB file");
        return;
    }
    long put = 0;
    long get = 0;
    for (auto _ : state) {
        put = velkorctlMaxRss({QStringLiteral("put"), g_ip, gig, QStringLiteral("/G/")});
        QFile::remove(gig);
        get = velkorctlMaxRss({QStringLiteral("get"), g_ip, QStringLiteral("/G/gig.bin"),
                               disk.path() + QStringLiteral("/back")});
    }
    QFile::remove(g_deviceRoot + QStringLiteral("/G/gig.bin"));
    if (put < 0 || get < 0) {
        state.SkipWithError("velkorctl failed");
        return;
    }
    state.counters["put_max_rss_MiB"] = double(put) / 1024.0;
    state.counters["get_max_rss_MiB"] = double(get) / 1024.0;
    g_seconds["put_rss_kib"] = double(put);
    g_seconds["get_rss_kib"] = double(get);
}
BENCHMARK(velkorctlPeakMemory1GiB)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void printRatios()
{
    const auto have = [](const char *name) { return g_seconds.count(name) != 0; };
    std::printf("\n== files: figures beside their targets\n");
    if (have("plainTcpCopy") && have("clientDownload"))
        std::printf("download 256 MiB: %.0f%% of a plain TCP copy (target >= 70%%)\n",
                    100.0 * g_seconds["plainTcpCopy"] / g_seconds["clientDownload"]);
    if (have("simulatorPlainReceive") && have("clientDownload"))
        std::printf("download 256 MiB: %.0f%% of a plain receive loop fed by the simulator\n",
                    100.0 * g_seconds["simulatorPlainReceive"] / g_seconds["clientDownload"]);
    if (have("plainUploadLoop") && have("clientUpload"))
        std::printf("upload 256 MiB: %.0f%% of a plain 1024-byte send loop (target >= 80%%)\n",
                    100.0 * g_seconds["plainUploadLoop"] / g_seconds["clientUpload"]);
    if (have("batchFloorPerFile") && have("batchOf1000")) {
        const double perFile = g_seconds["batchOf1000"] / kBatchFiles;
        const double floor = g_seconds["batchFloorPerFile"];
        std::printf(
            "batch of 1000 x 4 KiB: %.2f ms a file, floor %.2f ms: %.2fx (target <= 1.3x)\n",
            perFile * 1e3, floor * 1e3, perFile / floor);
    }
    if (have("put_rss_kib"))
        std::printf("velkorctl 1 GiB: peak memory put %.1f MiB, get %.1f MiB (target < 64 MiB)\n",
                    g_seconds["put_rss_kib"] / 1024.0, g_seconds["get_rss_kib"] / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    // The throughput pairs run on a memory file system: the disk of a shared build machine
    // would decide every figure and hide the client's own share.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    DevSim sim;
    DevSim::Device device;
    device.code = kCode;
    device.address = QStringLiteral("127.0.0.61");
    sim.addDevice(device);
    if (!sim.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    g_ip = sim.address(kCode);
    g_deviceRoot = sim.root(kCode);
    g_local.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/velkor-bench-XXXXXX")));
    QDir().mkpath(g_local->path() + QStringLiteral("/small"));
    const QByteArray small(4096, 'G');
    for (int i = 0; i < kBatchFiles; ++i) {
        QFile file(smallFile(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(small) != small.size())
            return 1;
    }
    if (!writePatternFile(localBig(), kBigSize) ||
        !QFile::copy(localBig(), g_deviceRoot + QStringLiteral("/big.bin")))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    printRatios();
    g_local.reset();
    return 0;
}
