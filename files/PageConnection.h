#pragma once

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CatalogueStore.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <functional>

class CBrowserSession;
class CDlgConnectDev;
class PageHost;
class PageInfoLine;
class CatalogueWriter;
struct BroadCastFindDevRetDef;
struct UdiskDevDef;

// How a browser page finds its device: the connection strip's check, run again whenever the
// session lost the device, and the strip's choices after a mismatch (the catalogue takes the
// new address, the other device is added, or it is viewed read-only), each confirmed by the
// user and written on the catalogue writer's worker. The address found reaches the page's
// strip's SendRet(), which the page hands to the session.
class PageConnection : public QObject
{
    Q_DECLARE_TR_FUNCTIONS(CFileShow)
public:
    PageConnection(PageHost &host, PageInfoLine &infoLine, CDlgConnectDev *strip,
                   CBrowserSession *session);
    ~PageConnection() override;

    // Starts the first check for the page's device.
    void start(const UdiskDevDef &device);
    void checkAgain();
    // Checks again when the session no longer counts as connected.
    void checkIfLost();
    // What the strip says while the device is connected: the folder shown.
    void showFolder(const QString &path);
    // The U-code of the device viewed read-only instead of the page's own.
    QString otherDeviceCode() const { return m_otherCode; }
    // While it says yes, the strip's choice to view another device is ignored.
    void setBatchRunning(std::function<bool()> running) { m_batchRunning = std::move(running); }

private:
    void readdress(const BroadCastFindDevRetDef &found);
    void addOther(const BroadCastFindDevRetDef &other);
    void browseOther(const BroadCastFindDevRetDef &other);
    void onCatalogueChanged(CUdiskMgr::Change change, const CatalogueStore::NewDevice &device);

    PageHost &m_host;
    PageInfoLine &m_infoLine;
    std::function<bool()> m_batchRunning;
    CDlgConnectDev *m_strip;
    CBrowserSession *m_session;
    CatalogueWriter *m_writer;
    QString m_otherCode;
};
