#pragma once

#include "admin/UdiskVerDef.h"
#include "link/AnsweringDevice.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgFastUpdate;
}
class CFirmwareImage;
class CUpdateThread;
class ExchangeQueue;

// Sends a firmware image to one device. prepare() reads the device's version and checks the
// image for its type (CFirmwareImage::pathFor) on a worker, and shows the image's size and
// SHA-256 before anything is sent; "选择文件…" picks another one when
// that is missing or not wanted. "开始更新" runs the transfer on
// CUpdateThread. The dialog answers the user all the while. Leaving it during a transfer
// (Esc, the title bar's close, "完成") asks first; a stop the user confirms is said to leave
// the device in need of the update again.
class CDlgFastUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgFastUpdate(QWidget *parent = nullptr);
    // Stops a running transfer at once; no answer of the device reaches the form after it.
    ~CDlgFastUpdate() override;

    // Shows "正在获取..." and starts the VER query; returns at once. prepared() follows
    // once the form shows its outcome.
    void prepare(const QString &ip, int typeNumber);
    // The device named at the top and in the title (DeviceIdentity).
    void setDeviceIdentity(const QString &identity);
    // The catalogued device's U-code: the journal records the update under it, and nothing
    // is sent when another device answers at the address.
    void setDeviceCode(const QString &code);

    bool isTransferring() const { return m_transferring; }

signals:
    void prepared();

public slots:
    void RecvStatus(int status, int value);
    // Esc and the title bar's close: asks first while a transfer runs.
    void reject() override;

private slots:
    void on_startButton_clicked();
    void on_doneButton_clicked();
    void on_pushButtonChoose_clicked();

private:
    void showVersion(int result, const UdiskVerDef &version);
    void refuse(const QString &status);
    // Checks the image on the queue's thread (it is read whole: a large file, a slow share or
    // a FIFO never stops the window), then showImage() arms the thread with it or shows why
    // it cannot be sent; refusal words a missing image or one that is no image.
    void useImage(const QString &path, const QString &refusal);
    void showImage(int check, const CFirmwareImage &image, const QString &refusal);
    // True when the dialog may go: no transfer runs, or the user agreed to stop it (and was
    // told what that means).
    bool stopTransferAsked();
    // True when nothing stands against sending: the device reports a type that takes the
    // same image as the catalogued one, or the user chose to send anyway.
    bool typeConfirmed();
    // Asks the thread of the last run to stop and lets go of it in bounded time; the next
    // run gets a thread of its own.
    void retireThread(const QString &what);

    std::unique_ptr<Ui::CDlgFastUpdate> m_ui;
    CUpdateThread *m_thread = nullptr; // the last run's, none before the first
    ExchangeQueue *m_queue = nullptr;
    QString m_ip;
    QString m_deviceCode;
    int m_typeNumber = 0;
    QString m_reportedTypeCode;
    QString m_imagePath;     // the image a run sends
    QByteArray m_imageBytes; // its bytes, as checked
    AnsweringDevice::Expected m_expected;
    int m_runs = 0; // the runs started, the last one's reports are shown
    bool m_transferring = false;
    bool m_preparing = false;     // prepared() is still to come
    bool m_checkingImage = false; // useImage() waits for its check
};
