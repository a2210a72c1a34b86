// File transfers against the device simulator on the loopback, each beside the floor it is
// judged by, measured in the same run; the rows go to the table scripts/bench prints:
// - upload of a 256 MiB file vs a plain loop of 1,024-byte sends, each after a writability
//   wait and without TCP_NODELAY, into a plain receiver;
// - download of the same file vs a plain TCP copy of the same bytes into a file;
//   in both the client's data connection goes to a plain sender or receiver, not to the
//   simulator, which is slower than those (its own rows, for information, show by how much);
// - 1,000 files of 4 KiB as one batch vs the protocol's floor per file (the pause between
//   files, one command round trip, one data connection), and the same batch verified after
//   upload (one listing of the folder) vs unverified;
// - verification by content (every file read back and its SHA-256 compared): the 1,000 files
//   vs the upload floor plus a read-back floor a file (one RF round trip, one data connection
//   carrying the 4 KiB), and the 256 MiB file, its data to and from plain peers, vs the
//   upload's plain send loop plus the download's plain TCP copy;
// - over the simulator's Wi-Fi link profile, 100 files of 4 KiB vs the loopback's floor a
//   file plus the delays the simulator drew for the run's answers, and one 20 MiB file vs
//   the profile's least latency plus its bytes at the rate; an upload counts as done when
//   the device has the whole file;
// - peak memory of velkorctl moving a 1 GiB file each way (through /tmp).
// Everything else runs on /dev/shm when there is one, the simulator's storage included.
// Run inside the test network namespace (scripts/bench).
#include "bench/BenchTable.h"
#include "bench/ChildRun.h"
#include "actions/CFileSend.h"
#include "journal/TransferJournal.h"
#include "link/CNewFileCommand.h"
#include "link/CReadFileCommand.h"
#include "link/ContentHash.h"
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
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kCode = QStringLiteral("B5F");
const QString kWifiCode = QStringLiteral("B6W");
const QString kPlainIp = QStringLiteral("127.0.0.62");
constexpr qint64 kBigSize = qint64(256) << 20;
constexpr int kBatchFiles = 1000;
constexpr int kFloorFiles = 200;
constexpr int kWifiFiles = 100;
constexpr qint64 kWifiBigSize = qint64(20) << 20;
// The simulator's "link=wifi" profile: answers latency + 0..10 ms late, data at the rate.
constexpr double kWifiLatencyMs = 10;
constexpr double kWifiBytesPerSecond = 2000 * 1000;

DevSim *g_sim = nullptr;
QString g_ip;
QString g_deviceRoot;
QString g_wifiIp;
QString g_wifiRoot;
std::unique_ptr<QTemporaryDir> g_local;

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
bool runWorker(const TransferJobList &jobs, bool download, const QString &ip = g_ip,
               UploadVerifier::Mode verify = UploadVerifier::Mode::Size)
{
    CFileSend worker;
    worker.setVerifyMode(verify);
    worker.setJobs(jobs, ip, download ? 1 : 0);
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

// Receives until the peer closes or limit bytes arrived, writing them to a file; the count.
// Hashed: what arrives also goes through SHA-256 on a second thread, a half of the buffer at a
// time while the other half fills, as the client keeps the hash of every download.
qint64 plainReceive(int socket, const QString &path, qint64 limit = kBigSize, bool hashed = false)
{
    const int out = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> buffer(1 << 20);
    const qint64 half = qint64(buffer.size()) / 2;
    char *part = buffer.data(); // hashed: the half that fills
    qint64 filled = 0;
    ContentHash hash;
    qint64 total = 0;
    while (total < limit) {
        char *into = hashed ? part + filled : buffer.data();
        const qint64 room = hashed ? half - filled : qint64(buffer.size());
        const ssize_t n = ::recv(socket, into, size_t(qMin(room, limit - total)), 0);
        if (n <= 0)
            break;
        if (::write(out, into, size_t(n)) != n)
            break;
        total += n;
        filled += n;
        if (hashed && (filled == half || total == limit)) {
            hash.addLater(part, filled);
            part = part == buffer.data() ? buffer.data() + half : buffer.data();
            filled = 0;
        }
    }
    if (hashed)
        hash.result(); // the last half too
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

// The median of figure / floor, run by run.
double medianRatio(const std::vector<double> &figures, const std::vector<double> &floors)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < figures.size() && i < floors.size(); ++i)
        ratios.push_back(floors[i] > 0 ? figures[i] / floors[i] : 0);
    return median(ratios);
}

