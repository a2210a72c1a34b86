/*
 * Chooses the catalogue store: this PC's settings files when no plant database URI is configured,
 * otherwise the plant database at that URI.
 */
#include "catalogue/CatalogueStore.h"

#include "catalogue/IniCatalogueStore.h"
#include "catalogue/PlantCatalogueStore.h"
#include "store/PlantDatabase.h"

std::unique_ptr<CatalogueStore> CatalogueStore::open()
{
    const QString uri = database();
    if (uri.isEmpty())
        return std::make_unique<IniCatalogueStore>();
    return std::make_unique<PlantCatalogueStore>(uri);
}

QString CatalogueStore::database()
{
    return PlantDatabase::configuredUri();
}
