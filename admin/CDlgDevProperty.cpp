/*
 * Fills a read-only property form from two device queries run on the dialog's ExchangeQueue:
 * loadDevice resets every field to a waiting text and posts INFO then VER, and each answer lands
 * in showInfo or showVersion. A failed query writes failedText() into its fields, except where a
 * fallback is known. Those fallbacks are the U-code and address stored by setDevice, so a
 * setDevice call made before loadDevice lets a silent device still show them.
 */
#include "admin/CDlgDevProperty.h"

#include "admin/DeviceQueries.h"
#include "catalogue/CUdiskType.h"
#include "catalogue/DeviceIdentity.h"
#include "platform/ExchangeQueue.h"
#include "platform/TerminalText.h"
#include "ui_CDlgDevProperty.h"

#include <limits>

namespace {

QString megabytes(quint32 value)
{
    // For example 512 becomes "512MB"; no unit scaling is done.
    return QStringLiteral("%1MB").arg(value);
}

int barValue(quint32 value)
{
    // QProgressBar takes int, so values above INT_MAX are clamped: 4000000000 is shown as
    // 2147483647.
    return int(qMin<quint32>(value, quint32(std::numeric_limits<int>::max())));
}

} // namespace

// The queue is a child of the dialog, so Qt deletes it with the dialog.
CDlgDevProperty::CDlgDevProperty(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgDevProperty>()),
      m_queue(new ExchangeQueue(this))
{
    m_ui->setupUi(this);
    // Opens on the first tab whatever tab the form file was saved on.
    m_ui->tabWidget->setCurrentIndex(0);
}

CDlgDevProperty::~CDlgDevProperty() = default;

void CDlgDevProperty::setDevice(const UdiskDevDef &device, const QString &address)
{
    // Kept for showVersion, which shows it in place of the failed text when VER fails.
    m_knownUcode = device.udiskUid;
    // A page that has not reached its device yet knows a fixed-IP device's address all the same.
    m_knownAddress = address.isEmpty() && device.isStatic ? device.ip : address;
    const QString identity = DeviceIdentity::text(device, address);
    m_ui->labelDevice->setText(DeviceIdentity::line(identity));
    m_ui->labelDevice->show();
    setWindowTitle(DeviceIdentity::windowTitle(tr("设备属性"), identity));
}

QString CDlgDevProperty::failedText()
{
    return tr("获取错误：无法读取");
}

void CDlgDevProperty::loadDevice(const QString &ip)
{
    // Answers still pending from an earlier loadDevice are dropped, so they cannot overwrite the
    // waiting text set next.
    m_queue->cancelAll();
    showWaiting();
    m_queue->post(
        [ip] { return DeviceQueries::info(ip); },
        [this](const DeviceQueries::Info &answer) { showInfo(answer.result, answer.record); });
    m_queue->post([ip] { return DeviceQueries::version(ip); },
                  [this](const DeviceQueries::Version &answer) {
                      showVersion(answer.result, answer.record);
                      // Emitted from the VER answer, the second one posted; a failed query still
                      // counts as shown.
                      emit loaded();
                  });
}

void CDlgDevProperty::showWaiting()
{
    const QString waiting = tr("正在获取...");
    for (QLineEdit *line : {m_ui->lineEditType, m_ui->lineEditVersion, m_ui->lineEditUcode,
                            m_ui->lineEditRemark, m_ui->lineEditWifi, m_ui->lineEditIp,
                            m_ui->lineEditTotal, m_ui->lineEditUsed, m_ui->lineEditFree})
        line->setText(waiting);
    // Both bars go back to an empty 0–100 scale until real numbers arrive.
    m_ui->progressBarFree->setRange(0, 100);
    m_ui->progressBarFree->setValue(0);
    m_ui->progressBarSignal->setRange(0, 100);
    m_ui->progressBarSignal->setValue(0);
}

void CDlgDevProperty::showInfo(int result, const UdiskInfoDef &info)
{
    if (result == 0) {
        // The free bar's scale is the total size, so a device reporting 1000 MB total and 250 MB
        // free shows a quarter-filled bar.
        m_ui->progressBarFree->setRange(0, barValue(info.totalMb));
        m_ui->progressBarFree->setValue(barValue(info.freeMb));
        m_ui->lineEditTotal->setText(megabytes(info.totalMb));
        m_ui->lineEditUsed->setText(megabytes(info.usedMb));
        m_ui->lineEditFree->setText(megabytes(info.freeMb));
        m_ui->progressBarSignal->setRange(0, 100);
        // The signal value is read on the fixed 0–100 scale set just above.
        m_ui->progressBarSignal->setValue(info.signal);
        // What the device says is shown as text, whatever characters it holds.
        m_ui->lineEditWifi->setText(TerminalText::shown(info.wifi));
        m_ui->lineEditIp->setText(TerminalText::shown(info.ip));
        return;
    }
    const QString failed = failedText();
    m_ui->progressBarFree->setRange(0, 0);
    m_ui->progressBarFree->setValue(0);
    m_ui->lineEditTotal->setText(failed);
    m_ui->lineEditUsed->setText(failed);
    m_ui->lineEditFree->setText(failed);
    m_ui->progressBarSignal->setRange(0, 100);
    m_ui->progressBarSignal->setValue(0);
    m_ui->lineEditWifi->setText(failed);
    // What the client knows without asking the device.
    m_ui->lineEditIp->setText(m_knownAddress.isEmpty() ? failed : m_knownAddress);
}

void CDlgDevProperty::showVersion(int result, const UdiskVerDef &version)
{
    if (result == 0) {
        m_ui->lineEditType->setText(CUdiskType(version.typeCode).name());
        m_ui->lineEditVersion->setText(
            tr("硬件:%1  软件:%2")
                .arg(TerminalText::shown(version.hardware), TerminalText::shown(version.software)));
        m_ui->lineEditUcode->setText(TerminalText::shown(version.ucode));
        m_ui->lineEditRemark->setText(TerminalText::shown(version.remark));
        return;
    }
    const QString failed = failedText();
    m_ui->lineEditType->setText(failed);
    m_ui->lineEditVersion->setText(failed);
    // A U-code known from the catalogue is shown rather than the failed text; the remark, having
    // no fallback, is left blank.
    m_ui->lineEditUcode->setText(m_knownUcode.isEmpty() ? failed : m_knownUcode);
    m_ui->lineEditRemark->clear();
}

void CDlgDevProperty::on_pushButtonOk_clicked()
{
    // OK only closes: nothing on the form is editable or saved, so reject() is enough.
    reject();
}
