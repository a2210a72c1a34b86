#pragma once

#include <QString>
#include <QThread>

#include <atomic>

// Sends a firmware image to a device over its update port: a request on a first connection
// returns a data port, and the whole file goes to that port on a second connection. The
// device acknowledges nothing; the update is done when the last byte has gone out.
//
// ReportStatus(status, value), queued to the owner:
//   (1, percent) after every chunk sent, in order;
//   then exactly one of (0, 5) finished, or (-1, value) failed with the step's value
//   (Failure below); nothing at all when the run was stopped.
class CUpdateThread : public QThread
{
    Q_OBJECT
public:
    static constexpr quint16 kUpdatePort = 1114;
    static constexpr quint32 kRequestMagic = 0x19670923;
    static constexpr int kChunkBytes = 65536;

    enum Status { Failed = -1, Done = 0, Progress = 1 };
    enum Failure {
        CannotOpenFile = 1,
        EmptyFile = 2,
        CannotConnect = 3,
        RequestNotSent = 4,
        NoDataPort = 5,
        CannotConnectData = 6,
        DataNotSent = 7
    };
    static constexpr int kDoneValue = 5;

    explicit CUpdateThread(QObject *parent = nullptr);
    ~CUpdateThread() override;

    // Sets the device and the image; call while the thread is not running.
    void setTarget(const QString &ip, const QString &filePath);
    QString ip() const { return m_ip; }
    QString filePath() const { return m_filePath; }

    // Clears the stop flag and starts a run of the whole exchange.
    void startUpdate();
    // Sets the stop flag and waits for the thread; a transfer ends after its current chunk.
    void stop();

    // The user's text for a status as ReportStatus gives it (empty for other statuses).
    static QString statusText(int status, int value);

signals:
    void ReportStatus(int status, int value);

protected:
    void run() override;

private:
    bool stopRequested() const { return m_stop.load(std::memory_order_acquire); }

    QString m_ip;
    QString m_filePath;
    std::atomic<bool> m_stop{false};
};