// An upload is the device's once the simulator has put the whole file under its name (it
// renames its temporary file when the last byte arrived). Polls for at most a minute.
bool waitForDeviceFile(const QString &path, qint64 size)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        if (QFileInfo(path).size() == size)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A plain TCP copy of the file: a thread of this process reads and sends it, the loop
// receives and writes it.
// The plain sender: takes one connection on listener and sends it the file in 1 MiB reads.
void plainSend(int listener, const QString &name = QStringLiteral("/big.bin"))
{
    const int socket = ::accept(listener, nullptr, nullptr);
    const int in = ::open(QFile::encodeName(g_deviceRoot + name).constData(), O_RDONLY);
    std::vector<char> buffer(1 << 20);
    ssize_t n;
    while ((n = ::read(in, buffer.data(), buffer.size())) > 0)
        Sockets::sendAll(socket, buffer.data(), n);
    ::close(in);
    ::close(socket);
}

// Where the plain receiver of the upload rows puts what arrives: nowhere. It stands for a
// device, another machine; writing 256 MiB to a file here would take the processor time that a
// sender's second thread needs on a two-core machine, and the ratio must compare the senders.
const QString kDiscard = QStringLiteral("/dev/null");

// The plain receiver: takes one connection on listener and writes the file's bytes.
qint64 plainAcceptReceive(int listener,
                          const QString &path = g_local->path() + QStringLiteral("/plain-up.bin"))
{
    // A sender that failed before it connected must not hang the run.
    pollfd ready{listener, POLLIN, 0};
    if (::poll(&ready, 1, 10000) != 1)
        return -1;
    const int socket = ::accept(listener, nullptr, nullptr);
    const qint64 received = plainReceive(socket, path);
    ::close(socket);
    return received;
}

