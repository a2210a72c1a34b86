/*
 * Runs the strip's device check. m_find searches by U-code broadcast, or connects to a fixed
 * address. Each report it sends adds to a counted progress budget, and its result is judged
 * against the catalogue. When another device answers, buttons are offered, and m_codeFind can look
 * for the catalogued code elsewhere. Each stop replaces both finders with fresh ones and drops the
 * reports already queued, so an ended search never reaches the slots. setDevice must come before
 * startCheck, and m_searching gates the reports from m_find.
 */
#include "link/CDlgConnectDev.h"

#include "link/AnsweringDevice.h"
#include "link/CBorcastFindIp.h"
#include "platform/TerminalText.h"
#include "ui_CDlgConnectDev.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>

namespace {

// Both the interval given to each finder and the time each report counts for. With a 3000 ms
// limit, the 60th report fails the check.
constexpr int kSliceMs = 50;
// The bar is scaled to ten seconds whatever the limit.
constexpr int kBarFullMs = 10000;
// The bar stays hidden until more than 500 ms has been counted, unless a retry has happened.
constexpr int kBarHiddenUpToMs = 500;

// A device's text on a button: visible, and never a mnemonic.
QString onButton(const QString &text)
{
    return TerminalText::shown(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Whether a code could name a catalogue entry: letters and digits only.
bool isPlainCode(const QString &code)
{
    for (const QChar c : code) {
        // Letters beyond ASCII are refused too: "A1" passes, but "A-1" and "" do not.
        if (c.unicode() > 0x7f || !c.isLetterOrNumber())
            return false;
    }
    return !code.isEmpty();
}

} // namespace

CDlgConnectDev::CDlgConnectDev(QWidget *parent) : QWidget(parent), ui(new Ui::CDlgConnectDev)
{
    ui->setupUi(this);
    ui->retryButton->hide();
    hideOffers();
    // m_configured is still false here, so the new finders stay unconfigured until setDevice.
    renewFinders();
    connect(ui->pushButtonFindDevice, &QPushButton::clicked, this,
            &CDlgConnectDev::searchCatalogued);
    connect(ui->pushButtonReaddress, &QPushButton::clicked, this,
            [this] { emit readdressChosen(m_found); });
    connect(ui->pushButtonAddOther, &QPushButton::clicked, this,
            [this] { emit addOtherChosen(m_other); });
    connect(ui->pushButtonBrowseOther, &QPushButton::clicked, this,
            [this] { emit browseOtherChosen(m_other); });
    // The record type travels in queued signals from the finders' own threads, so it must be
    // registered first.
    BroadCastFindDevRetDef::registerMetaType();
}

CDlgConnectDev::~CDlgConnectDev()
{
    retireFinders();
}

void CDlgConnectDev::retireFinders()
{
    // Both pointers are cleared afterwards, so a later call never retires the same finder twice.
    for (CBorcastFindIp *find : {m_find, m_codeFind}) {
        if (find)
            CBorcastFindIp::retire(find);
    }
    m_find = nullptr;
    m_codeFind = nullptr;
}

void CDlgConnectDev::renewFinders()
{
    retireFinders();
    m_find = new CBorcastFindIp(this);
    m_codeFind = new CBorcastFindIp(this);
    connect(m_find, &CBorcastFindIp::Sended, this, &CDlgConnectDev::UdpSended);
    connect(m_find, &CBorcastFindIp::SendedDone, this, &CDlgConnectDev::UdpDone);
    connect(m_codeFind, &CBorcastFindIp::Sended, this, &CDlgConnectDev::codeSearchReport);
    connect(m_codeFind, &CBorcastFindIp::SendedDone, this, &CDlgConnectDev::codeSearchDone);
    // A fresh m_find needs the target again. m_codeFind is left bare because searchCatalogued
    // configures it before each start.
    if (m_configured)
        m_find->configure(m_isStatic ? m_ip : m_udiskUid, kSliceMs, !m_isStatic);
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

void CDlgConnectDev::setAddress(const QString &ip)
{
    if (!m_configured || !m_isStatic)
        return;
    // The renewed finder gets the old address from renewFinders, and the configure below replaces
    // it.
    stopSearch();
    m_ip = ip;
    m_find->configure(ip, kSliceMs, false);
}

void CDlgConnectDev::setExpectedType(const QString &typeCode)
{
    m_typeCode = typeCode;
}

void CDlgConnectDev::stopSearch()
{
    // The next search never waits for this one to end.
    renewFinders();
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
    ui->retryButton->hide();
    hideOffers();
    repaint();
    showText(tr("正在查找..."));
    // Set only after stopSearch has cleared it and dropped the old reports, so only this search's
    // reports count.
    m_searching = true;
    m_find->startFind();
}

void CDlgConnectDev::showText(const QString &text)
{
    ui->statusEdit->setText(text);
    // Whole, where the strip is too narrow for it.
    ui->statusEdit->setToolTip(text);
}

void CDlgConnectDev::on_retryButton_clicked()
{
    m_retried = true;
    startCheck();
}

void CDlgConnectDev::fail(const QString &text)
{
    m_searching = false;
    ui->retryButton->show();
    showText(text);
    // Its start says what went wrong, also when the offers beside it leave little room.
    ui->statusEdit->setCursorPosition(0);
}

void CDlgConnectDev::UdpSended(int)
{
    if (!m_searching)
        return;
    // Counted per report, so a slow pass does not eat the budget faster.
    m_progress += kSliceMs;
    if (m_progress >= m_timeLimit) {
        fail(tr("没找到设备.请检查设备信号。"));
        // fail has already cleared m_searching. This call also ends the finder, so its later
        // reports never arrive.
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
    // For a fixed address, a device found at any other address fails here, before it is judged.
    if (m_isStatic && result.ip != m_ip) {
        fail(tr("IP地址发生了变化，与组网时不同。"));
        return;
    }
    const AnsweringDevice::Verdict verdict =
        AnsweringDevice::judge(result.ip, result, {m_udiskUid, m_typeCode});
    if (!verdict.isOk()) {
        fail(verdict.text);
        // The buttons are shown before WrongDevice is emitted, so a slot that reacts sees them in
        // place.
        offerChoices(result);
        emit WrongDevice(result);
        return;
    }
    showText(QString());
    emit SendRet(0, result.ip);
    // A check that succeeds empties the bar for the next one.
    m_progress = 0;
    update();
}

void CDlgConnectDev::hideOffers()
{
    for (QPushButton *offer : {ui->pushButtonFindDevice, ui->pushButtonReaddress,
                               ui->pushButtonAddOther, ui->pushButtonBrowseOther})
        offer->hide();
}

void CDlgConnectDev::offerChoices(const BroadCastFindDevRetDef &other)
{
    m_other = other;
    // Case is ignored, so "u12" against "U12" is the same device. In that case only browsing is
    // offered.
    const bool anotherDevice = other.code.compare(m_udiskUid, Qt::CaseInsensitive) != 0;
    ui->pushButtonFindDevice->setText(tr("查找 %1").arg(m_udiskUid));
    ui->pushButtonFindDevice->setVisible(m_isStatic && anotherDevice);
    ui->pushButtonAddOther->setText(tr("将 %1 加入设备列表").arg(onButton(other.code)));
    ui->pushButtonAddOther->setVisible(anotherDevice && isPlainCode(other.code));
    ui->pushButtonBrowseOther->setText(tr("只读查看 %1 的文件").arg(onButton(other.code)));
    ui->pushButtonBrowseOther->show();
}

void CDlgConnectDev::searchCatalogued()
{
    // Also retires any earlier code search. With m_searching cleared, reports from m_find are
    // ignored until the next check.
    stopSearch();
    ui->pushButtonFindDevice->hide();
    ui->pushButtonReaddress->hide();
    m_codeProgress = 0;
    showText(tr("正在查找 %1...").arg(m_udiskUid));
    m_codeFind->configure(m_udiskUid, kSliceMs, true);
    m_codeFind->startFind();
}

void CDlgConnectDev::codeSearchReport(int)
{
    // Not gated by m_searching: after the budget is spent, renewFinders ends this search and the
    // removal drops its queued reports.
    m_codeProgress += kSliceMs;
    if (m_codeProgress < m_timeLimit)
        return;
    renewFinders();
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    showText(tr("没有找到 %1。").arg(m_udiskUid));
    ui->pushButtonFindDevice->show();
}

void CDlgConnectDev::codeSearchDone(const BroadCastFindDevRetDef &result)
{
    if (!result.found) {
        showText(tr("错误，原因为：") + result.errorText);
        ui->pushButtonFindDevice->show();
        return;
    }
    const AnsweringDevice::Verdict verdict =
        AnsweringDevice::judge(result.ip, result, {m_udiskUid, m_typeCode});
    if (!verdict.isOk()) {
        showText(verdict.text);
        return;
    }
    if (result.ip == m_ip) {
        // It answers at its address again: the check goes on as usual.
        startCheck();
        return;
    }
    m_found = result;
    showText(tr("%1 现在的地址是 %2。").arg(m_udiskUid, result.ip));
    ui->pushButtonReaddress->setText(tr("将设备列表中的地址改为 %1").arg(onButton(result.ip)));
    ui->pushButtonReaddress->show();
}

void CDlgConnectDev::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 200, 0));
    if (m_progress > kBarHiddenUpToMs || m_retried) {
        // qint64 keeps width times progress from overflowing. At width 400 and 5000 ms counted,
        // the bar is 200 wide.
        const int barWidth = int(qint64(width()) * m_progress / kBarFullMs);
        painter.fillRect(0, 0, barWidth, height(), QColor(255, 155, 0));
    }
}
