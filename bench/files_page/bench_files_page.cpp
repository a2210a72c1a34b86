// The browser page against the simulator. Google Benchmark figures: opening a folder of
// 10,000 entries, from the request to the rows being in the view's model, and to the view
// having laid them out and painted. Then the longest stall of the GUI event loop, seen by a
// timer asking to run every millisecond, while the page
// - lists that folder,
// - lists a folder on a device that never answers (and is closed meanwhile),
// - cancels a batch whose device never answers the upload request.
// Run it inside the project's network namespace (scripts/bench does).
#include "bench/BenchTable.h"
#include "bench/StallMeter.h"
#include "files/CDlgPopSendFiles.h"
#include "files/CFileShow.h"
#include "files/FileListModel.h"
#include "link/CDirCommand.h"
#include "platform/MessageBox.h"
#include "platform/RegistrySettings.h"
#include "support/DevSim.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// The one simulated device: main registers it under this code and address, openPage catalogues the
// same pair, and the stall runs set faults and read counters under the code.
const QString kCode = QStringLiteral("Q9B");
const QString kAddress = QStringLiteral("127.0.32.1");
// fillFolder makes exactly this many entries, and a listing of /big/ with any other row count
// counts as failed.
constexpr int kEntries = 10000;
// An odd count, so the median is one real run: with 5, the third smallest after sorting.
constexpr int kStallRuns = 5;
constexpr double kStallGoalMs = StallMeter::kGoalMs;

// main creates g_page before the Google Benchmark figures and resets it before the stall figures;
// view() and openFolder use it unchecked in between.
std::unique_ptr<DevSim> g_sim;
std::unique_ptr<CFileShow> g_page;

