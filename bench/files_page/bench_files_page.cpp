// Opening a folder of 10,000 entries in the browser page on the simulator: from the DIR
// request to the rows being in the view's model, and to the view having laid them out and
// painted. Run it inside the project's network namespace (scripts/bench does).
#include "files/CFileShow.h"
#include "link/CDirCommand.h"
#include "platform/RegistrySettings.h"
#include "support/DevSim.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QStandardItemModel>

#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

namespace {

const QString kCode = QStringLiteral("Q9B");
const QString kAddress = QStringLiteral("127.0.32.1");
constexpr int kEntries = 10000;

std::unique_ptr<DevSim> g_sim;
std::unique_ptr<CFileShow> g_page;

// 19 files of assorted kinds for every folder, like a machine-tool program store.
bool fillFolder(const QString &folder)
{
    static const char *const extensions[] = {"NC",  "nc",  "txt", "PRG", "MPF", "SPF", "dxf",
                                             "pdf", "jpg", "png", "zip", "bin", "cfg", "ini",
                                             "log", "csv", "xml", "H",   "TAP", ""};
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < kEntries; ++i) {
        if (i % 20 == 19) {
            if (!QDir().mkpath(folder + QStringLiteral("/DIR%1").arg(i)))
                return false;
            continue;
        }
        QString name = QStringLiteral("O%1").arg(i, 5, 10, QLatin1Char('0'));
        const char *extension = extensions[i % (sizeof extensions / sizeof *extensions)];
        if (*extension)
            name += QLatin1Char('.') + QLatin1String(extension);
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

QListView *view()
{
    return g_page->findChild<QListView *>(QStringLiteral("listView"));
}

void openFolder(benchmark::State &state, bool untilPainted)
{
    for (auto _ : state) {
        if (g_page->listDirectory(QStringLiteral("/big/")) != 0) {
            state.SkipWithError("listing failed");
            return;
        }
        if (untilPainted) {
            view()->doItemsLayout();
            view()->viewport()->repaint();
        }
        state.PauseTiming();
        if (g_page->model()->rowCount() != kEntries)
            state.SkipWithError("wrong row count");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void openFolderToModel(benchmark::State &state)
{
    openFolder(state, false);
}
BENCHMARK(openFolderToModel)->Unit(benchmark::kMillisecond)->UseRealTime();

void openFolderToScreen(benchmark::State &state)
{
    openFolder(state, true);
}
BENCHMARK(openFolderToScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The device's share: the DIR exchange alone, reply parsed, no rows.
void listingOnly(benchmark::State &state)
{
    for (auto _ : state) {
        DirEntryList entries;
        CDirCommand dir(kAddress, QStringLiteral("/big/"));
        if (dir.listDir(&entries) != 0 || entries.size() != kEntries)
            state.SkipWithError("listing failed");
    }
}
BENCHMARK(listingOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TestSettings settings;

    g_sim = std::make_unique<DevSim>();
    DevSim::Device device;
    device.code = kCode;
    device.mode = 1;
    device.address = kAddress;
    g_sim->addDevice(device);
    if (!g_sim->start()) {
        std::fprintf(stderr, "%s\n", qPrintable(g_sim->errorString()));
        return 1;
    }
    if (!fillFolder(g_sim->root(kCode) + QStringLiteral("/big"))) {
        std::fprintf(stderr, "cannot fill the device folder\n");
        return 1;
    }

    UdiskDevDef record;
    record.name = QStringLiteral("bench");
    record.udiskUid = kCode;
    record.isStatic = true;
    record.ip = kAddress;
    record.devKind = 1;
    record.uid = QStringLiteral("{bench}");
    record.regPath = RegistrySettings::catalogueKeyPath() + QStringLiteral("\\{bench}");
    g_page = std::make_unique<CFileShow>();
    g_page->resize(800, 600);
    g_page->show();
    g_page->setDevice(record);
    g_page->RecvFindIpRet(0, kAddress);
    QCoreApplication::processEvents();

    benchmark::RunSpecifiedBenchmarks();
    g_page.reset();
    g_sim.reset();
    return 0;
}
