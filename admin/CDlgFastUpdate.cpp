/*
 * Drives a firmware update of one device in three stages: prepare posts a VER query, whose answer
 * picks the catalogued type's image and hands it to useImage, which checks the image on the
 * ExchangeQueue worker; the start button then runs a fresh CUpdateThread with the checked bytes.
 * m_runs numbers the runs so that reports of a retired thread are dropped, and m_preparing with
 * m_checkingImage make prepared() fire once, after whichever answer completes the form. Leaving
 * the dialog goes through stopTransferAsked, which retires the thread.
 */
#include "admin/CDlgFastUpdate.h"

#include "admin/AdminLog.h"
#include "admin/CFirmwareImage.h"
#include "admin/CUpdateThread.h"
#include "admin/DeviceQueries.h"
#include "catalogue/CUdiskType.h"
#include "catalogue/DeviceIdentity.h"
#include "platform/ExchangeQueue.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/TerminalText.h"
#include "platform/ThreadStop.h"
#include "ui_CDlgFastUpdate.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {
// How long closing the dialog waits for a cancelled update to end.
constexpr unsigned long kStopMs = 3000;
} // namespace

CDlgFastUpdate::CDlgFastUpdate(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgFastUpdate>()),
      m_queue(new ExchangeQueue(this))
{
    m_ui->setupUi(this);
}

CDlgFastUpdate::~CDlgFastUpdate()
{
    retireThread(QStringLiteral("a cancelled update"));
}

void CDlgFastUpdate::retireThread(const QString &what)
{
    ++m_runs; // its reports still queued are dropped
    if (!m_thread)
        return;
    // A stopped update ends at its next step; one that does not in time reports to no one.
    CUpdateThread *thread = m_thread;
    // The stop request calls requestStop on the thread, and kStopMs bounds how long ThreadStop
    // gives it to end.
    ThreadStop::end(thread, ThreadStop::Request(lcAdmin(), what, kStopMs).asking([thread] {
        thread->requestStop();
    }));
    // Cleared either way, so the next start builds a new thread rather than reusing this one.
    m_thread = nullptr;
}

void CDlgFastUpdate::refuse(const QString &status)
{
    // Start comes back only with a good image, or when a run ends or is stopped.
    m_ui->startButton->setEnabled(false);
    m_ui->labelStatus->setText(status);
}

void CDlgFastUpdate::setDeviceIdentity(const QString &identity)
{
    m_ui->labelDevice->setText(DeviceIdentity::line(identity));
    m_ui->labelDevice->setVisible(!identity.isEmpty());
    setWindowTitle(DeviceIdentity::windowTitle(tr("更新 Velkor Nav 设备（OTA）"), identity));
}

void CDlgFastUpdate::setDeviceCode(const QString &code)
{
    m_deviceCode = code;
}

void CDlgFastUpdate::prepare(const QString &ip, int typeNumber)
{
    m_ip = ip;
    m_typeNumber = typeNumber;
    const QString waiting = tr("正在获取...");
    m_ui->lineEditType->setText(waiting);
    m_ui->lineEditCurrent->setText(waiting);
    m_ui->lineEditNew->clear();
    m_ui->pushButtonChoose->setEnabled(false);
    refuse(tr("正在获取设备信息..."));
    // Cancelling first drops answers of an earlier prepare or image check, which is why
    // m_checkingImage can be reset here.
    m_queue->cancelAll();
    m_checkingImage = false;
    // Set before posting, so the answer below can tell whether prepared() is still owed.
    m_preparing = true;
    m_queue->post([ip] { return DeviceQueries::version(ip); },
                  [this](const DeviceQueries::Version &answer) {
                      showVersion(answer.result, answer.record);
                      // Without an image check under way the form is complete now.
                      if (!m_checkingImage && std::exchange(m_preparing, false))
                          emit prepared();
                  });
}

void CDlgFastUpdate::showVersion(int result, const UdiskVerDef &version)
{
    if (result != 0) {
        m_ui->lineEditType->setText(tr("无法获取信息"));
        m_ui->lineEditCurrent->setText(tr("无法获取信息"));
        refuse(tr("未知设备。无法更新。"));
        return;
    }
    // The catalogued type decides the image; the code the device reports is only checked
    // against it before sending.
    const CUdiskType type(m_typeNumber);
    m_reportedTypeCode = version.typeCode;
    m_ui->lineEditType->setText(type.name());
    m_ui->lineEditCurrent->setText(TerminalText::shown(version.software));
    if (m_typeNumber == CUdiskType::Unknown) {
        refuse(tr("未知设备。无法更新。"));
        return;
    }
    m_ui->pushButtonChoose->setEnabled(true);
    useImage(CFirmwareImage::pathFor(m_typeNumber), tr("没有找到升级文件。"));
}

void CDlgFastUpdate::useImage(const QString &path, const QString &refusal)
{
    m_ui->startButton->setEnabled(false);
    m_ui->lineEditNew->clear();
    m_ui->labelImage->clear();
    m_ui->labelStatus->setText(tr("正在检查升级文件..."));
    m_checkingImage = true;
    m_queue->post(
        [path] {
            CFirmwareImage image(path);
            const int check = image.check();
            return std::make_pair(check, image);
        },
        [this, refusal](const std::pair<int, CFirmwareImage> &checked) {
            m_checkingImage = false;
            showImage(checked.first, checked.second, refusal);
            // Only the first completed check after prepare emits; later files chosen by the user
            // do not.
            if (std::exchange(m_preparing, false))
                emit prepared();
        });
}

