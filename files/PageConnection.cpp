/*
 * Drives one page's connection strip. start() hands it the device's U-code, address and expected
 * kind, and checks run again on request or whenever the session no longer counts as connected. The
 * strip's three choices after a mismatch each ask the user, then either write the catalogue
 * through the CatalogueWriter or switch the session to a read-only view of the other device. The
 * writer's answer returns to onCatalogueChanged, which reports it and, for the page's own device,
 * checks again at the new address.
 */
#include "files/PageConnection.h"

#include "catalogue/CUdiskType.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/DeviceIdentity.h"
#include "files/CBrowserSession.h"
#include "files/PageHost.h"
#include "files/PageInfoLine.h"
#include "link/CDlgConnectDev.h"
#include "platform/MessageBox.h"
#include "platform/TerminalText.h"

namespace {

// The search time handed to the strip, in milliseconds: ten seconds.
constexpr int kSearchLimitMs = 10000;

} // namespace

// The writer is a child of this object; the strip is held by pointer and deleted only in the
// destructor.
PageConnection::PageConnection(PageHost &host, PageInfoLine &infoLine, CDlgConnectDev *strip,
                               CBrowserSession *session)
    : QObject(host.pageWidget()), m_host(host), m_infoLine(infoLine), m_strip(strip),
      m_session(session), m_writer(new CatalogueWriter(this))
{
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
    m_strip->disconnect(parent());
    m_strip->disconnect(this);
    // This object owns the strip, and deletes it only after every connection from it has been cut.
    delete m_strip;
}

void PageConnection::start(const UdiskDevDef &device)
{
    // A device without a static address has no address to check, so the strip's address field gets
    // an explanatory text instead.
    const QString ip = device.isStatic ? device.ip : tr("自动分配的话，ip此处不需要提供");
    m_strip->setDevice(kSearchLimitMs, device.udiskUid, ip, device.isStatic);
    // The strip compares what it finds against the code for the page device's kind.
    m_strip->setExpectedType(CUdiskType(device.devKind).code());
    m_strip->startCheck();
}

void PageConnection::checkAgain()
{
    m_strip->startCheck();
}

void PageConnection::checkIfLost()
{
    // While the session still counts as connected, nothing starts, so repeated calls cost nothing.
    if (!m_session->isConnected())
        m_strip->startCheck();
}

void PageConnection::showFolder(const QString &path)
{
    // In a read-only view the strip names the other device's code, recorded by browseOther, in
    // front of the path.
    m_strip->showText(m_session->isReadOnly()
                          ? tr("只读查看 %1：%2").arg(TerminalText::shown(m_otherCode), path)
                          : path);
}

void PageConnection::readdress(const BroadCastFindDevRetDef &found)
{
    const UdiskDevDef &device = m_host.device();
    if (MessageBox::question(m_host.pageWidget(), tr("更新设备列表"),
                             tr("将设备列表中 %1 的地址从 %2 改为 %3？")
                                 .arg(DeviceIdentity::shortName(device), device.ip, found.ip)) !=
        QMessageBox::Yes)
        return;
    // Declining leaves the catalogue alone. Accepting keeps the entry's uid and U-code and takes
    // the address and type that were found.
    m_writer->update(device.uid, {found.ip, device.udiskUid, found.devType, true});
}

void PageConnection::addOther(const BroadCastFindDevRetDef &other)
{
    if (MessageBox::question(m_host.pageWidget(), tr("更新设备列表"),
                             tr("将位于 %1 的设备 %2 作为一台新设备加入设备列表？")
                                 .arg(other.ip, TerminalText::shown(other.code))) !=
        QMessageBox::Yes)
        return;
    // The new entry takes its address, code and type from the device found, and its static flag
    // from the page's own device.
    m_writer->addOwnEntry({other.ip, other.code, other.devType, m_host.device().isStatic});
}

void PageConnection::browseOther(const BroadCastFindDevRetDef &other)
{
    // An unset callback counts as no batch running.
    if (m_batchRunning && m_batchRunning())
        return;
    // The code is stored before the switch, so showFolder and library adds already name the other
    // device.
    m_otherCode = other.code;
    m_session->viewReadOnly(other.ip);
    m_session->goHome();
}

void PageConnection::onCatalogueChanged(CUdiskMgr::Change change,
                                        const CatalogueStore::NewDevice &device)
{
    PageInfoLine &info = m_infoLine;
    // A failed write is only reported; the page and the strip keep their current address.
    if (change != CUdiskMgr::Change::Done) {
        info.say(CUdiskMgr::changeText(change, device.udiskUid), PageInfoLine::Tone::Error);
        return;
    }
    m_host.catalogueChanged();
    // The U-codes are compared case-insensitively. A mismatch means another device was added, so
    // the page's own address stays.
    if (device.udiskUid.compare(m_host.device().udiskUid, Qt::CaseInsensitive) != 0) {
        info.say(tr("已将 %1 加入设备列表。").arg(device.udiskUid), PageInfoLine::Tone::Done);
        return;
    }
    // The page's own entry changed address: the page, the strip and a fresh check all take the new
    // one.
    m_host.setDeviceAddress(device.ip);
    const QString text = tr("设备列表已更新：%1 的地址现在是 %2。")
                             .arg(DeviceIdentity::shortName(m_host.device()), device.ip);
    // Kept across the listing that follows the check.
    m_host.keepAcrossListing(text);
    info.say(text, PageInfoLine::Tone::Done);
    m_strip->setAddress(device.ip);
    m_strip->startCheck();
}