bool plainTcpCopy(int listener, quint16 port, bool hashed = false)
{
    std::thread sender([&] { plainSend(listener); });
    Sockets::Handle socket = Sockets::connectTcp(kPlainIp, port, 3000);
    const qint64 got =
        plainReceive(socket, g_local->path() + QStringLiteral("/plain.bin"), kBigSize, hashed);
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

// How a plain send loop goes about its 1,024-byte sends.
enum class Loop {
    Floor,           // a wait for writability before every send
    SendFirst,       // a wait only when a send would block, as the client does
    SendFirstHashed, // that, and SHA-256 of each piece on a second thread, as the client
};

// The floor of an upload: read() in 1 MiB pieces and 1024-byte sends, each after a wait for
// writability, on a connection without TCP_NODELAY. The other manners do what the client does,
// without the client, to show what its duties cost on this machine.
bool sendLoop(Sockets::Handle socket, Loop loop = Loop::Floor)
{
    if (socket == Sockets::kInvalid)
        return false;
    std::vector<char> buffer(1 << 20);
    const int in = ::open(QFile::encodeName(localBig()).constData(), O_RDONLY);
    ssize_t n;
    qint64 sent = 0;
    ContentHash hash;
    for (;;) {
        hash.wait(); // the buffer is the hash's until then
        if ((n = ::read(in, buffer.data(), buffer.size())) <= 0)
            break;
        if (loop == Loop::SendFirstHashed)
            hash.addLater(buffer.data(), n);
        for (ssize_t offset = 0; offset < n;) {
            pollfd fd{socket, POLLOUT, 0};
            if (loop == Loop::Floor)
                ::poll(&fd, 1, 1000);
            const ssize_t w = ::send(socket, buffer.data() + offset,
                                     size_t(qMin<ssize_t>(1024, n - offset)), MSG_NOSIGNAL);
            if (w > 0)
                offset += w;
            else if (errno != EAGAIN)
                break;
            else if (loop != Loop::Floor)
                ::poll(&fd, 1, 1000);
        }
        sent += n;
    }
    ::close(in);
    return sent == kBigSize;
}

// The loop into a plain receiver: a thread of this process that writes what arrives to a file.
bool plainUploadLoop(int listener, quint16 port, const QString &ip = kPlainIp,
                     Loop loop = Loop::Floor, const QString &into = kDiscard)
{
    qint64 received = 0;
    std::thread receiver([&] { received = plainAcceptReceive(listener, into); });
    Sockets::Handle socket = Sockets::connectTcp(ip, port, 3000, true);
    const bool sent = sendLoop(socket, loop);
    Sockets::close(socket);
    receiver.join();
    return sent && received == kBigSize;
}

// The same loop into the simulator, after an NF request: the simulator as the receiving side.
bool simulatorUploadLoop()
{
    QFile::remove(g_deviceRoot + QStringLiteral("/up.bin"));
    const int port =
        CNewFileCommand(g_ip).requestUpload(localBig(), QStringLiteral("/up.bin")).code();
    Sockets::Handle socket =
        port > 0 ? Sockets::connectTcp(g_ip, quint16(port), 3000, true) : Sockets::kInvalid;
    const bool sent = sendLoop(socket);
    Sockets::close(socket);
    return sent && waitForDeviceFile(g_deviceRoot + QStringLiteral("/up.bin"), kBigSize);
}

// The client's download with its data phase served by a plain sender on the device's
// address: the simulator answers the command and announces the sender's port (its "port"
// fault), so only the client and plain code move the bytes.
bool clientFromPlainSender()
{
    const int listener = listenOn(g_ip);
    if (listener < 0 || !g_sim->setFault(kCode, QStringLiteral("RF"), QStringLiteral("port"),
                                         QByteArray::number(portOf(listener)), 1))
        return false;
    std::thread peer([&] { plainSend(listener); });
    const bool done = runWorker(
        {{g_local->path() + QStringLiteral("/down.bin"), QStringLiteral("/big.bin")}}, true);
    peer.join();
    ::close(listener);
    return done;
}

// The client against its floors, alternating run by run so that the load of the machine
// falls on all alike; medians.
void download256MiB(benchmark::State &state)
{
    const int listener = listenOn(kPlainIp);
    if (listener < 0) {
        state.SkipWithError("cannot listen");
        return;
    }
    const quint16 port = portOf(listener);
    std::vector<double> plain, plainHashed, simulator, client;
    bool ok = true;
    for (auto _ : state) {
        plain.push_back(seconds([&] { return plainTcpCopy(listener, port); }, &ok));
        plainHashed.push_back(seconds([&] { return plainTcpCopy(listener, port, true); }, &ok));
        simulator.push_back(seconds(simulatorPlainReceive, &ok));
        client.push_back(seconds(clientFromPlainSender, &ok));
    }
    ::close(listener);
    if (!ok) {
        state.SkipWithError("a download failed");
        return;
    }
    state.counters["client_MBps"] = double(kBigSize) / 1e6 / median(client);
    state.counters["plain_MBps"] = double(kBigSize) / 1e6 / median(plain);
    state.counters["sim_plain_MBps"] = double(kBigSize) / 1e6 / median(simulator);
    BenchTable::row("download 256 MiB (data from a plain sender)", median(client),
                    "plain TCP copy into a file", median(plain), "s", 1.10,
                    medianRatio(client, plain));
    // What the SHA-256 the client keeps of every download costs the same copy on this machine.
    BenchTable::row("the same copy hashing what it receives (SHA-256, second thread)",
                    median(plainHashed), "plain TCP copy into a file", median(plain), "s", 0,
                    medianRatio(plainHashed, plain));
    // Why the plain sender: the simulator is slower than it.
    BenchTable::row("simulator sending 256 MiB to a plain receiver", median(simulator),
                    "plain TCP copy into a file", median(plain), "s", 0,
                    medianRatio(simulator, plain));
}
BENCHMARK(download256MiB)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// An upload by the client into the given plain receiver: the simulator answers the NF request
// and announces the receiver's port. By the transfer worker, or by velkorctl put.
bool clientIntoReceiver(int listener, bool velkorctl, const QString &local = localBig(),
                        const QString &into = kDiscard)
{
    if (!g_sim->setFault(kCode, QStringLiteral("NF"), QStringLiteral("port"),
                         QByteArray::number(portOf(listener)), 1))
        return false;
    qint64 received = 0;
    std::thread receiver([&] { received = plainAcceptReceive(listener, into); });
    // The device never holds these bytes: nothing to verify.
    const bool done = velkorctl
                          ? ChildRun::of(QStringLiteral(VELKOR_CTL_PATH),
                                         {QStringLiteral("put"), QStringLiteral("--no-verify"),
                                          g_ip, local, QStringLiteral("/U/")})
                                    .exitCode == 0
                          : runWorker({{local, QStringLiteral("/up.bin")}}, false, g_ip,
                                      UploadVerifier::Mode::None);
    receiver.join();
    return done && received == QFileInfo(local).size();
}

// The plain loop and the client's uploads all go into one receiver, listening on the
// device's address, so that the ratios compare the senders alone.
void upload256MiB(benchmark::State &state)
{
    const int listener = listenOn(g_ip);
    if (listener < 0) {
        state.SkipWithError("cannot listen");
        return;
    }
    const quint16 port = portOf(listener);
    std::vector<double> plain, sendFirst, sendFirstHashed, simulator, client, ctl, ctlAlone;
    std::vector<double> plainWriting, ctlWriting;
    const QString written = g_local->path() + QStringLiteral("/plain-up.bin");
    bool ok = true;
    const QString oneByte = g_local->path() + QStringLiteral("/one.bin");
    QFile one(oneByte);
    ok = one.open(QIODevice::WriteOnly) && one.write("G", 1) == 1;
    one.close();
    for (auto _ : state) {
        plain.push_back(seconds([&] { return plainUploadLoop(listener, port, g_ip); }, &ok));
        sendFirst.push_back(
            seconds([&] { return plainUploadLoop(listener, port, g_ip, Loop::SendFirst); }, &ok));
        sendFirstHashed.push_back(seconds(
            [&] { return plainUploadLoop(listener, port, g_ip, Loop::SendFirstHashed); }, &ok));
        simulator.push_back(seconds(simulatorUploadLoop, &ok));
        client.push_back(seconds([&] { return clientIntoReceiver(listener, false); }, &ok));
        ctl.push_back(seconds([&] { return clientIntoReceiver(listener, true); }, &ok));
        ctlAlone.push_back(
            seconds([&] { return clientIntoReceiver(listener, true, oneByte); }, &ok));
        plainWriting.push_back(seconds(
            [&] { return plainUploadLoop(listener, port, g_ip, Loop::Floor, written); }, &ok));
        ctlWriting.push_back(
            seconds([&] { return clientIntoReceiver(listener, true, localBig(), written); }, &ok));
    }
    ::close(listener);
    if (!ok) {
        state.SkipWithError("an upload failed");
        return;
    }
    state.counters["client_MBps"] = double(kBigSize) / 1e6 / median(client);
    state.counters["velkorctl_MBps"] = double(kBigSize) / 1e6 / median(ctl);
    state.counters["plain_MBps"] = double(kBigSize) / 1e6 / median(plain);
    state.counters["sim_plain_MBps"] = double(kBigSize) / 1e6 / median(simulator);
    const std::string floor = "1,024-byte send loop, no TCP_NODELAY, same plain receiver";
    BenchTable::row("upload 256 MiB (into a plain receiver)", median(client), floor, median(plain),
                    "s", 1.10, medianRatio(client, plain));
    BenchTable::row("velkorctl put --no-verify 256 MiB (into a plain receiver)", median(ctl), floor,
                    median(plain), "s", 1.10, medianRatio(ctl, plain));
    // The client's duties without the client: what its loop can reach at best on this machine,
    // and what the SHA-256 it keeps of every upload costs that loop.
    BenchTable::row("the loop waiting only when a send would block", median(sendFirst), floor,
                    median(plain), "s", 0, medianRatio(sendFirst, plain));
    BenchTable::row("the same, hashing what it sends (SHA-256, second thread)",
                    median(sendFirstHashed), floor, median(plain), "s", 0,
                    medianRatio(sendFirstHashed, plain));
    // What velkorctl's figure holds beside its loop: starting, asking, journalling.
    BenchTable::row("velkorctl put --no-verify of 1 byte (the same run without the loop)",
                    median(ctlAlone), floor, median(plain), "s", 0, medianRatio(ctlAlone, plain));
    // The same pair into a receiver that writes what arrives to a file on this machine: its
    // writes take the processor time the client's hash thread needs, not the floor's.
    BenchTable::row("velkorctl put --no-verify 256 MiB, receiver writing a file",
                    median(ctlWriting), "the same loop into that receiver", median(plainWriting),
                    "s", 0, medianRatio(ctlWriting, plainWriting));
    // Why the plain receiver: the simulator is slower than it.
    BenchTable::row("simulator receiving the same send loop", median(simulator), floor,
                    median(plain), "s", 0, medianRatio(simulator, plain));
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
        const int port = CNewFileCommand(g_ip)
                             .requestUpload(smallFile(i), QStringLiteral("/floor/O%1.NC").arg(i))
                             .code();
        Sockets::Handle socket =
            port > 0 ? Sockets::connectTcp(g_ip, quint16(port), 3000) : Sockets::kInvalid;
        if (socket == Sockets::kInvalid ||
            Sockets::sendAll(socket, bytes.constData(), bytes.size()) != bytes.size())
            *ok = false;
        Sockets::close(socket);
    }
    return double(clock.nsecsElapsed()) / 1e9 / count;
}

