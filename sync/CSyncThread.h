#pragma once

#include "catalogue/UdiskDevDef.h"
#include "platform/Sockets.h"

#include <QStringList>
#include <QThread>
#include <QVector>

#include <atomic>

// Mirrors one local folder onto the root folder of every device of its list: every cycle
// it uploads each local file that a device lacks or holds with another size, then deletes
// the device's root files that the folder no longer has. Device folders and local
// subfolders are never touched.
//
// Reports only through SendInfo, one log line per emission, in the order things happen:
// "监视模块正在工作。" first; each cycle starts with "下面为本轮次的记录。" and, unless it
// ends the monitor, finishes with "上面为本轮次的记录。". The monitor ends after exactly one
// of "没有设备，停止。", "指定的目录无法打开，停止。" or "用户终止了监视。" (or after its one
// cycle in single-cycle mode).
class CSyncThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kDefaultCyclePeriodMs = 10000;

    // Results of uploadFile beyond those the monitor has always had (0 uploaded, 1 stopped,
    // -1 to -9): the local file ended before its size was sent, or is too large for the
    // device's 32-bit size field.
    static constexpr int kLocalFileShrank = -10;
    static constexpr int kLocalFileTooLarge = -11;

    struct CycleSummary
    {
        bool completed = false;     // the cycle reached "上面为本轮次的记录。"
        bool folderMissing = false; // "指定的目录无法打开，停止。"
        bool stopped = false;       // "用户终止了监视。"
        int filesScanned = 0;
        int devicesReached = 0;
        int devicesUnreachable = 0; // listings that failed
        int filesUploaded = 0;
        int filesFailed = 0; // failed uploads and failed deletions

        bool clean() const { return completed && devicesUnreachable == 0 && filesFailed == 0; }
    };

    explicit CSyncThread(QObject *parent = nullptr);
    // Stops a running monitor first. A subclass must stop it in its own destructor.
    ~CSyncThread() override;

    // Copies the devices and the folder (ending in "/") in; call before start().
    void setJob(const QVector<UdiskDevDef> &devices, const QString &folder);
    void setCyclePeriod(int milliseconds);
    // run() then works one cycle at once instead of cycling until stopped.
    void setSingleCycle(bool single);

    // Sets the stop flag and waits for the thread to end, without limit.
    void requestStop();

    // The start-up checks and one cycle, on the calling thread.
    CycleSummary runSingleCycle();
    // The last cycle's summary; read it only after the thread has finished.
    CycleSummary lastCycle() const { return m_summary; }

    // Sends one local file to a device path. 0 uploaded (or empty file created), 1 stopped,
    // negative on failure (see the constants above and the log's wording).
    int uploadFile(const QString &ip, const QString &localPath, const QString &devicePath);

signals:
    void SendInfo(const QString &line);

protected:
    void run() override;
    void monitor();

    // Asks the device for the data port of an upload (a seam for tests that change the
    // local file while it is in flight).
    virtual int requestUploadPort(const QString &ip, const QString &localPath,
                                  const QString &devicePath);

private:
    bool stopRequested() const { return m_stop.load(); }
    bool startChecks();
    // false when the monitor has to end.
    bool runCycle();
    bool syncDevice(const UdiskDevDef &device, bool mayDelete);
    bool endStopped();
    int makeEmptyFile(const QString &ip, const QString &devicePath, int failure);
    qint64 sendBlock(Sockets::Handle socket, const char *data, qint64 length);

    QVector<UdiskDevDef> m_devices;
    QString m_folder;
    QStringList m_names;
    std::atomic<bool> m_stop{false};
    // Set as the thread's last step; requestStop() reads it after wait() so that the end of
    // the thread's writes is ordered before the owner goes on (visible to ThreadSanitizer).
    std::atomic<bool> m_ended{true};
    int m_cyclePeriodMs = kDefaultCyclePeriodMs;
    bool m_singleCycle = false;
    CycleSummary m_summary;
};
