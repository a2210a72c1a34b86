// Comparing two 200,000-line NC programs that differ on every other line, each figure beside
// GNU diff -u on the same pair in the same run:
// - velkorctl diff, the device copy read from the simulator, against diff's time;
// - the compare dialog, from its construction until its rows are shown, against diff's time;
// - the memory either takes beyond what it takes for a pair of two-line files, against four
//   times the two files' size;
// - the longest GUI stall while the dialog compares, against the 50 ms goal.
// The dialog runs in a child process of this program (--dialog OLD NEW), so that its memory
// is its own. Run inside the test network namespace (scripts/bench).
#include "bench/BenchTable.h"
#include "bench/ChildRun.h"
#include "bench/StallMeter.h"
#include "edit/CDlgCompare.h"
#include "support/DevSim.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The simulator serves this device's files from sim.root(kCode); velkorctl diff reads the old
// program from there as /NC/A.NC.
const QString kCode = QStringLiteral("C2D");
const QString kAddress = QStringLiteral("127.0.40.1");
constexpr int kLines = 200000;
// Odd, so median() picks a true middle: of five sorted runs, index 5 / 2 = 2, the third.
constexpr int kRuns = 5;

// An NC program of straight moves; with changed set, every other line has another feed.
QByteArray program(int lines, bool changed)
{
    // A guess at the line length, so that the appends rarely reallocate.
    QByteArray text;
    text.reserve(lines * 32);
    for (int i = 0; i < lines; ++i) {
        // The N number steps by 5 and makes every line distinct; i = 1 gives "N5 G1 X0.125 Y0.250
        // Z-0.100 F1000", or F1200 when changed.
        text += 'N' + QByteArray::number(i * 5) + " G1 X" +
                QByteArray::number(double(i % 4001) / 8.0, 'f', 3) + " Y" +
                QByteArray::number(double(i % 3373) / 4.0, 'f', 3) + " Z-" +
                QByteArray::number(double(i % 97) / 10.0, 'f', 3);
        if (i % 2)
            text += " F" + QByteArray::number(changed ? 1200 : 1000);
        text += '\n';
    }
    return text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure as much as a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Taken by value, so sorting leaves the caller's vector in run order; at() throws on an empty
// vector, and each vector here gets kRuns entries.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The child: the dialog on the two files; prints the time to the rows and the longest stall.
int runDialog(int argc, char **argv)
{
    // Set before QApplication is built, since the platform is chosen at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray oldText = readFile(QString::fromLocal8Bit(argv[2]));
    const QByteArray newText = readFile(QString::fromLocal8Bit(argv[3]));
    // Meter and clock start before the dialog exists, so both figures include its construction.
    StallMeter meter;
    meter.start();
    QElapsedTimer clock;
    clock.start();
    CDlgCompare dialog(QStringLiteral("/NC/A.NC"), QString::fromLocal8Bit(argv[3]), oldText,
                       newText);
    QSignalSpy compared(&dialog, &CDlgCompare::compared);
    dialog.resize(900, 600);
    dialog.show();
    // A comparison not done in 120 s ends the child with status 1, which the parent reports as a
    // failure.
    if (!compared.wait(120000))
        return 1;
    // Taken at the signal, so the settling below is not counted in the time but is in the stall.
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    QElapsedTimer settle;
    settle.start();
    // 200 ms of events lets layout and painting run; meter.stopMs() then measures up to now.
    while (settle.elapsed() < 200) // laid out and painted
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Exactly three fields separated by spaces, the format dialogOn() parses.
    std::printf("%.3f %.3f %d\n", ms, meter.stopMs(), dialog.rowCount());
    return 0;
}

struct DialogRun
{
    ChildRun child;
    double ms = 0;
    double stallMs = 0;
    int rows = 0;
};

// Runs this same program with --dialog; each run truncates outPath, so one file serves every
// child.
DialogRun dialogOn(const QString &oldPath, const QString &newPath, const QString &outPath)
{
    DialogRun run;
    run.child =
        ChildRun::of(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--dialog"), oldPath, newPath}, QFile::encodeName(outPath));
    const QList<QByteArray> figures = readFile(outPath).trimmed().split(' ');
    // A child that printed nothing leaves the figures at 0, and 0 rows fails the check in main()
    // for the big pair.
    if (figures.size() == 3) {
        run.ms = figures.at(0).toDouble();
        run.stallMs = figures.at(1).toDouble();
        run.rows = figures.at(2).toInt();
    }
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    // Dispatched before any application object, because the child makes its own QApplication.
    if (argc == 4 && qstrcmp(argv[1], "--dialog") == 0)
        return runDialog(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velkor-bench-XXXXXX"));
    DevSim sim;
    DevSim::Device device;
    device.code = kCode;
    device.address = kAddress;
    sim.addDevice(device);
    if (!sim.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    const QByteArray oldText = program(kLines, false);
    const QByteArray newText = program(kLines, true);
    const QString oldPath = dir.filePath(QStringLiteral("A.NC"));
    const QString newPath = dir.filePath(QStringLiteral("B.NC"));
    const QString smallOld = dir.filePath(QStringLiteral("S.NC"));
    const QString smallNew = dir.filePath(QStringLiteral("T.NC"));
    const QString deviceFolder = sim.root(kCode) + QStringLiteral("/NC");
    if (!QDir().mkpath(deviceFolder) || !writeFile(oldPath, oldText) ||
        !writeFile(newPath, newText) ||
        !writeFile(deviceFolder + QStringLiteral("/A.NC"), oldText) ||
        !writeFile(smallOld, "G0\nM30\n") || !writeFile(smallNew, "G1\nM30\n") ||
        !writeFile(deviceFolder + QStringLiteral("/S.NC"), "G0\nM30\n")) {
        std::fprintf(stderr, "cannot write the programs\n");
        return 1;
    }
    // The memory floors below are four times this sum.
    const double bothMiB = double(oldText.size() + newText.size()) / (1024.0 * 1024.0);
    const QString ctl = QStringLiteral(VELKOR_CTL_PATH);
    const QString out = dir.filePath(QStringLiteral("out"));

    std::vector<double> gnu, gnuMiB, ctlSeconds, ctlExtra, dialogSeconds, dialogExtra, stalls;
    std::vector<double> ctlRatios, dialogRatios; // run by run, against that run's diff
    // Every run measures diff again, so each ratio compares figures taken under the same load.
    for (int run = 0; run < kRuns; ++run) {
        const ChildRun reference =
            ChildRun::of(QStringLiteral("/usr/bin/diff"), {QStringLiteral("-u"), oldPath, newPath});
        const ChildRun big = ChildRun::of(
            ctl, {QStringLiteral("diff"), kAddress, QStringLiteral("/NC/A.NC"), newPath});
        const ChildRun small = ChildRun::of(
            ctl, {QStringLiteral("diff"), kAddress, QStringLiteral("/NC/S.NC"), smallNew});
        const DialogRun bigDialog = dialogOn(oldPath, newPath, out);
        const DialogRun smallDialog = dialogOn(smallOld, smallNew, out);
        // Exit status 1, diff's status for files that differ, is required of velkorctl diff as
        // well.
        if (reference.exitCode != 1 || big.exitCode != 1 || small.exitCode != 1 ||
            bigDialog.child.exitCode != 0 || smallDialog.child.exitCode != 0 ||
            bigDialog.rows != kLines) {
            std::fprintf(stderr,
                         "a comparison failed (diff %d, velkorctl %d and %d, dialog %d "
                         "and %d with %d rows)\n",
                         reference.exitCode, big.exitCode, small.exitCode, bigDialog.child.exitCode,
                         smallDialog.child.exitCode, bigDialog.rows);
            return 1;
        }
        gnu.push_back(reference.seconds);
        gnuMiB.push_back(reference.maxRssMiB());
        ctlSeconds.push_back(big.seconds);
        // Subtracting the small pair's peak removes what the program takes just to start and load.
        ctlExtra.push_back(big.maxRssMiB() - small.maxRssMiB());
        dialogSeconds.push_back(bigDialog.ms / 1000.0);
        dialogExtra.push_back(bigDialog.child.maxRssMiB() - smallDialog.child.maxRssMiB());
        stalls.push_back(bigDialog.stallMs);
        // Ratios are kept run by run and passed to row() as their median, which can differ from
        // the ratio of the two medians.
        ctlRatios.push_back(big.seconds / reference.seconds);
        dialogRatios.push_back(bigDialog.ms / 1000.0 / reference.seconds);
    }
    std::printf("two programs of %d lines, %.1f MiB together, every other line differs\n", kLines,
                bothMiB);
    std::printf("diff -u %.3f s, %.1f MiB; velkorctl diff %.3f s, %.1f MiB more than for two "
                "lines; dialog %.3f s, %.1f MiB more, GUI stall %.1f ms (medians of %d)\n",
                median(gnu), median(gnuMiB), median(ctlSeconds), median(ctlExtra),
                median(dialogSeconds), median(dialogExtra), median(stalls), kRuns);
    BenchTable::row("velkorctl diff, two 200,000-line programs", median(ctlSeconds),
                    "diff -u, same pair", median(gnu), "s", 4.0, median(ctlRatios));
    BenchTable::row("compare dialog, two 200,000-line programs, rows shown", median(dialogSeconds),
                    "diff -u, same pair", median(gnu), "s", 4.0, median(dialogRatios));
    BenchTable::row("velkorctl diff, 200,000-line pair, memory beyond a 2-line pair",
                    median(ctlExtra), "4 x both files", 4 * bothMiB, "MiB", 1.0);
    BenchTable::row("compare dialog, 200,000-line pair, memory beyond a 2-line pair",
                    median(dialogExtra), "4 x both files", 4 * bothMiB, "MiB", 1.0);
    // maxRatio 0 makes this a row for information only.
    BenchTable::row("diff -u, 200,000-line pair, peak memory (for information)", median(gnuMiB),
                    "both files", bothMiB, "MiB", 0);
    BenchTable::row("GUI stall, compare dialog on the 200,000-line pair", median(stalls),
                    "the GUI's 50 ms goal", StallMeter::kGoalMs, "ms", 1.0);
    return 0;
}