// One batch of 1,000 files, with the floor measured just before and just after it; then the
// same batch checked against the device's listing afterwards (as every upload is unless told
// otherwise), beside the unchecked one of the same round.
void batchOf1000(benchmark::State &state)
{
    TransferJobList jobs;
    for (int i = 0; i < kBatchFiles; ++i)
        jobs.append({smallFile(i), QStringLiteral("/batch/O%1.NC").arg(i)});
    bool ok = true;
    std::vector<double> floors, batch, verified;
    for (auto _ : state) {
        const double before = floorPerFile(kFloorFiles, &ok);
        batch.push_back(
            seconds([&] { return runWorker(jobs, false, g_ip, UploadVerifier::Mode::None); }, &ok) /
            kBatchFiles);
        floors.push_back((before + floorPerFile(kFloorFiles, &ok)) / 2);
        verified.push_back(seconds([&] { return runWorker(jobs, false); }, &ok) / kBatchFiles);
    }
    if (!ok) {
        state.SkipWithError("an upload failed");
        return;
    }
    state.counters["ms_per_file"] = median(batch) * 1e3;
    state.counters["floor_ms_per_file"] = median(floors) * 1e3;
    state.counters["verified_ms_per_file"] = median(verified) * 1e3;
    BenchTable::row("1,000 files of 4 KiB, a file", median(batch) * 1e3,
                    "pause + NF round trip + data connection", median(floors) * 1e3, "ms", 1.05,
                    medianRatio(batch, floors));
    BenchTable::row("1,000 files of 4 KiB, verified after upload, a file", median(verified) * 1e3,
                    "the same batch unverified", median(batch) * 1e3, "ms", 1.05,
                    medianRatio(verified, batch));
}
BENCHMARK(batchOf1000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// What reading a file back cannot do without: one RF round trip and one data connection
// carrying its 4 KiB (the files floorPerFile() wrote). Seconds a file over count files.
double readBackFloorPerFile(int count, bool *ok)
{
    char bytes[4096];
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        DownloadDescriptor descriptor;
        const Result requested = CReadFileCommand(g_ip).requestDownload(
            QStringLiteral("/floor/O%1.NC").arg(i), &descriptor);
        Sockets::Handle socket = requested == ResultCode::Ok
                                     ? Sockets::connectTcp(g_ip, quint16(descriptor.port), 3000)
                                     : Sockets::kInvalid;
        if (socket == Sockets::kInvalid || Sockets::receiveAll(socket, bytes, sizeof bytes) != 4096)
            *ok = false;
        Sockets::close(socket);
    }
    return double(clock.nsecsElapsed()) / 1e9 / count;
}

