#pragma once

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CatalogueStore.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

class CBrowserSession;
class CDlgConnectDev;
class CFileShow;
class CatalogueWriter;
struct BroadCastFindDevRetDef;
struct UdiskDevDef;

// How a browser page finds its device: the connection strip's check, run again whenever the
// session lost the device, and the strip's choices after a mismatch (the catalogue takes the
// new address, the other device is added, or it is viewed read-only), each confirmed by the
// user and written on the catalogue writer's worker. The address found reaches the page's
// RecvFindIpRet(), which hands it to the session.
class PageConnection : public QObject
{
    Q_DECLARE_TR_FUNCTIONS(CFileShow)
public:
    PageConnection(CFileShow &page, CDlgConnectDev *strip, CBrowserSession *session);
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

private:
    void readdress(const BroadCastFindDevRetDef &found);
    void addOther(const BroadCastFindDevRetDef &other);
    void browseOther(const BroadCastFindDevRetDef &other);
    void onCatalogueChanged(CUdiskMgr::Change change, const CatalogueStore::NewDevice &device);

    CFileShow &m_page;
    CDlgConnectDev *m_strip;
    CBrowserSession *m_session;
    CatalogueWriter *m_writer;
    QString m_otherCode;
};
