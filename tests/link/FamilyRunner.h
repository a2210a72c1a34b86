/*
 * Maps a command-family name to one fixed operation against a device address, and builds a
 * four-column test table of reply bodies with each family's expected Result. runFamily compares
 * the name against a fixed list and returns the Result of the one call it makes. Any extra output
 * that call fills, such as directory entries or a download descriptor, is dropped.
 * addFamilyReplyRows uses only family names that runFamily knows, so a data-driven test can pass
 * each row's family straight to it. The row's result can then be compared with what runFamily
 * returns.
 */
#pragma once

#include "link/CDelCommand.h"
#include "link/CDirCommand.h"
#include "link/CModeCommand.h"
#include "link/CNewFileCommand.h"
#include "link/CReadFileCommand.h"
#include "link/CRenameCommand.h"
#include "link/CReplugCommand.h"

#include "support/ResultText.h"

#include <QTemporaryFile>
#include <QtTest>

// Runs one operation of a command family against the device at ip, with fixed arguments,
// and returns its result. Shared by the tables that serve replies from the fake device and
// from the simulator.
inline Result runFamily(const QString &family, const QString &ip)
{
    if (family == QLatin1String("DIR")) {
        DirEntryList entries;
        // The listing goes into entries, which nothing reads afterwards; only the Result leaves
        // this function.
        return CDirCommand(ip, QStringLiteral("/")).listDir(&entries);
    }
    if (family == QLatin1String("DEL"))
        return CDelCommand(ip, {QStringLiteral("/A.NC\n")}).deletePaths();
    if (family == QLatin1String("RN"))
        return CRenameCommand(ip).renamePath(QStringLiteral("/A.NC"), QStringLiteral("/B.NC"));
    if (family == QLatin1String("NF folder"))
        return CNewFileCommand(ip).makeFolder(QStringLiteral("/NEW/"));
    if (family == QLatin1String("NF file"))
        return CNewFileCommand(ip).makeEmptyFile(QStringLiteral("/NEW.NC"));
    if (family == QLatin1String("NF upload")) {
        // requestUpload needs a real local file, and the temporary file exists only once open()
        // succeeds. "G01 X1\n" is 7 bytes, hence the check against 7.
        QTemporaryFile local;
        if (!local.open() || local.write("G01 X1\n") != 7)
            return INT_MIN;
        // Flushing puts the bytes on disk before requestUpload reopens the file by name. The file
        // is removed only when local goes out of scope, after the call returns.
        local.flush();
        return CNewFileCommand(ip).requestUpload(local.fileName(), QStringLiteral("/UP.NC"));
    }
    if (family == QLatin1String("RF")) {
        DownloadDescriptor descriptor;
        // The descriptor is filled by the call but never checked here; the RF rows judge only the
        // returned Result.
        return CReadFileCommand(ip).requestDownload(QStringLiteral("/A.NC"), &descriptor);
    }
    // Mode 1 is always requested. The MODE rows show that the result follows the number in the
    // reply: "ok\n0" yields 0 and "ok\n2" is refused.
    if (family == QLatin1String("MODE"))
        return CModeCommand(ip).setUdiskMode(1);
    if (family == QLatin1String("RST"))
        return CReplugCommand(ip).replug(false);
    // qFatal ends the test process for a name missing from the list above. The return after it
    // only satisfies the return type.
    qFatal("unknown family %s", qPrintable(family));
    return INT_MIN;
}

