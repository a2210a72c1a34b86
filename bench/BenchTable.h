#pragma once

// One row of the table that scripts/bench prints at its end: a figure beside the floor it is
// judged by, both from the same run (medians of several runs), their ratio and the most the
// ratio may be. A row is one line of standard output:
//
//   VELKOR-ROW <tab> figure <tab> value <tab> floor <tab> floor value <tab> ratio <tab> max ratio
//
// scripts/bench collects these lines from every benchmark; any program under bench/ may print
// them, through row() or by hand in the same format.
#include <cstdio>
#include <string>

namespace BenchTable {

// ratio < 0: value / floorValue. maxRatio <= 0: a row for information, judged by nothing.
inline void row(const std::string &figure, double value, const std::string &floor,
                double floorValue, const char *unit, double maxRatio, double ratio = -1)
{
    if (ratio < 0)
        ratio = floorValue > 0 ? value / floorValue : 0;
    std::printf("VELKOR-ROW\t%s\t%.3f %s\t%s\t%.3f %s\t%.3f\t%.2f\n", figure.c_str(), value, unit,
                floor.c_str(), floorValue, unit, ratio, maxRatio);
    std::fflush(stdout);
}

} // namespace BenchTable
