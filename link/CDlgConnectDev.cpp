#include "link/CDlgConnectDev.h"

#include "link/AnsweringDevice.h"
#include "link/CBorcastFindIp.h"
#include "ui_CDlgConnectDev.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

constexpr int kSliceMs = 50;
// The bar is scaled to ten seconds whatever the limit.
constexpr int kBarFullMs = 10000;
constexpr int kBarHiddenUpToMs = 500;

} // namespace

CDlgConnectDev::CDlgConnectDev(QWidget *parent)
    : QWidget(parent), ui(new Ui::CDlgConnectDev), m_find(new CBorcastFindIp(this))
{
    ui->setupUi(this);
    ui->pushButton->hide();
    connect(m_find, &CBorcastFindIp::Sended, this, &CDlgConnectDev::UdpSended);
    connect(m_find, &CBorcastFindIp::SendedDone, this, &CDlgConnectDev::UdpDone);
    BroadCastFindDevRetDef::registerMetaType();
}

CDlgConnectDev::~CDlgConnectDev()
{
    m_find->stopFind();
    m_find->disconnect();
    delete m_find;
    m_find = nullptr;
}

void CDlgConnectDev::setDevice(int timeLimitMs, const QString &udiskUid, const QString &ip,
                               bool isStatic)
{
    if (m_configured)
        return;
    m_timeLimit = timeLimitMs;
    m_udiskUid = udiskUid;
    m_ip = ip;
    m_isStatic = isStatic;
    m_find->configure(isStatic ? ip : udiskUid, kSliceMs, !isStatic);
    m_configured = true;
}

void CDlgConnectDev::setExpectedType(const QString &typeCode)
{
    m_typeCode = typeCode;
}

void CDlgConnectDev::stopSearch()
{
    m_find->stopFind();
    // Reports the search queued before it ended belong to the check that is over.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    m_searching = false;
}

void CDlgConnectDev::startCheck()
{
    if (!m_configured)
        return;
    stopSearch();
    m_progress = 0;
    ui->pushButton->hide();
    repaint();
    showText(tr("正在查找..."));
    m_searching = true;
    m_find->startFind();
}

void CDlgConnectDev::showText(const QString &text)
{
    ui->lineEdit->setText(text);
}

void CDlgConnectDev::on_pushButton_clicked()
{
    m_retried = true;
    startCheck();
}

void CDlgConnectDev::fail(const QString &text)
{
    m_searching = false;
    ui->pushButton->show();
    showText(text);
}

void CDlgConnectDev::UdpSended(int)
{
    if (!m_searching)
        return;
    // Counted per report, so a slow pass does not eat the budget faster.
    m_progress += kSliceMs;
    if (m_progress >= m_timeLimit) {
        fail(tr("没找到设备.请检查设备信号。"));
        stopSearch();
    }
    update();
}

void CDlgConnectDev::UdpDone(const BroadCastFindDevRetDef &result)
{
    if (!m_searching)
        return;
    m_searching = false;
    if (!result.found) {
        fail(tr("错误，原因为：") + result.errorText);
        return;
    }
    if (m_isStatic && result.ip != m_ip) {
        fail(tr("IP地址发生了变化，与组网时不同。"));
        return;
    }
    const AnsweringDevice::Verdict verdict =
        AnsweringDevice::judge(result.ip, result, {m_udiskUid, m_typeCode});
    if (!verdict.isOk()) {
        fail(verdict.text);
        emit WrongDevice(result);
        return;
    }
    showText(QString());
    emit SendRet(0, result.ip);
    m_progress = 0;
    update();
}

void CDlgConnectDev::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 200, 0));
    if (m_progress > kBarHiddenUpToMs || m_retried) {
        const int barWidth = int(qint64(width()) * m_progress / kBarFullMs);
        painter.fillRect(0, 0, barWidth, height(), QColor(255, 155, 0));
    }
}