// The reply rules of every family as one table: the body of an "#ACK," reply (or of an
// "#ERROR," reply when errorReply is set) and the family's result.
inline void addFamilyReplyRows()
{
    // The column order must match the order of the values streamed into each row below.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("errorReply");
    QTest::addColumn<Result>("result");

    // Plain C strings keep the table a compact aggregate; they become QString and QByteArray only
    // when each row is added.
    struct Row
    {
        const char *family;
        const char *body;
        bool errorReply;
        Result result;
    };
    // For NF upload a successful result is the data port itself, so "ok\n5001" yields 5001. RF
    // yields 0 once all six lines parse and the port is accepted.
    const Row rows[] = {
        // family      body                 #ERROR  result
        {"DIR", "ok\n", false, 0},
        {"DIR", "busy", false, -1005},
        {"DIR", "err\n70", false, deviceError(70)},
        {"DIR", "err\n5\n", false, deviceError(5)},
        {"DIR", "err", false, -1006},    // the number is missing
        {"DIR", "err\n0", false, -1006}, // zero must not read as success
        {"DIR", "err\nx", false, -1006},
        {"DIR", "err", true, -1006},

        {"DEL", "ok", false, 0},
        {"DEL", "busy", false, -1005},
        {"DEL", "err\n12", false, deviceError(12)},
        {"DEL", "no", false, -4},
        {"DEL", "ok", true, -1006},

        {"RN", "ok", false, 0},
        {"RN", "ok\n", false, 0},
        {"RN", "busy", false, -1005},
        {"RN", "err\n3", false, deviceError(3)},
        {"RN", "no", false, -4},
        {"RN", "ok", true, -1006},

        {"NF folder", "ok", false, 0},
        {"NF folder", "busy", false, -1005},
        {"NF folder", "err\n28", false, deviceError(28)},
        {"NF folder", "done", false, -92768},
        {"NF folder", "ok", true, -1006},
        {"NF file", "ok", false, 0},
        {"NF file", "err\n28", false, deviceError(28)},
        {"NF file", "nak", false, -92768},

        {"NF upload", "ok\n5001", false, 5001},
        {"NF upload", "ok\n5001\n", false, 5001},
        {"NF upload", "busy", false, -1005},
        {"NF upload", "err\n28", false, deviceError(28)},
        {"NF upload", "ok", false, -92768}, // no port
        // Only a data port may carry the file: never 0, over 65535, or a port of the
        // device's own (commands, search, identity, firmware).
        {"NF upload", "ok\n0", false, ResultCode::BadDataPort},
        {"NF upload", "ok\n87", false, ResultCode::BadDataPort},
        {"NF upload", "ok\n1111", false, ResultCode::BadDataPort},
        {"NF upload", "ok\n1112", false, ResultCode::BadDataPort},
        {"NF upload", "ok\n1114", false, ResultCode::BadDataPort},
        {"NF upload", "ok\n65536", false, ResultCode::BadDataPort},
        {"NF upload", "ok\n-5001", false, ResultCode::BadDataPort},
        {"NF upload", "ok\n65535", false, 65535},
        {"NF upload", "ok\n1", false, 1},
        {"NF upload", "ok\nport", false, -92768},
        {"NF upload", "what\n5001", false, -92768},
        {"NF upload", "ok\n5001", true, -1006},

        {"RF", "ok\n1024\n5001\n1500000000\n1500000000\n1500000000", false, 0},
        {"RF", "ok\n1024\n5001", false, -92768},
        {"RF", "ok\nsize\n5001\n1\n2\n3", false, -92768},
        {"RF", "ok\n1024\n0\n1\n2\n3", false, ResultCode::BadDataPort},
        {"RF", "ok\n1024\n87\n1\n2\n3", false, ResultCode::BadDataPort},
        {"RF", "ok\n1024\n1114\n1\n2\n3", false, ResultCode::BadDataPort},
        {"RF", "ok\n1024\n99999\n1\n2\n3", false, ResultCode::BadDataPort},
        {"RF", "busy", false, -1005},
        {"RF", "err\n2", false, deviceError(2)},
        {"RF", "nak", false, -92768},
        {"RF", "ok\n1024\n5001\n1\n2\n3", true, -1006},

        {"MODE", "ok\n1", false, 1},
        {"MODE", "ok\n0", false, 0},
        {"MODE", "ok\n2", false, -12568},
        {"MODE", "ok", false, -12568},
        {"MODE", "nak\n7", false, deviceError(7)},
        {"MODE", "err\n70", false, deviceError(70)},
        {"MODE", "err", false, -1006},
        {"MODE", "err\n0", false, -1006},
        {"MODE", "busy", false, -1005},
        {"MODE", "ok\n1", true, -1006},

        {"RST", "ok", false, 0},
        {"RST", "busy", false, -1005},
        {"RST", "err\n1", false, -4},
        {"RST", "ok", true, -1006},
    };
    for (const Row &row : rows) {
        // For example, DIR with body "err\n70" gives the row name "DIR err\n70" with a literal
        // backslash. With errorReply set and body "err" it gives "DIR #ERROR err". Escaping the
        // line feed keeps each name on one line.
        const QByteArray name = QByteArray(row.family) + (row.errorReply ? " #ERROR " : " ") +
                                QByteArray(row.body).replace('\n', "\\n");
        QTest::newRow(name.constData()) << QString::fromLatin1(row.family) << QByteArray(row.body)
                                        << row.errorReply << row.result;
    }
}
