#include "store/PlantSchema.h"

#include "store/StoreTables.h"

namespace PlantSchema {

const StoreSchema &schema()
{
    using S = SchemaChange;
    using namespace StoreTables;
    // Each step as a build first released it; a released step is never changed, only new
    // ones added.
    static const StoreSchema steps(
        SqlDialect::PostgreSQL,
        {
            {
                // The catalogue: one row per device, and its shortcuts.
                S::addTable(devices()),
                S::addTable(shortcuts()),
                // The journal.
                S::addTable(plantRecords()),
                S::addIndex("records_time", plantRecords(), "time, id"),
                S::addIndex("records_device", plantRecords(), "lower(device_code), time, id"),
                S::addIndex("records_address", plantRecords(), "lower(device_address), time, id"),
                S::addIndex("records_code", plantRecords(), "device_code"),
                S::addIndex("records_action", plantRecords(), "action, time, id"),
                S::addIndex("records_result", plantRecords(), "(result_code <> 0), time, id"),
                S::addIndex("records_sha256", plantRecords(), "sha256"),
                S::addTable(meta()),
                // The sync state beside the journal, as in the local database.
                S::addTable(deviceContent()),
                S::addTable(deviceWrites()),
                S::addIndex("device_writes_path", deviceWrites(), "device_address, path_key"),
            },
            {
                // The server's identity: a database re-created empty gets another one.
                S::addTable(identity()),
                S::statement("INSERT INTO velkor_identity (id) VALUES "
                             "(md5(random()::text || clock_timestamp()::text))"),
                // The identities of the servers whose catalogue a PC restored here: the other
                // PCs that kept a copy of them take this one as theirs.
                S::addTable(replaces()),
                // A shortcut is there once, however many PCs copy it in at the same time.
                S::statement("DELETE FROM shortcuts a USING shortcuts b WHERE a.id > b.id AND "
                             "a.reg_group = b.reg_group AND a.path = b.path AND a.name = b.name"),
                S::addIndex("shortcuts_once", shortcuts(), "reg_group, path, name", true),
            },
            {
                // Each PC's host name beside its id, so that people read which PC wrote a record.
                S::addTable(hosts()),
                // What each sync mirror did and promised on each device.
                S::addTable(mirrorFolders()),
                S::addTable(mirrorKept()),
            },
            {
                // An upload that has not ended counts while its lease runs, renewed as it
                // sends; rows of older versions have none.
                S::addColumn(deviceWrites(), "lease_until"),
            },
            {
                // Kept files whose replacement the user confirmed by name.
                S::addTable(mirrorConfirmed()),
            },
        });
    return steps;
}

} // namespace PlantSchema
