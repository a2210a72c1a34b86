#pragma once

#include "catalogue/CUdiskMgr.h"

#include <QObject>

// Changes catalogue entries on the catalogue's database worker, so that a window never waits on the
// settings file or the plant database. Changes run one at a time in the order asked; each
// is answered by changed() on the owner's thread. Nothing is answered after destruction.
class CatalogueWriter : public QObject
{
    Q_OBJECT
public:
    explicit CatalogueWriter(QObject *parent = nullptr);
    ~CatalogueWriter() override;

    // CUdiskMgr::updateDevice and addOwnEntry, on the worker.
    void update(const QString &uid, const CatalogueStore::NewDevice &device);
    void addOwnEntry(const CatalogueStore::NewDevice &device);
    bool isBusy() const;

signals:
    void changed(CUdiskMgr::Change change, const CatalogueStore::NewDevice &device);

private:
    template<typename Work> void post(const CatalogueStore::NewDevice &device, Work work);

    int m_pending = 0; // changes asked whose answers have not come
};
