// Cost of framing a request and of reading a large DIR reply body, without any socket.
#include "link/CDirCommand.h"
#include "link/CUdiskLink.h"

#include <benchmark/benchmark.h>

namespace {

void frameRequest(benchmark::State &state)
{
    const QString text = QStringLiteral("/NC/PROGRAMS/O1234.NC\n0\n1500000000\n1500000000\n"
                                        "1500000000\n");
    for (auto _ : state) {
        const QByteArray request = CUdiskLink::frameRequest(QStringLiteral("NF"), text);
        benchmark::DoNotOptimize(request.constData());
    }
}
BENCHMARK(frameRequest);

QString dirBody(int entries)
{
    QString body = QStringLiteral("ok\n");
    for (int i = 0; i < entries; ++i) {
        if (i % 10 == 0)
            body += QStringLiteral("FOLDER%1/./.\n").arg(i);
        else
            body += QStringLiteral("O%1.NC/%2/1500000000\n")
                        .arg(i, 5, 10, QLatin1Char('0'))
                        .arg(i * 37);
    }
    return body;
}

// The whole reading of a body as listDir does it: split into lines, then parse the entries.
void parseDirBody(benchmark::State &state)
{
    const QString body = dirBody(int(state.range(0)));
    for (auto _ : state) {
        const DirEntryList entries = CDirCommand::parseEntries(body.split(QLatin1Char('\n')), 1);
        benchmark::DoNotOptimize(entries.constData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(parseDirBody)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
