#pragma once

#include <QString>

// The one vocabulary of results: every device operation, transfer and local check answers
// with one of these numbers, and ResultCode::text words each of them for the user.
// 0 (and, where a command says so, a positive value) is success. Other negative numbers are
// a device's own error numbers, passed through negated ("err\n70" gives -70).
namespace ResultCode {

constexpr int Ok = 0;

// The device answered, but not with what the request expects: a status word other than
// "ok" where no other word is defined (DEL, RN, FORMAT, INFO, VER), or "err" to a download.
constexpr int NotOk = -4;

constexpr int Busy = -1005;           // the device answered "busy"
constexpr int NoReply = -1006;        // time-out, malformed or short reply, "#ERROR,"
constexpr int NotSent = -1007;        // the request could not be sent (or no connection)
constexpr int LocalFile = -1008;      // a local file or path is unsuitable or cannot be written
constexpr int UnknownCommand = -1009; // the device does not know the command

constexpr int Cancelled = -1010;       // the user stopped the operation
constexpr int Stalled = -1011;         // a data connection made no progress for too long
constexpr int NotRegularFile = -1012;  // a FIFO, socket or device node is never opened
constexpr int SizeMismatch = -1013;    // the device keeps another size than the local file
constexpr int LocalUnreadable = -1014; // a local file could not be opened or read
constexpr int LocalShrank = -1015;     // a local file ended before its size was sent
constexpr int TooLarge = -1016;        // a file of 4 GiB or more: sizes travel as 32 bits
constexpr int NameClash = -1017;       // another local file has the same name but for its case

constexpr int UnexpectedMode = -12568;  // MODE answered "ok" without a mode it knows
constexpr int UnexpectedReply = -92768; // an unknown status word, or "ok" without its data

// The user's message for a result (looked up by its absolute value, so a device number
// reads the same with either sign).
QString text(int code);

// Whether a failure may pass by itself (busy, silent or stalled device, a connection cut
// short, a device that kept a short copy): the retry rules try such a file again.
bool isPassing(int code);

// A number that a log or status line shows as it always has (a step number, a legacy
// result), followed by the worded reason: "-5（通信：…）".
QString withReason(int number, int code);

} // namespace ResultCode
