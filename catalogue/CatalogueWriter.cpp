#include "catalogue/CatalogueWriter.h"

#include "store/DatabaseWorker.h"

CatalogueWriter::CatalogueWriter(QObject *parent) : QObject(parent)
{
    // Its answers may be queued to, and watched by, other objects.
    qRegisterMetaType<CUdiskMgr::Change>("CUdiskMgr::Change");
    qRegisterMetaType<CatalogueStore::NewDevice>("CatalogueStore::NewDevice");
}

CatalogueWriter::~CatalogueWriter() = default;

bool CatalogueWriter::isBusy() const
{
    return m_pending > 0;
}

template<typename Work>
void CatalogueWriter::post(const CatalogueStore::NewDevice &device, Work work)
{
    // On the catalogue's own worker, after the reads and writes asked before it: the store
    // is opened there, as a plant database connection belongs to its thread.
    ++m_pending;
    DatabaseWorker::of(CatalogueStore::database())
        ->post(
            this, [device, work] { return work(CUdiskMgr(), device); },
            [this, device](CUdiskMgr::Change change) {
                --m_pending;
                emit changed(change, device);
            });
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
