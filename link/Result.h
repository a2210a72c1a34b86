#pragma once

#include "link/ResultCode.h"

#include <QMetaType>

// What an operation came to: either a client outcome (a ResultCode number, or a success
// value such as a data port or a mode) or a number that the device reported with "err".
// The two kinds never compare equal, so a device's "err 1010" can never read as the client's
// Cancelled, nor its 1005 as Busy. ResultCode::text words both.
//
// An int converts to a client outcome, so `return ResultCode::Busy;` and
// `result == ResultCode::Ok` read as before. Nothing converts back silently: code() is the
// client number, and a device's number is ResultCode::DeviceReported there.
class Result
{
public:
    constexpr Result(int code = ResultCode::Ok) noexcept : m_value(code) {}

    // A number the device sent after "err" (or another failure word).
    static constexpr Result fromDevice(qint64 number) noexcept
    {
        Result result;
        result.m_value = number;
        result.m_device = true;
        return result;
    }

    constexpr bool isOk() const noexcept { return !m_device && m_value >= 0; }
    constexpr bool failed() const noexcept { return !isOk(); }
    constexpr bool isDevice() const noexcept { return m_device; }

    // The client number; ResultCode::DeviceReported for a device's number.
    constexpr int code() const noexcept
    {
        return m_device ? ResultCode::DeviceReported : int(m_value);
    }
    // The device's own number; 0 for a client outcome.
    constexpr qint64 deviceNumber() const noexcept { return m_device ? m_value : 0; }

    friend constexpr bool operator==(const Result &a, const Result &b) noexcept
    {
        return a.m_device == b.m_device && a.m_value == b.m_value;
    }
    friend constexpr bool operator!=(const Result &a, const Result &b) noexcept
    {
        return !(a == b);
    }

    static void registerMetaType();

private:
    qint64 m_value = ResultCode::Ok;
    bool m_device = false;
};

Q_DECLARE_METATYPE(Result)
