// Building the rows of a 10,000-entry listing with their icons, as the browser does after
// every DIR. The first run looks the icons up; later runs find them in the cache.
#include "files/FileListRows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItem>

#include <cstdio>

#include <benchmark/benchmark.h>

namespace {

DirEntryList bigListing()
{
    static const char *const extensions[] = {"NC",  "nc",  "txt", "PRG", "MPF", "SPF", "dxf",
                                             "pdf", "jpg", "png", "zip", "bin", "cfg", "ini",
                                             "log", "csv", "xml", "H",   "TAP", ""};
    DirEntryList listing;
    listing.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        DirEntry entry;
        // Every twentieth entry (i = 19, 39, …) is a folder, so the listing holds 500 folders and
        // 9,500 files; file entries take only extension indexes 0 to 18.
        if (i % 20 == 19) {
            entry.name = QStringLiteral("FOLDER%1").arg(i);
            entry.isDir = 1;
        } else {
            const char *extension = extensions[i % (sizeof extensions / sizeof *extensions)];
            // The number is padded to five digits: for i = 1, (1 * 7919) % 100000 = 7919 gives
            // "O07919.nc". Because 7919 shares no factor with 100000, no two of the 10,000 indexes
            // give the same number.
            entry.name = QStringLiteral("O%1").arg((i * 7919) % 100000, 5, 10, QLatin1Char('0'));
            if (*extension)
                entry.name += QLatin1Char('.') + QLatin1String(extension);
            entry.size = quint32(i * 37);
            // Sizes and times vary by index, so that sorting by date has distinct keys to order.
            entry.mtime = quint32(1500000000 + (i * 104729) % 100000000);
        }
        listing.append(entry);
    }
    return listing;
}

void rows(benchmark::State &state, bool byName)
{
    // The listing is built once, outside the timed loop, so each iteration measures only
    // buildListRows().
    const DirEntryList listing = bigListing();
    for (auto _ : state) {
        const QList<QStandardItem *> built =
            buildListRows(listing, QStringLiteral("/NC/"), byName, true);
        benchmark::DoNotOptimize(built.size());
        // Freeing the rows is left out of the timing; only building them counts.
        state.PauseTiming();
        qDeleteAll(built);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * listing.size());
}

void rowsByName(benchmark::State &state)
{
    rows(state, true);
}
BENCHMARK(rowsByName)->Unit(benchmark::kMillisecond)->UseRealTime();

void rowsByDate(benchmark::State &state)
{
    rows(state, false);
}
BENCHMARK(rowsByDate)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Offscreen lets QApplication start without a display, and a platform set by the caller is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        // The very first listing of a session, icon look-ups included.
        QElapsedTimer clock;
        const DirEntryList listing = bigListing();
        clock.start();
        // This call runs before RunSpecifiedBenchmarks(), so its figure includes the look-ups that
        // the benchmark iterations then find cached.
        const QList<QStandardItem *> built =
            buildListRows(listing, QStringLiteral("/NC/"), true, true);
        std::printf("first listing of 10000 entries (icon look-ups included): %lld ms\n",
                    static_cast<long long>(clock.elapsed()));
        qDeleteAll(built);
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
