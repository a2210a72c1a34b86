#pragma once

#include "link/Result.h"

#include <QtTest>

// Lets QCOMPARE show a Result as the logs do: "-1006", or "device 28".
inline char *toString(const Result &result)
{
    return QTest::toString(ResultCode::describe(result));
}

// A device's own number, for tables of expected results.
inline Result deviceError(qint64 number)
{
    return Result::fromDevice(number);
}
