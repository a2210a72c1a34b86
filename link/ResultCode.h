#pragma once

#include <QString>

class Result;

// The one vocabulary of results: every device operation, transfer and local check answers
// with one of these numbers, and ResultCode::text words each of them for the user.
// 0 (and, where a command says so, a positive value) is success. A device's own error
// numbers travel as Result::fromDevice (Result.h) and never as one of these; other negative
// numbers only come from records written before that ("err\n70" was stored as -70).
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

// Where only a number fits (the journal, an exit status): the device reported an error of its
// own, and its number travels beside this one.
constexpr int DeviceReported = -1018;

// A name or path that may not travel: refused before anything is sent.
constexpr int UnsafeDeviceName = -1019;  // LF, CR, NUL or another control character
constexpr int DevicePathTooLong = -1020; // the request would not fit the command frame
constexpr int DevicePathDots = -1021;    // a "." or ".." component
constexpr int LocalNameNotUtf8 = -1022;  // cannot become a device name faithfully

// Local failures, each with its own words (see fromErrno).
constexpr int LocalDiskFull = -1023;
constexpr int LocalReadOnly = -1024;
constexpr int LocalPermission = -1025;
constexpr int LocalNameTooLong = -1026;
constexpr int LocalNameUnsafe = -1027; // ".", "..", or a "/" or NUL inside a name
constexpr int LocalSymlink = -1028;    // a download would write through a symbolic link
constexpr int LocalFailed = -1029;     // another error of the local file system

constexpr int DuplicateTarget = -1030;     // two sources of one batch land on one path
constexpr int TooDeep = -1031;             // a folder walk went deeper than any real tree
constexpr int FolderUnreadable = -1032;    // a local folder of a walk could not be read
constexpr int BadAddress = -1033;          // not a usable unicast IPv4 address
constexpr int LocalNotFolder = -1034;      // a file stands where a local folder has to be
constexpr int LocalFolderInTheWay = -1035; // a folder stands where a local file has to be
constexpr int ConnectionReset = -1039;     // the device reset the connection mid-reply

// Verification by content, and other transfers to the same device file.
constexpr int Overwritten = -1040;     // another transfer wrote the device file meanwhile
constexpr int ContentMismatch = -1041; // the device copy, read back, has other bytes
// Another device than the catalogued one answers at the address: nothing was read or written.
constexpr int WrongDevice = -1042;
// A reply named a port that is no data port (0, over 65535, or one of the device's own).
constexpr int BadDataPort = -1043;
// A deletion meant for a file (or folder) where the listing shows the other kind by that name.
constexpr int KindMismatch = -1044;

// An action on the device began and its outcome is still to come: a record of it without a
// later one of its outcome means the program ended while it waited.
constexpr int Begun = -1050;
// The device was asked and gave no answer: whether it did it is not known.
constexpr int OutcomeUnknown = -1051;

// The user chose to keep what is already there (or --no-clobber did): nothing was sent.
constexpr int Skipped = -1060;
// A name the folder already holds (compared as the device's FAT storage does, without case).
constexpr int NameExists = -1061;

constexpr int UnexpectedMode = -12568;  // MODE answered "ok" without a mode it knows
constexpr int UnexpectedReply = -92768; // an unknown status word, or "ok" without its data

// The user's message for a client result (looked up by its absolute value, so an old
// record's device number reads the same with either sign).
QString text(int code);
// The user's message for any result: a device's number reads "设备报告错误 N", with what
// the number means where it is known.
QString text(const Result &result);
// The same for a result of the device at address: a fault in the device's own replies names
// the device ("the device at 192.168.1.50 named a data port ...").
QString textFrom(const Result &result, const QString &address);

// "-1006" for a client outcome, "device 1005" for a device's own number: for logs.
QString describe(const Result &result);
// Whether text(result) says the device's number itself ("设备报告错误 2（…）"); a card
// head's known messages do not.
bool textNamesNumber(const Result &result);

// The client result for a failed local file operation's errno.
int fromErrno(int error);

// Whether a failure may pass by itself (busy, silent or stalled device, a connection cut
// short, a device that kept a short or a wrong copy): the retry rules try such a file again.
bool isPassing(const Result &result);
// Whether the device did not answer, or could not be reached at all.
bool isSilence(const Result &result);
// Whether finding the failure took a whole idle limit (a stall, a copy that stayed short or
// wrong however long the device was given): such a file is tried once more at most.
bool isWaitedOut(const Result &result);

// A number that a log or status line shows as it always has (a step number, a legacy
// result), followed by the worded reason: "-5（通信：…）".
QString withReason(int number, const Result &result);

} // namespace ResultCode
