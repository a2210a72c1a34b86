/*
 * After the user confirms, a broadcast finder looks for the device by its address (static) or its
 * U-code. The dialog then checks that the device answering is the expected one, and posts the
 * format to the exchange queue, whose result sets the status and enables the buttons again.
 * m_searching and the sender() check drop reports from an older finder or from a search that has
 * already ended. stopFinder() cancels the queue's work and retires the finder, and it runs on
 * every way out of the dialog.
 */
#include "admin/CdlgFormat.h"

#include "actions/CommandJournal.h"
#include "admin/CardFormat.h"
#include "catalogue/DeviceIdentity.h"
#include "link/AnsweringDevice.h"
#include "link/CBorcastFindIp.h"
#include "platform/ExchangeQueue.h"
#include "platform/MessageBox.h"
#include "ui_CdlgFormat.h"

#include <QCloseEvent>
#include <QDebug>

namespace {
constexpr int kFindIntervalMs = 50;
}

CdlgFormat::CdlgFormat(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CdlgFormat>()), m_queue(new ExchangeQueue(this))
{
    m_ui->setupUi(this);
    m_ui->formatKindBox->addItem(tr("1:CNC通用(fat16,1959MB)"));
    m_ui->formatKindBox->setCurrentIndex(0);
    setWindowTitle(tr("格式化设备"));
}

CdlgFormat::~CdlgFormat()
{
    stopFinder();
}

// Only one of address and U-code is kept, and the other is cleared; the format search then looks
// by the one kept.
void CdlgFormat::setDevice(bool isStatic, const QString &ipOrUcode)
{
    m_isStatic = isStatic;
    if (isStatic) {
        m_devIp = ipOrUcode;
        m_devUcode.clear();
    } else {
        m_devUcode = ipOrUcode;
        m_devIp.clear();
    }
}

void CdlgFormat::setDeviceIdentity(const QString &identity)
{
    m_identity = identity;
    m_ui->labelDevice->setText(DeviceIdentity::line(identity));
    m_ui->labelDevice->setVisible(!identity.isEmpty());
    setWindowTitle(DeviceIdentity::windowTitle(tr("格式化设备"), identity));
}

// m_searching is cleared before the finder is retired, so signals that arrive late from it fail
// the checks in UdpSended and UdpDone. A second call only cancels the queue again.
void CdlgFormat::stopFinder()
{
    m_queue->cancelAll();
    m_searching = false;
    if (!m_finder)
        return;
    CBorcastFindIp::retire(m_finder);
    m_finder = nullptr;
}

void CdlgFormat::finishAttempt(const QString &status)
{
    m_searching = false;
    m_ui->labelStatus->setText(status);
    m_ui->formatButton->setEnabled(true);
    m_ui->doneButton->setEnabled(true);
}

void CdlgFormat::on_formatButton_clicked()
{
    // The question names the device: a card head of the same type looks just the same.
    const QString device = m_identity.isEmpty()
                               ? QString()
                               : DeviceIdentity::line(m_identity) + QStringLiteral("\n\n");
    if (MessageBox::information(
            this, tr("确认"), device + tr("确定要格式化吗？\n这会导致所有文件丢失，不可恢复。"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    m_ui->labelStatus->setText(tr("正在格式化。"));
    m_ui->formatButton->setEnabled(false);
    m_ui->doneButton->setEnabled(false);

    // Any earlier finder is retired first, so only the new one passes the sender() checks.
    stopFinder();
    m_finder = new CBorcastFindIp(this);
    BroadCastFindDevRetDef::registerMetaType();
    connect(m_finder, &CBorcastFindIp::SendedDone, this, &CdlgFormat::UdpDone);
    connect(m_finder, &CBorcastFindIp::Sended, this, &CdlgFormat::UdpSended);
    if (m_isStatic)
        m_finder->configure(m_devIp, kFindIntervalMs, false);
    else
        m_finder->configure(m_devUcode, kFindIntervalMs, true);
    m_searching = true;
    m_finder->startFind();
}

void CdlgFormat::UdpSended(int elapsed)
{
    // Each send reports the time elapsed; once that passes kSearchLimitMs with no result, the
    // attempt ends as not found.
    if (!m_searching || sender() != m_finder || elapsed <= kSearchLimitMs)
        return;
    finishAttempt(tr("没有找到设备。请检查并重试。"));
    stopFinder();
}

void CdlgFormat::UdpDone(const BroadCastFindDevRetDef &result)
{
    // A result that arrives after the time limit (or from an earlier finder) is stale.
    if (!m_searching || sender() != m_finder)
        return;
    m_searching = false;
    if (!result.found) {
        finishAttempt(tr("没有找到设备。"));
        return;
    }
    // A static device found at another address is refused rather than formatted.
    if (m_isStatic && result.ip != m_devIp) {
        finishAttempt(tr("IP地址发生了变化，与组网时不同。"));
        return;
    }
    // Formatting another device's card is past undoing.
    const AnsweringDevice::Verdict verdict =
        AnsweringDevice::judge(result.ip, result, {m_deviceCode, {}});
    if (!verdict.isOk()) {
        finishAttempt(verdict.text);
        return;
    }
    m_ui->labelStatus->setText(tr("正在格式化，可能需要10秒左右，稍等。"));
    // The records name m_deviceCode when it is set, else the U-code the search used.
    const QString code = m_deviceCode.isEmpty() ? m_devUcode : m_deviceCode;
    // The work lambda captures the address and code by value, so the run on the queue's thread
    // never touches the dialog; only the result lambda does.
    m_queue->post([ip = result.ip, code] { return CardFormat(ip, code).run(); },
                  [this](const Result &code) { finishAttempt(formatOutcome(code)); });
}

QString CdlgFormat::formatOutcome(const Result &code)
{
    if (code.isOk())
        return tr("格式化完成。");
    // Both network failures get one short message; any other result uses ResultCode's own words.
    if (code == ResultCode::NotSent || code == ResultCode::NoReply)
        return tr("网络通信错误。");
    return ResultCode::text(code);
}

void CdlgFormat::on_doneButton_clicked()
{
    stopFinder();
    accept();
}

void CdlgFormat::reject()
{
    stopFinder();
    QDialog::reject();
}

void CdlgFormat::closeEvent(QCloseEvent *event)
{
    stopFinder();
    qDebug() << "exit";
    event->accept();
}
