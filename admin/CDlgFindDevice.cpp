/*
 * Runs one search with a CBorcastFindIp and turns its signals into the dialog's outcome: a found,
 * matching device accepts with its address, while a timeout, no find, a changed fixed address or a
 * wrong device rejects with errorText set. Every way out goes through stopFinder, and the handlers
 * ignore signals whose sender is not the current finder.
 */
#include "admin/CDlgFindDevice.h"

#include "catalogue/CUdiskType.h"
#include "link/CBorcastFindIp.h"
#include "platform/MessageBox.h"
#include "ui_CDlgFindDevice.h"

#include <QCloseEvent>

namespace {
constexpr int kFindIntervalMs = 50;
}

bool CDlgFindDevice::locate(QWidget *parent, const UdiskDevDef &record, QString *ip)
{
    CDlgFindDevice dialog(parent);
    dialog.start(record);
    if (dialog.exec() == QDialog::Accepted) {
        *ip = dialog.foundIp();
        return true;
    }
    if (!dialog.errorText().isEmpty())
        MessageBox::information(parent, tr("错误"), dialog.errorText());
    return false;
}

CDlgFindDevice::CDlgFindDevice(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgFindDevice>())
{
    m_ui->setupUi(this);
}

CDlgFindDevice::~CDlgFindDevice()
{
    stopFinder();
}

void CDlgFindDevice::start(const UdiskDevDef &record)
{
    // Restarting drops any earlier finder first and clears the outcome of a previous search.
    stopFinder();
    m_foundIp.clear();
    m_errorText.clear();
    m_isStatic = record.isStatic;
    m_devIp = record.ip;
    m_expected = {record.udiskUid, CUdiskType(record.devKind).code()};
    // Registered before connecting the signal that carries this type.
    BroadCastFindDevRetDef::registerMetaType();
    m_finder = new CBorcastFindIp(this);
    connect(m_finder, &CBorcastFindIp::Sended, this, &CDlgFindDevice::RecvSended);
    connect(m_finder, &CBorcastFindIp::SendedDone, this, &CDlgFindDevice::RecvFindIpRet);
    if (record.isStatic)
        m_finder->configure(record.ip, kFindIntervalMs, false);
    else
        m_finder->configure(record.udiskUid, kFindIntervalMs, true);
    m_finder->startFind();
}

void CDlgFindDevice::stopFinder()
{
    if (!m_finder)
        return;
    CBorcastFindIp::retire(m_finder);
    m_finder = nullptr;
}

void CDlgFindDevice::fail(const QString &text)
{
    stopFinder();
    m_errorText = text;
    QDialog::reject();
}

void CDlgFindDevice::RecvSended(int elapsed)
{
    // Each Sended report gives the elapsed time; once it passes kSearchLimitMs (4999 ms), that is
    // from 5000 ms on, the search fails.
    if (sender() != m_finder || elapsed <= kSearchLimitMs)
        return;
    fail(tr("没有找到设备。请检查并重试。"));
}

void CDlgFindDevice::RecvFindIpRet(const BroadCastFindDevRetDef &result)
{
    if (sender() != m_finder)
        return;
    if (!result.found) {
        QString text = tr("没有找到设备。请检查并重试。");
        if (!result.errorText.isEmpty())
            text += QLatin1Char('\n') + result.errorText;
        fail(text);
        return;
    }
    // A fixed-IP device must answer at its catalogued address; any other address fails before the
    // U-code is even judged.
    if (m_isStatic && result.ip != m_devIp) {
        fail(tr("IP地址发生了变化，与组网时不同。"));
        return;
    }
    const AnsweringDevice::Verdict verdict = AnsweringDevice::judge(result.ip, result, m_expected);
    if (!verdict.isOk()) {
        fail(verdict.text);
        return;
    }
    // Stopped before accept so the finder sends nothing more to a dialog that is closing.
    stopFinder();
    m_foundIp = result.ip;
    accept();
}

void CDlgFindDevice::on_pushButtonCancel_clicked()
{
    reject();
}

void CDlgFindDevice::reject()
{
    stopFinder();
    m_errorText.clear();
    QDialog::reject();
}

void CDlgFindDevice::closeEvent(QCloseEvent *event)
{
    stopFinder();
    event->accept();
}
