#pragma once

#include "link/AnsweringDevice.h"
#include "link/IdleWatch.h"
#include "link/Result.h"
#include "platform/CancelToken.h"
#include "platform/ThreadStop.h"

#include <QMutex>
#include <QString>
#include <QThread>

class QIODevice;

#include <atomic>

// Sends a firmware image to a device over its update port: a request on a first connection
// returns a data port, and the whole file goes to that port on a second connection. The
// device acknowledges nothing but its close of the data connection: after the last byte the
// client ends its sending side and waits for that close, and only then is the update done.
//
// ReportStatus(status, value), queued to the owner:
//   (1, percent) after every chunk sent, in order;
//   then exactly one of (0, 5) finished, or (-1, value) failed with the step's value
//   (Failure below); nothing at all when the run was stopped.
// Every run that began is journalled once it ends (a stopped one as cancelled), with the
// image as its local side.
class CUpdateThread : public QThread
{
    Q_OBJECT
public:
    static constexpr quint16 kUpdatePort = 1114;
    static constexpr quint32 kRequestMagic = 0x19670923;
    static constexpr int kChunkBytes = 65536;
    static constexpr int kCloseTimeoutMs = 10000;
    static constexpr int kDefaultIdleTimeoutMs = IdleWatch::kDataLimitMs;

    enum Status { Failed = -1, Done = 0, Progress = 1 };
    enum Failure {
        CannotOpenFile = 1,
        EmptyFile = 2,
        CannotConnect = 3,
        RequestNotSent = 4,
        NoDataPort = 5,
        CannotConnectData = 6,
        DataNotSent = 7,  // the connection broke, or was reset instead of closed at the end
        Stalled = 8,      // no byte could go out for the idle time-out
        NotClosed = 9,    // the device kept the data connection open after the last byte
        NotConfirmed = 10 // the device answering is not the expected one, or could not say
    };
    static constexpr int kDoneValue = 5;

    explicit CUpdateThread(QObject *parent = nullptr);
    ~CUpdateThread() override;

    // Sets the device and the image; call while the thread is not running. With image, those
    // bytes are sent (the ones CFirmwareImage::check() read and checked) and filePath only
    // names them in the journal; without, the thread reads the file, a regular one only.
    void setTarget(const QString &ip, const QString &filePath, const QByteArray &image = {});
    QString ip() const { return m_ip; }
    QString filePath() const { return m_filePath; }
    // The U-code the journal records the update under; call while the thread is not running.
    void setDeviceCode(const QString &code) { m_deviceCode = code; }
    // The device the image is for: a run first asks who answers at the address and sends
    // nothing to another one. An empty U-code asks nothing. Call while not running.
    void setExpectedDevice(const AnsweringDevice::Expected &expected) { m_expected = expected; }
    // A data connection that takes no byte for this long fails the update (Stalled).
    void setIdleTimeout(int milliseconds) { m_idleTimeoutMs = milliseconds; }
    // How long the device may take to close the data connection after the last byte.
    void setCloseTimeout(int milliseconds) { m_closeTimeoutMs = milliseconds; }

    // Clears the stop flag and starts a run of the whole exchange. Call it once the previous
    // run has reported (or been stopped); it joins that run's last steps, a bounded time:
    // false, with a word in the log, when that run is still there and nothing starts.
    bool startUpdate();
    // Stops the run and waits a bounded time for the thread, which leaves at once: a socket
    // call it sits in returns as soon as the stop is asked for. No report follows. False, with
    // a word in the log, when it did not end in time. The data connection is reset, never
    // closed: the device drops what it has not taken instead of completing an image from it.
    bool stop();
    // The same without the wait.
    void requestStop();

    // The user's text for a status as ReportStatus gives it (empty for other statuses). A
    // failure keeps its step's number and adds the worded reason after it.
    static QString statusText(int status, int value);
    // statusText(), but NotConfirmed gives the last run's own words (who answered instead).
    QString reportText(int status, int value) const;
    // The result (ResultCode) that words a failure value.
    static Result resultOf(int failure);

signals:
    void ReportStatus(int status, int value);

protected:
    void run() override;

private:
    ThreadStop::Request stopRequest();
    // The steps of run(); each returns 0 or a Failure, or -1 when stopped.
    int confirmDevice();
    int requestDataPort(qint64 size, quint16 *port);
    void journal(int result, qint64 durationMs) const;
    int sendImage(QIODevice &file, qint64 size, quint16 port);
    int sendAll(Sockets::Handle socket, QIODevice &file, qint64 size);
    int sendChunk(Sockets::Handle socket, const char *data, qint64 length);
    int awaitClose(Sockets::Handle socket);
    int runExchange();
    bool stopRequested() const { return m_stop.load(std::memory_order_acquire); }

    QString m_ip;
    QString m_filePath;
    QByteArray m_image;
    QString m_deviceCode;
    AnsweringDevice::Expected m_expected;
    mutable QMutex m_verdictLock;
    AnsweringDevice::Verdict m_verdict; // the last run's answer to confirmDevice()
    int m_idleTimeoutMs = kDefaultIdleTimeoutMs;
    int m_closeTimeoutMs = kCloseTimeoutMs;
    std::atomic<bool> m_stop{false};
    CancelToken m_token;
};
