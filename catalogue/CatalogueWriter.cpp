#include "catalogue/CatalogueWriter.h"

#include "platform/ExchangeQueue.h"

CatalogueWriter::CatalogueWriter(QObject *parent)
    : QObject(parent), m_queue(new ExchangeQueue(this))
{
    // Its answers may be queued to, and watched by, other objects.
    qRegisterMetaType<CUdiskMgr::Change>("CUdiskMgr::Change");
    qRegisterMetaType<CatalogueStore::NewDevice>("CatalogueStore::NewDevice");
}

CatalogueWriter::~CatalogueWriter() = default;

bool CatalogueWriter::isBusy() const
{
    return m_queue->isBusy();
}

template<typename Work>
void CatalogueWriter::post(const CatalogueStore::NewDevice &device, Work work)
{
    // The store is opened on the worker: a plant database connection belongs to its thread.
    m_queue->post([device, work] { return work(CUdiskMgr(), device); },
                  [this, device](CUdiskMgr::Change change) { emit changed(change, device); });
}

void CatalogueWriter::update(const QString &uid, const CatalogueStore::NewDevice &device)
{
    post(device, [uid](CUdiskMgr &&catalogue, const CatalogueStore::NewDevice &entry) {
        return catalogue.updateDevice(uid, entry);
    });
}

void CatalogueWriter::addOwnEntry(const CatalogueStore::NewDevice &device)
{
    post(device, [](CUdiskMgr &&catalogue, const CatalogueStore::NewDevice &entry) {
        return catalogue.addOwnEntry(entry);
    });
}