// The 1,000 files checked by content: each read back after the batch, beside the floor of
// an upload and a read-back a file, measured just before and after.
void contentBatchOf1000(benchmark::State &state)
{
    TransferJobList jobs;
    for (int i = 0; i < kBatchFiles; ++i)
        jobs.append({smallFile(i), QStringLiteral("/content/O%1.NC").arg(i)});
    bool ok = true;
    std::vector<double> floors, checked;
    for (auto _ : state) {
        const double before =
            floorPerFile(kFloorFiles, &ok) + readBackFloorPerFile(kFloorFiles, &ok);
        checked.push_back(
            seconds([&] { return runWorker(jobs, false, g_ip, UploadVerifier::Mode::Content); },
                    &ok) /
            kBatchFiles);
        floors.push_back(
            (before + floorPerFile(kFloorFiles, &ok) + readBackFloorPerFile(kFloorFiles, &ok)) / 2);
    }
    if (!ok) {
        state.SkipWithError("an upload or a read-back failed");
        return;
    }
    state.counters["ms_per_file"] = median(checked) * 1e3;
    state.counters["floor_ms_per_file"] = median(floors) * 1e3;
    BenchTable::row("1,000 files of 4 KiB, checked by content, a file", median(checked) * 1e3,
                    "upload floor + read-back floor (RF round trip + data connection)",
                    median(floors) * 1e3, "ms", 1.10, medianRatio(checked, floors));
}
BENCHMARK(contentBatchOf1000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 256 MiB file uploaded and read back by the check, both data phases with plain peers
// on the device's address (the simulator answers the commands and lists the folder): the
// peer writes the upload where the simulator keeps its files, then sends it back.
bool clientContentWithPlainPeers()
{
    const QString name = QStringLiteral("/checked.bin");
    QFile::remove(g_deviceRoot + name);
    const int up = listenOn(g_ip);
    const int down = listenOn(g_ip);
    if (up < 0 || down < 0 ||
        !g_sim->setFault(kCode, QStringLiteral("NF"), QStringLiteral("port"),
                         QByteArray::number(portOf(up)), 1) ||
        !g_sim->setFault(kCode, QStringLiteral("RF"), QStringLiteral("port"),
                         QByteArray::number(portOf(down)), 1))
        return false;
    qint64 received = 0;
    std::thread peer([&] {
        received = plainAcceptReceive(up, g_deviceRoot + name);
        plainSend(down, name);
    });
    const bool done = runWorker({{localBig(), name}}, false, g_ip, UploadVerifier::Mode::Content);
    peer.join();
    ::close(up);
    ::close(down);
    return done && received == kBigSize;
}

void content256MiB(benchmark::State &state)
{
    const int listener = listenOn(kPlainIp);
    if (listener < 0) {
        state.SkipWithError("cannot listen");
        return;
    }
    const quint16 port = portOf(listener);
    const QString written = g_local->path() + QStringLiteral("/plain-up.bin");
    std::vector<double> floors, client;
    bool ok = true;
    for (auto _ : state) {
        // The client's peer writes the upload to a file to send it back: so does the floor's.
        const double floor =
            seconds([&] { return plainUploadLoop(listener, port, kPlainIp, Loop::Floor, written); },
                    &ok) +
            seconds([&] { return plainTcpCopy(listener, port); }, &ok);
        floors.push_back(floor);
        client.push_back(seconds(clientContentWithPlainPeers, &ok));
    }
    ::close(listener);
    if (!ok) {
        state.SkipWithError("an upload or its check failed");
        return;
    }
    state.counters["s"] = median(client);
    state.counters["floor_s"] = median(floors);
    BenchTable::row("upload 256 MiB checked by content (plain peers)", median(client),
                    "plain send loop + plain TCP copy", median(floors), "s", 1.10,
                    medianRatio(client, floors));
}
BENCHMARK(content256MiB)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the Wi-Fi profile added to a run of small files: every answer's delay as the
// simulator drew it (its counter "link_delay_ms", reset before the run), since the client
// waits for each NF answer, and for the listing that checks the batch, before it goes on.
// The bytes of each file are read by the device while the client pauses and asks for the
// next file's port (or, after the last, pauses and lists), so they cost the run nothing more.
// Seconds; -1 when the counter could not be read.
double wifiDelaySeconds()
{
    const qint64 delayMs = g_sim->counter(kWifiCode, QStringLiteral("link_delay_ms"));
    return delayMs < 0 ? -1 : double(delayMs) / 1e3;
}

QString wifiSmallTarget(int i)
{
    return QStringLiteral("/wifi/O%1.NC").arg(i, 4, 10, QLatin1Char('0'));
}

void wifi100Files(benchmark::State &state)
{
    TransferJobList jobs;
    for (int i = 0; i < kWifiFiles; ++i)
        jobs.append({smallFile(i), wifiSmallTarget(i)});
    const QString last = g_wifiRoot + wifiSmallTarget(kWifiFiles - 1);
    // The loopback's own share of a file (the pause, connects, the command's bytes) is
    // measured as the 1,000-file floor is, just before and after each run, and added to the
    // profile's share.
    std::vector<double> runs, floors;
    bool ok = true;
    for (auto _ : state) {
        QDir(g_wifiRoot + QStringLiteral("/wifi")).removeRecursively();
        const double before = floorPerFile(kWifiFiles, &ok);
        ok = g_sim->resetCounters(kWifiCode) && ok;
        runs.push_back(seconds(
            [&] { return runWorker(jobs, false, g_wifiIp) && waitForDeviceFile(last, 4096); },
            &ok));
        const double link = wifiDelaySeconds();
        ok = link >= 0 && ok;
        floors.push_back(kWifiFiles * (before + floorPerFile(kWifiFiles, &ok)) / 2 + link);
    }
    if (!ok) {
        state.SkipWithError("an upload failed");
        return;
    }
    state.counters["s"] = median(runs);
    state.counters["floor_s"] = median(floors);
    BenchTable::row("Wi-Fi profile: 100 files of 4 KiB", median(runs),
                    "loopback floor a file + the answers' delays drawn", median(floors), "s", 1.10,
                    medianRatio(runs, floors));
}
BENCHMARK(wifi100Files)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void wifi20MiB(benchmark::State &state)
{
    const QString local = g_local->path() + QStringLiteral("/wifi20.bin");
    const QString onDevice = g_wifiRoot + QStringLiteral("/wifi20.bin");
    if (!writePatternFile(local, kWifiBigSize)) {
        state.SkipWithError("cannot write the 20 MiB file");
        return;
    }
    std::vector<double> runs;
    bool ok = true;
    for (auto _ : state) {
        QFile::remove(onDevice);
        runs.push_back(seconds(
            [&] {
                return runWorker({{local, QStringLiteral("/wifi20.bin")}}, false, g_wifiIp) &&
                       waitForDeviceFile(onDevice, kWifiBigSize);
            },
            &ok));
    }
    if (!ok) {
        state.SkipWithError("an upload failed");
        return;
    }
    // The NF answer comes at least the latency late, and the data cannot start before it.
    // The listings that check the upload go out while the device still reads the bytes
    // the socket buffers took, so their delays may overlap the data: left out.
    const double floor = kWifiLatencyMs / 1e3 + double(kWifiBigSize) / kWifiBytesPerSecond;
    state.counters["s"] = median(runs);
    state.counters["floor_s"] = floor;
    BenchTable::row("Wi-Fi profile: one 20 MiB file", median(runs),
                    "profile: least latency + 20 MiB at rate", floor, "s", 1.10);
}
BENCHMARK(wifi20MiB)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak resident memory of one velkorctl run, in KiB; -1 when it failed.
long velkorctlMaxRss(const QStringList &args)
{
    const ChildRun run = ChildRun::of(QStringLiteral(VELKOR_CTL_PATH), args);
    return run.ran && run.exitCode == 0 ? run.maxRssKiB : -1;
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
    BenchTable::row("velkorctl put 1 GiB, peak memory", double(put) / 1024.0, "limit", 64, "MiB",
                    1.00);
    BenchTable::row("velkorctl get 1 GiB, peak memory", double(get) / 1024.0, "limit", 64, "MiB",
                    1.00);
}
BENCHMARK(velkorctlPeakMemory1GiB)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The throughput pairs run on a memory file system: the disk of a shared build machine
    // would decide every figure and hide the client's own share.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    g_local.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/velkor-bench-XXXXXX")));
    // A journal of this run's own: the user's stays out of the figures.
    TransferJournal::setDefaultPath(g_local->path() + QStringLiteral("/journal.sqlite"));
    // And for the velkorctl runs, a profile of their own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(g_local->path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(g_local->path() + QStringLiteral("/config")));

    DevSim sim;
    DevSim::Device device;
    device.code = kCode;
    device.address = QStringLiteral("127.0.0.61");
    sim.addDevice(device);
    DevSim::Device wifi;
    wifi.code = kWifiCode;
    wifi.address = QStringLiteral("127.0.0.63");
    wifi.extras = QStringList{QStringLiteral("link=wifi")};
    sim.addDevice(wifi);
    if (!sim.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    g_sim = &sim;
    g_ip = sim.address(kCode);
    g_deviceRoot = sim.root(kCode);
    g_wifiIp = sim.address(kWifiCode);
    g_wifiRoot = sim.root(kWifiCode);
    QDir().mkpath(g_local->path() + QStringLiteral("/small"));
    // velkorctl put names a device folder; its uploads go there.
    QDir().mkpath(g_deviceRoot + QStringLiteral("/U"));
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
    g_local.reset();
    return 0;
}