// 19 files of assorted kinds for every folder, like a machine-tool program store.
bool fillFolder(const QString &folder)
{
    // Entry i takes extensions[i % 20]; with i = 23 that is "PRG", giving O00023.PRG.
    static const char *const extensions[] = {"NC",  "nc",  "txt", "PRG", "MPF", "SPF", "dxf",
                                             "pdf", "jpg", "png", "zip", "bin", "cfg", "ini",
                                             "log", "csv", "xml", "H",   "TAP", ""};
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < kEntries; ++i) {
        // Every twentieth index (19, 39, ...) is a folder named DIR19, DIR39 and so on instead of
        // a file, so the 10,000 entries are 500 folders and 9,500 files.
        if (i % 20 == 19) {
            if (!QDir().mkpath(folder + QStringLiteral("/DIR%1").arg(i)))
                return false;
            continue;
        }
        // Five digits, zero-padded: i = 7 gives O00007.
        QString name = QStringLiteral("O%1").arg(i, 5, 10, QLatin1Char('0'));
        const char *extension = extensions[i % (sizeof extensions / sizeof *extensions)];
        if (*extension)
            name += QLatin1Char('.') + QLatin1String(extension);
        // Opening for writing creates an empty file; the QFile closes it when it goes out of scope
        // at the end of each pass.
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// Runs the event loop in slices of at most 5 ms, polling done before each, so the page's replies
// and timers keep moving; a condition already true returns at once. False once limitMs has passed,
// 30 s by default.
bool spinUntil(const std::function<bool()> &done, int limitMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Waits by serving events rather than sleeping, so the stall meter and the page stay live;
// spinUntil's 30 s default also caps the wait.
void spinFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    spinUntil([&clock, milliseconds] { return clock.elapsed() >= milliseconds; });
}

// A fresh page for the simulated device: the record names it by kCode with the fixed address
// kAddress, that address is then reported to the page through RecvFindIpRet, and the page is
// returned once its first exchange is over or after 30 s.
std::unique_ptr<CFileShow> openPage()
{
    UdiskDevDef record;
    record.name = QStringLiteral("bench");
    record.udiskUid = kCode;
    record.isStatic = true;
    record.ip = kAddress;
    record.devKind = 1;
    record.uid = QStringLiteral("{bench}");
    record.regPath = RegistrySettings::catalogueKeyPath() + QStringLiteral("\\{bench}");
    auto page = std::make_unique<CFileShow>();
    // A fixed size and a shown window give the list view a viewport to lay rows out in and paint.
    page->resize(800, 600);
    page->show();
    page->setDevice(record);
    page->RecvFindIpRet(0, kAddress);
    spinUntil([&page] { return !page->isExchanging(); });
    return page;
}

// Looked up by object name on each call; findChild returns nullptr when there is no such child.
QListView *view()
{
    return g_page->findChild<QListView *>(QStringLiteral("listView"));
}

// Lists /big/ on the page's device; true only if the exchange ends within 30 s and the model then
// holds exactly kEntries rows.
bool listBigFolder(CFileShow &page)
{
    page.listDirectory(QStringLiteral("/big/"));
    return spinUntil([&page] { return !page.isExchanging(); }) &&
           page.model()->rowCount() == kEntries;
}

// One iteration is one full listing of /big/ through the page; with untilPainted it also forces
// layout and a synchronous paint, so the second figure includes drawing.
void openFolder(benchmark::State &state, bool untilPainted)
{
    for (auto _ : state) {
        if (!listBigFolder(*g_page)) {
            state.SkipWithError("listing failed");
            return;
        }
        if (untilPainted) {
            // doItemsLayout lays the rows out now and repaint paints at once, instead of both
            // waiting for the event loop.
            view()->doItemsLayout();
            view()->viewport()->repaint();
        }
    }
    // Items are entries, so the rate is entries per second: 3 iterations count 30,000.
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void openFolderToModel(benchmark::State &state)
{
    openFolder(state, false);
}
// Wall-clock time, since most of an iteration waits on the event loop and the network rather than
// using this thread's CPU.
BENCHMARK(openFolderToModel)->Unit(benchmark::kMillisecond)->UseRealTime();

void openFolderToScreen(benchmark::State &state)
{
    openFolder(state, true);
}
BENCHMARK(openFolderToScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The device's share: the DIR exchange alone, reply parsed, no rows.
void listingOnly(benchmark::State &state)
{
    // The DIR exchange through CDirCommand alone, with no page or model; a non-zero return or a
    // count other than kEntries marks the figure as failed.
    for (auto _ : state) {
        DirEntryList entries;
        CDirCommand dir(kAddress, QStringLiteral("/big/"));
        if (dir.listDir(&entries) != 0 || entries.size() != kEntries)
            state.SkipWithError("listing failed");
    }
}
BENCHMARK(listingOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Stalls

StallMeter *g_meter = nullptr;

// A fresh page at the root, connected; the run measured; the page closed.
double stallOf(const std::function<void(std::unique_ptr<CFileShow> &)> &run)
{
    // Each figure gets its own page, left 100 ms to settle so its opening is not measured; run
    // gets the pointer by reference and may close the page itself.
    auto page = openPage();
    spinFor(100);
    g_meter->start();
    run(page);
    const double ms = g_meter->stopMs();
    // After the meter stops, so closing is not counted unless run closed the page; resetting an
    // already empty pointer does nothing.
    page.reset();
    // Lifts any fault the run set, so the next run meets a device that answers.
    g_sim->clearFaults(kCode);
    spinFor(50);
    return ms;
}

// The floor of every stall figure on this machine at this moment: the page idle.
double stallIdle()
{
    return stallOf([](std::unique_ptr<CFileShow> &) { spinFor(2000); });
}

double stallListingBig()
{
    return stallOf([](std::unique_ptr<CFileShow> &page) {
        listBigFolder(*page);
        spinFor(300); // the view lays the rows out and paints them
    });
}

double stallSilentListing()
{
    // Set before stallOf opens the page; stallOf lifts it after the run.
    g_sim->setFault(kCode, QStringLiteral("DIR"), QStringLiteral("silent"));
    return stallOf([](std::unique_ptr<CFileShow> &page) {
        page->listDirectory(QStringLiteral("/"));
        spinFor(2000);
        // Destroying the page while its DIR request is unanswered happens inside the measured
        // window, so this figure includes closing.
        page.reset(); // closing the page mid-exchange
        spinFor(100);
    });
}

QString g_uploadFile;

double stallCancelBatch()
{
    g_sim->setFault(kCode, QStringLiteral("NF"), QStringLiteral("silent"));
    // Read before the batch starts, so the wait below notices this batch's upload request and not
    // an earlier one.
    const qint64 before = g_sim->counter(kCode, QStringLiteral("NF"));
    return stallOf([before](std::unique_ptr<CFileShow> &page) {
        page->sendFiles({g_uploadFile}, QStringLiteral("/"));
        // Waits until the simulator has counted the request, then 200 ms more, so the cancel lands
        // while the popup is waiting on the silent device.
        spinUntil([before] { return g_sim->counter(kCode, QStringLiteral("NF")) > before; });
        spinFor(200);
        page->popup()->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
        spinFor(300);
    });
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Sorts its own copy; for an even count this is the upper middle, and at() throws on an empty
    // vector.
    return values.at(values.size() / 2);
}

double measureStall(double (*measure)())
{
    std::vector<double> runs;
    for (int i = 0; i < kStallRuns; ++i)
        runs.push_back(measure());
    return median(runs);
}

void reportStall(const char *figure, double (*measure)())
{
    const double ms = measureStall(measure);
    std::printf("%-52s %8.1f ms (median of %d; goal < %.0f ms)\n", figure, ms, kStallRuns,
                kStallGoalMs);
    BenchTable::row(figure, ms, "the GUI's 50 ms goal", kStallGoalMs, "ms", 1.0);
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless the caller chose a platform, so the page runs without a display; it must be
    // set before QApplication exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TestSettings settings;
    MessageBox::setAutoAnswer(true);

    g_sim = std::make_unique<DevSim>();
    DevSim::Device device;
    device.code = kCode;
    device.mode = 1;
    device.address = kAddress;
    g_sim->addDevice(device);
    // Nothing can be measured without the simulator, so its error is printed and main exits with
    // 1.
    if (!g_sim->start()) {
        std::fprintf(stderr, "%s\n", qPrintable(g_sim->errorString()));
        return 1;
    }
    // The device's /big/ folder, which listBigFolder and listingOnly list.
    if (!fillFolder(g_sim->root(kCode) + QStringLiteral("/big"))) {
        std::fprintf(stderr, "cannot fill the device folder\n");
        return 1;
    }
    // The file the cancelled batch uploads, in a temporary folder removed when main returns.
    QTemporaryDir local;
    g_uploadFile = local.filePath(QStringLiteral("O1234.NC"));
    {
        QFile file(g_uploadFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(65536, 'G')) != 65536) {
            std::fprintf(stderr, "cannot write the upload file\n");
            return 1;
        }
    }

    // The shared page for the Google Benchmark figures, released before the stall figures so each
    // of those talks to the device through a page of its own.
    g_page = openPage();
    benchmark::RunSpecifiedBenchmarks();
    g_page.reset();

    // Lives until main returns; stallOf reaches it through g_meter.
    StallMeter meter;
    g_meter = &meter;
    std::printf("\nLongest GUI event-loop stall\n");
    // Measured first as the floor; its row is for information.
    const double idle = measureStall(stallIdle);
    std::printf("%-52s %8.1f ms (the machine's own floor)\n", "idle page, 2 s", idle);
    BenchTable::row("GUI stall, idle page for 2 s (for information)", idle, "the GUI's 50 ms goal",
                    kStallGoalMs, "ms", 0);
    reportStall("GUI stall, list a 10,000-entry folder", stallListingBig);
    reportStall("GUI stall, list on a silent device, close", stallSilentListing);
    reportStall("GUI stall, cancel a batch, silent device", stallCancelBatch);
    std::printf("(FORMAT on a slow device: bench_admin_dialogs)\n");

    // Destroyed here while the application still exists, not at static destruction after main.
    g_sim.reset();
    return 0;
}
