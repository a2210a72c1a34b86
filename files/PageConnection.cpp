#include "files/PageConnection.h"

#include "catalogue/CUdiskType.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/DeviceIdentity.h"
#include "files/CBrowserSession.h"
#include "files/CFileShow.h"
#include "files/PageInfoLine.h"
#include "files/PageTransferPanel.h"
#include "link/CDlgConnectDev.h"
#include "platform/MessageBox.h"
#include "platform/TerminalText.h"

namespace {

constexpr int kSearchLimitMs = 10000;

} // namespace

PageConnection::PageConnection(CFileShow &page, CDlgConnectDev *strip, CBrowserSession *session)
    : QObject(&page), m_page(page), m_strip(strip), m_session(session),
      m_writer(new CatalogueWriter(this))
{
    connect(strip, &CDlgConnectDev::SendRet, &page, &CFileShow::RecvFindIpRet);
    connect(strip, &CDlgConnectDev::readdressChosen, this, &PageConnection::readdress);
    connect(strip, &CDlgConnectDev::addOtherChosen, this, &PageConnection::addOther);
    connect(strip, &CDlgConnectDev::browseOtherChosen, this, &PageConnection::browseOther);
    connect(m_writer, &CatalogueWriter::changed, this, &PageConnection::onCatalogueChanged);
}

PageConnection::~PageConnection()
{
    // The strip stops its search when it goes; nothing it sends on the way out may reach the
    // half-destroyed page.
    m_writer->disconnect(this);
    m_strip->disconnect(&m_page);
    m_strip->disconnect(this);
    delete m_strip;
}

void PageConnection::start(const UdiskDevDef &device)
{
    const QString ip = device.isStatic ? device.ip : tr("自动分配的话，ip此处不需要提供");
    m_strip->setDevice(kSearchLimitMs, device.udiskUid, ip, device.isStatic);
    m_strip->setExpectedType(CUdiskType(device.devKind).code());
    m_strip->startCheck();
}

void PageConnection::checkAgain()
{
    m_strip->startCheck();
}

void PageConnection::checkIfLost()
{
    if (!m_session->isConnected())
        m_strip->startCheck();
}

void PageConnection::showFolder(const QString &path)
{
    m_strip->showText(m_session->isReadOnly()
                          ? tr("只读查看 %1：%2").arg(TerminalText::shown(m_otherCode), path)
                          : path);
}

void PageConnection::readdress(const BroadCastFindDevRetDef &found)
{
    const UdiskDevDef &device = m_page.device();
    if (MessageBox::question(&m_page, tr("更新设备列表"),
                             tr("将设备列表中 %1 的地址从 %2 改为 %3？")
                                 .arg(DeviceIdentity::shortName(device), device.ip, found.ip)) !=
        QMessageBox::Yes)
        return;
    m_writer->update(device.uid, {found.ip, device.udiskUid, found.devType, true});
}

void PageConnection::addOther(const BroadCastFindDevRetDef &other)
{
    if (MessageBox::question(&m_page, tr("更新设备列表"),
                             tr("将位于 %1 的设备 %2 作为一台新设备加入设备列表？")
                                 .arg(other.ip, TerminalText::shown(other.code))) !=
        QMessageBox::Yes)
        return;
    m_writer->addOwnEntry({other.ip, other.code, other.devType, m_page.device().isStatic});
}

void PageConnection::browseOther(const BroadCastFindDevRetDef &other)
{
    if (m_page.isBusy())
        return;
    m_otherCode = other.code;
    m_session->viewReadOnly(other.ip);
    m_session->goHome();
}

void PageConnection::onCatalogueChanged(CUdiskMgr::Change change,
                                        const CatalogueStore::NewDevice &device)
{
    PageInfoLine &info = *m_page.m_infoLine;
    if (change != CUdiskMgr::Change::Done) {
        info.say(CUdiskMgr::changeText(change, device.udiskUid), PageInfoLine::Tone::Error);
        return;
    }
    emit m_page.treeReloadRequested();
    if (device.udiskUid.compare(m_page.device().udiskUid, Qt::CaseInsensitive) != 0) {
        info.say(tr("已将 %1 加入设备列表。").arg(device.udiskUid), PageInfoLine::Tone::Done);
        return;
    }
    m_page.m_dev.ip = device.ip;
    // Kept across the listing that follows the check.
    m_page.m_pendingInfo = tr("设备列表已更新：%1 的地址现在是 %2。")
                               .arg(DeviceIdentity::shortName(m_page.device()), device.ip);
    info.say(m_page.m_pendingInfo, PageInfoLine::Tone::Done);
    m_strip->setAddress(device.ip);
    m_strip->startCheck();
}