void CDlgFastUpdate::showImage(int check, const CFirmwareImage &image, const QString &refusal)
{
    m_ui->lineEditNew->setToolTip(TerminalText::shown(image.path()));
    if (check != CFirmwareImage::Ok) {
        m_ui->lineEditNew->setText(tr("未知文件"));
        // For Missing and BadHeader the caller's wording applies: the default lookup says no image
        // was found, a chosen file says it is no valid image; every other check has its own text.
        const bool missingOrNoImage =
            check == CFirmwareImage::Missing || check == CFirmwareImage::BadHeader;
        refuse(missingOrNoImage ? refusal : CFirmwareImage::refusalText(check));
        return;
    }
    m_ui->lineEditNew->setText(image.versionText());
    const QString warning = image.sizeWarning();
    m_ui->labelImage->setText(warning.isEmpty()
                                  ? image.summaryText()
                                  : image.summaryText() + QLatin1Char('\n') + warning);
    m_ui->labelStatus->setText(tr("等待操作..."));
    m_ui->startButton->setEnabled(true);
    // Only a good check replaces the path and bytes a run sends; a refused file leaves the earlier
    // ones in place, with Start disabled.
    m_imagePath = image.path();
    m_imageBytes = image.bytes();
}

bool CDlgFastUpdate::typeConfirmed()
{
    // The thread sends only to the catalogued device, of the catalogued type unless the user
    // chooses below to send to the type it reports.
    m_expected = {m_deviceCode, CUdiskType(m_typeNumber).code()};
    // The mismatch compares image file names, so two types that share an image pass without a
    // question.
    const QString mismatch = CFirmwareImage::typeMismatch(m_reportedTypeCode, m_typeNumber);
    if (mismatch.isEmpty())
        return true;
    // The expected type is left empty before asking; if the user says No, the start returns and
    // this value is recomputed on the next click.
    m_expected = {m_deviceCode, {}};
    const QString text =
        mismatch + QLatin1Char('\n') +
        tr("发送“%1”可能使设备无法工作。确定要发送吗？").arg(QFileInfo(m_imagePath).fileName());
    return MessageBox::question(this, tr("确认"), text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

void CDlgFastUpdate::RecvStatus(int status, int value)
{
    // Negative statuses and Done both end a run and give the buttons back; Progress only updates
    // the text, and any other status is not shown.
    if (status < 0 || status == CUpdateThread::Done) {
        m_transferring = false;
        m_ui->startButton->setEnabled(true);
        m_ui->pushButtonChoose->setEnabled(true);
    }
    if (status < 0 || status == CUpdateThread::Done || status == CUpdateThread::Progress)
        m_ui->labelStatus->setText(m_thread->reportText(status, value));
}

void CDlgFastUpdate::on_startButton_clicked()
{
    if (m_transferring || !typeConfirmed())
        return;
    m_ui->labelStatus->setText(tr("正准备升级。"));
    m_ui->startButton->setEnabled(false);
    m_ui->pushButtonChoose->setEnabled(false);
    m_transferring = true;
    // A run that has reported its outcome is only returning; the new one does not wait for it.
    retireThread(QStringLiteral("an ended update"));
    m_thread = new CUpdateThread(this);
    // A report an earlier run queued before it was let go is dropped.
    const int run = ++m_runs;
    connect(m_thread, &CUpdateThread::ReportStatus, this, [this, run](int status, int value) {
        if (run == m_runs)
            RecvStatus(status, value);
    });
    // All targets are set before startUpdate; the image bytes are those the check read, not a
    // fresh read of the path.
    m_thread->setDeviceCode(m_deviceCode);
    m_thread->setTarget(m_ip, m_imagePath, m_imageBytes);
    m_thread->setExpectedDevice(m_expected);
    m_thread->startUpdate();
}

void CDlgFastUpdate::on_pushButtonChoose_clicked()
{
    // The user's image folder is made here, so that the chooser shows where images belong.
    const QString folder = CFirmwareImage::userFolder();
    QDir().mkpath(folder);
    // For types 1, 2 and 4 the first filter is "升级文件 (udisk_update.bin)", followed by an any-file
    // filter.
    const QString filter = tr("升级文件 (%1)").arg(CFirmwareImage::fileName(m_typeNumber)) +
                           QStringLiteral(";;") + tr("任意文件 (*.*)");
    const QString path = FileDialog::getOpenFileName(this, tr("选择升级文件"), folder, filter);
    if (!path.isEmpty())
        useImage(path, tr("所选文件不是有效的升级文件。"));
}

bool CDlgFastUpdate::stopTransferAsked()
{
    if (m_transferring &&
        MessageBox::question(
            this, tr("确认"), tr("正在更新设备，现在停止会使更新不完整。\n确定要停止吗？"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    // The transfer may have ended while the question was open.
    const bool interrupted = m_transferring;
    // Retired even when nothing runs, so reports of an ended run cannot reach the form while it
    // closes.
    retireThread(QStringLiteral("a stopped update"));
    m_transferring = false;
    if (interrupted) {
        m_ui->startButton->setEnabled(true);
        m_ui->pushButtonChoose->setEnabled(true);
        m_ui->labelStatus->setText(tr("更新已停止。设备可能需要重新更新。"));
        MessageBox::information(this, tr("更新已停止"), tr("更新已停止。设备可能需要重新更新。"));
    }
    return true;
}

void CDlgFastUpdate::on_doneButton_clicked()
{
    if (stopTransferAsked())
        accept();
}

// Done and Esc share stopTransferAsked; a No keeps the dialog open with the transfer running.
void CDlgFastUpdate::reject()
{
    if (stopTransferAsked())
        QDialog::reject();
}
