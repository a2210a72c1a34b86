#pragma once

#include <QtGlobal>

// A monotonic clock read at the kernel's tick (a few milliseconds) for the checks a data loop
// makes on every block it moves: a stall limit of seconds or a progress report a few times a
// second needs no finer reading, and the cheap one leaves the loop its pace.
namespace CoarseClock {

qint64 nowMs();

} // namespace CoarseClock
