#pragma once

#include "link/CNewFileCommand.h"

#include "link/ContentHash.h"
#include "link/IdleWatch.h"
#include "link/Result.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

// Sends one local file to a device path: the one set of upload rules for the transfer worker
// and the sync monitor. Only a regular file is opened (a FIFO would block the reader for
// good); an empty file is created on the device without a data connection; a file that
// cannot be opened or whose first read fails leaves the device copy alone; a file of 4 GiB
// or more is refused (its size travels as 32 bits); a data connection that makes no
// progress for the idle limit ends as Stalled. An upload is done once the device has
// acknowledged every byte, not when the last byte was handed to this PC's socket: until then a
// stop resets the connection, so that the device drops the file instead of completing it
// later from bytes still on their way; should every byte have left all the same, a listing
// tells whether the file arrived (Outcome::arrived). The SHA-256 of the bytes sent comes with a
// whole upload. Each caller maps the outcome to its own codes and words.
class FileUpload
{
public:
    static constexpr qint64 kPieceBytes = 1048576;
    static constexpr qint64 kBlockBytes = 1024;
    static constexpr int kDataConnectTimeoutMs = 3000;
    static constexpr int kSendWaitMs = 1000;
    // The longest pause between looks at the bytes the device has still to acknowledge.
    static constexpr int kDeliveryPollMs = 50;
    static constexpr qint64 kMaxFileBytes = 0xffffffffLL;

    // Where an upload ended.
    enum class Step {
        Open,      // checking or opening the local file
        EmptyFile, // creating the empty file on the device
        FirstRead, // reading the file's first piece
        Request,   // asking for the data port
        Connect,   // opening the data connection
        Data,      // sending the bytes
    };

    struct Outcome
    {
        Result code; // Ok, Cancelled or a failure
        Step step = Step::Open;
        qint64 size = -1;  // the local size that was sent or announced; -1 before it was known
        QByteArray sha256; // of the bytes sent, with code Ok
        // The modification time the upload request named (CNewFileCommand::deviceTime), which
        // a device that stored the upload shows in its listing.
        quint32 sentMtime = CNewFileCommand::kNoTime;
        // With code Cancelled: every byte had left when the stop came, and the device lists
        // the whole file all the same. sha256 is then that of the bytes sent.
        bool arrived = false;

        bool ok() const { return code == Result(ResultCode::Ok); }
    };

    using Stopped = std::function<bool()>;
    using Sent = std::function<void(qint64 bytes)>;
    using Alive = std::function<void()>;
    using PortRequest = std::function<Result(const QString &ip, const QString &localPath,
                                             const QString &devicePath)>;
    // Opens the local file: Ok and the open device, or the failure.
    using Opener = std::function<int(const QString &path, std::unique_ptr<QIODevice> *file)>;

    // stopped is asked before every wait and between blocks; it must be cheap and
    // thread-safe (an atomic flag).
    FileUpload(const QString &ip, Stopped stopped);

    void setIdleLimit(int milliseconds) { m_idleLimitMs = milliseconds; }
    // Called after every block that went out whole, with its size.
    void onSent(Sent sent) { m_sent = std::move(sent); }
    // Called whenever the upload shows it is alive: its data connection opened, bytes went
    // out or the device acknowledged some (on this thread; cheap calls only).
    void onAlive(Alive alive) { m_alive = std::move(alive); }
    // Replaces the NF upload request (a seam for tests that change the file in flight).
    void setPortRequest(PortRequest request) { m_portRequest = std::move(request); }
    // Replaces openRegular (a seam for tests of files that open but cannot be read).
    void setOpener(Opener opener) { m_opener = std::move(opener); }

    // buffer holds at least kPieceBytes bytes.
    Outcome send(const QString &localPath, const QString &devicePath, char *buffer);

    // Opens a local file for reading only when it is a regular file; never blocks on a FIFO.
    // Ok, LocalFile (no path, or a folder), LocalUnreadable or NotRegularFile.
    static int openRegular(const QString &path, std::unique_ptr<QIODevice> *file);

private:
    Outcome sendData(QIODevice &file, qint64 size, qint64 firstPiece, int port, char *buffer,
                     ContentHash &hash);
    // After the last byte was handed over: Ok once the device acknowledged them all,
    // Cancelled, Stalled, or NotSent when the device cut the connection first.
    Result awaitDelivery(int socket, IdleWatch &idle) const;
    // The idle watch and the caller hear of progress.
    void progressed(IdleWatch &idle) const;

    QString m_ip;
    Stopped m_stopped;
    Sent m_sent;
    Alive m_alive;
    PortRequest m_portRequest;
    Opener m_opener;
    int m_idleLimitMs = IdleWatch::kDataLimitMs;
};
