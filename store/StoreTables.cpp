/*
 * Describes every table once, as a function-local static StoreTable that is built on the first
 * call and then returned by reference, so every caller shares one description. The thirteen
 * journal columns come only from recordBody. operator+ splices them between table-specific columns
 * to make records, plantSpool, plantRefused, overflowRecords and plantRecords, which keeps that
 * run of columns in the same order in all five. Tables keyed by several columns pass those columns
 * as the third constructor argument; the others rely on a PrimaryKey flag, a RowId column or no
 * key at all.
 */
#include "store/StoreTables.h"

namespace {

using C = StoreColumn;

// What a journal record holds, wherever it is stored.
QVector<StoreColumn> recordBody()
{
    // Order matters: recordColumns lists these names in this order, and each record table holds
    // them as one run. Each brace aggregate-initializes StoreColumn in member order (name, type,
    // flags, references), and a member left out keeps its default, so {"host_id", C::Text} has no
    // flags and no reference. Only time and action are NOT NULL. A column added here reaches all
    // five record tables and recordColumns at once.
    return {
        {"time", C::Big, C::NotNull},
        {"host_id", C::Text},
        {"device_code", C::Text},
        {"device_address", C::Text},
        {"action", C::Text, C::NotNull},
        {"device_path", C::Text},
        {"local_path", C::Text},
        {"size", C::Big},
        {"result_code", C::Integer},
        {"result_text", C::Text},
        {"duration_ms", C::Big},
        {"verified", C::Text},
        {"sha256", C::Text},
    };
}

// Takes first by value, so the caller's vector is untouched, and appends then's columns after it
// in order: {id} + the 13 body columns + {record_uid} gives 15 columns, with id first and
// record_uid last.
QVector<StoreColumn> operator+(QVector<StoreColumn> first, const QVector<StoreColumn> &then)
{
    first += then;
    return first;
}

} // namespace

namespace StoreTables {

// Built anew from recordBody on every call, so it cannot drift from the tables: 13 names, time
// first and sha256 last, without id, record_uid, uid or server.
QStringList recordColumns()
{
    QStringList names;
    for (const StoreColumn &column : recordBody())
        names.append(column.name);
    return names;
}

const StoreTable &records()
{
    // 15 columns: the row id, then the body, then record_uid last. No key list is passed, and
    // record_uid has no Unique flag here, unlike in plantRecords.
    static const StoreTable table("records", QVector<StoreColumn>{{"id", C::RowId}} + recordBody() +
                                                 QVector<StoreColumn>{{"record_uid", C::Text}});
    return table;
}

const StoreTable &meta()
{
    static const StoreTable table("meta", {{"key", C::Text, C::PrimaryKey}, {"value", C::Big}});
    return table;
}

const StoreTable &deviceContent()
{
    // device and path_key together form the key, so each device has at most one row per path key.
    static const StoreTable table("device_content",
                                  {{"device", C::Text, C::NotNull},
                                   {"path_key", C::Text, C::NotNull},
                                   {"device_path", C::Text},
                                   {"local_path", C::Text},
                                   {"size", C::Big},
                                   {"local_mtime", C::Big},
                                   {"sha256", C::Text},
                                   {"time", C::Big}},
                                  {"device", "path_key"});
    return table;
}

const StoreTable &deviceWrites()
{
    // Unlike deviceContent, these rows are numbered by id and not keyed by device and path, so one
    // path may have several rows; only device_address, path_key and started must be present.
    static const StoreTable table("device_writes", {{"id", C::RowId},
                                                    {"device_address", C::Text, C::NotNull},
                                                    {"path_key", C::Text, C::NotNull},
                                                    {"host_id", C::Text},
                                                    {"pid", C::Big},
                                                    {"started", C::Big, C::NotNull},
                                                    {"ended", C::Big},
                                                    {"lease_until", C::Big}});
    return table;
}

const StoreTable &plantSpool()
{
    // 16 columns: seq, uid, the body and server. Every one of them except seq also exists in
    // plant_refused, so a spooled row's valueColumns can be inserted there by name.
    static const StoreTable table(
        "plant_spool", QVector<StoreColumn>{{"seq", C::RowId}, {"uid", C::Text, C::NotNull}} +
                           recordBody() + QVector<StoreColumn>{{"server", C::Text}});
    return table;
}

const StoreTable &plantRefused()
{
    // 18 columns: the spool's 16, followed by reason and refused.
    static const StoreTable table(
        "plant_refused",
        QVector<StoreColumn>{{"seq", C::RowId}, {"uid", C::Text, C::NotNull}} + recordBody() +
            QVector<StoreColumn>{{"server", C::Text}, {"reason", C::Text}, {"refused", C::Big}});
    return table;
}

const StoreTable &mirrorFolders()
{
    // Keyed by device, host_id and folder together, so each PC's folder has one first_cycle and
    // last_cycle per device.
    static const StoreTable table("mirror_folders",
                                  {{"device", C::Text, C::NotNull},
                                   {"host_id", C::Text, C::NotNull},
                                   {"folder", C::Text, C::NotNull},
                                   {"first_cycle", C::Big},
                                   {"last_cycle", C::Big}},
                                  {"device", "host_id", "folder"});
    return table;
}

const StoreTable &mirrorKept()
{
    // Uses the same four-column key as mirror_confirmed, so a file is identified the same way in
    // both tables.
    static const StoreTable table("mirror_kept",
                                  {{"device", C::Text, C::NotNull},
                                   {"host_id", C::Text, C::NotNull},
                                   {"folder", C::Text, C::NotNull},
                                   {"path_key", C::Text, C::NotNull},
                                   {"device_path", C::Text},
                                   {"reason", C::Integer},
                                   {"time", C::Big}},
                                  {"device", "host_id", "folder", "path_key"});
    return table;
}

const StoreTable &mirrorConfirmed()
{
    static const StoreTable table("mirror_confirmed",
                                  {{"device", C::Text, C::NotNull},
                                   {"host_id", C::Text, C::NotNull},
                                   {"folder", C::Text, C::NotNull},
                                   {"path_key", C::Text, C::NotNull},
                                   {"device_path", C::Text},
                                   {"size", C::Big},
                                   {"mtime", C::Big},
                                   {"sha256", C::Text},
                                   {"time", C::Big}},
                                  {"device", "host_id", "folder", "path_key"});
    return table;
}

const StoreTable &hosts()
{
    static const StoreTable table(
        "hosts", {{"host_id", C::Text, C::PrimaryKey}, {"host_name", C::Text, C::NotNull}});
    return table;
}

const StoreTable &overflowRecords()
{
    // Also named records, but with 14 columns and no record_uid. The three tables named records
    // differ in columns and order, so an insert built from one may name columns another lacks.
    static const StoreTable table("records", QVector<StoreColumn>{{"id", C::RowId}} + recordBody());
    return table;
}

const StoreTable &devices()
{
    // reg_group is the device's key as the settings file names it; identity ("code:K7P",
    // "ip:10.0.0.5/K7P") makes two PCs that add the same device make one row.
    static const StoreTable table("devices", {{"reg_group", C::Text, C::PrimaryKey},
                                              {"identity", C::Text, C::NotNull | C::Unique},
                                              {"uid", C::Text, C::NotNull | C::Unique},
                                              {"udisk_uid", C::Text, C::NotNull},
                                              {"is_static", C::Integer, C::NotNull},
                                              {"ip", C::Text, C::NotNull},
                                              {"dev_type", C::Text, C::NotNull},
                                              {"name", C::Text, C::NotNull},
                                              {"ver", C::Integer, C::NotNull},
                                              {"addtime", C::Text, C::NotNull}});
    return table;
}

const StoreTable &shortcuts()
{
    // reg_group carries the references text, so a shortcut must name an existing devices row, and
    // deleting that row deletes its shortcuts through ON DELETE CASCADE.
    static const StoreTable table(
        "shortcuts", {{"id", C::Text, C::PrimaryKey},
                      {"reg_group", C::Text, C::NotNull, "devices(reg_group) ON DELETE CASCADE"},
                      {"path", C::Text, C::NotNull},
                      {"name", C::Text, C::NotNull}});
    return table;
}

const StoreTable &plantRecords()
{
    // Has 15 columns like records, but record_uid comes second and is Unique, so a second row with
    // the same uid is refused. Because the column order differs from records, rows move between
    // the two by column name, not by position.
    static const StoreTable table(
        "records",
        QVector<StoreColumn>{{"id", C::RowId}, {"record_uid", C::Text, C::Unique}} + recordBody());
    return table;
}

const StoreTable &identity()
{
    static const StoreTable table("velkor_identity", {{"id", C::Text, C::NotNull}});
    return table;
}

const StoreTable &replaces()
{
    static const StoreTable table("velkor_replaces", {{"id", C::Text, C::PrimaryKey}});
    return table;
}

const StoreTable &schemaVersion()
{
    static const StoreTable table("velkor_schema", {{"version", C::Integer, C::NotNull}});
    return table;
}

// Names compare by name_key (ProgramName::key); hashes are lower-case hex.
const StoreTable &programs()
{
    // The RowId id is what revisions and approvals reference through programs(id). name_key is
    // Unique, so two names with the same key cannot both be stored.
    static const StoreTable table("programs", {{"id", C::RowId},
                                               {"name", C::Text, C::NotNull},
                                               {"name_key", C::Text, C::NotNull | C::Unique},
                                               {"created", C::Big, C::NotNull}});
    return table;
}

const StoreTable &revisions()
{
    // Keyed by program_id and number, so a revision number is unique within a program but repeats
    // across programs.
    static const StoreTable table("revisions",
                                  {{"program_id", C::Big, C::NotNull, "programs(id)"},
                                   {"number", C::Integer, C::NotNull},
                                   {"sha256", C::Text, C::NotNull},
                                   {"size", C::Big, C::NotNull},
                                   {"time", C::Big, C::NotNull},
                                   {"host_id", C::Text},
                                   {"host_name", C::Text},
                                   {"user_name", C::Text},
                                   {"comment", C::Text},
                                   {"source", C::Text, C::NotNull},
                                   // A revision collected from a machine waits for review:
                                   // "pending", then "set_aside" or "approved"; empty otherwise.
                                   {"review", C::Text},
                                   {"device", C::Text}, // the U-code it was collected from
                                   {"reviewed_time", C::Big},
                                   {"reviewed_by", C::Text}},
                                  {"program_id", "number"});
    return table;
}

// The approval history; the latest entry of a program and a device holds.
const StoreTable &approvals()
{
    // Rows are numbered by id, with no key over program and device, so one pair may hold many
    // entries.
    static const StoreTable table("approvals", {{"id", C::RowId},
                                                {"program_id", C::Big, C::NotNull, "programs(id)"},
                                                {"device", C::Text, C::NotNull},
                                                {"action", C::Text, C::NotNull},
                                                {"revision", C::Integer},
                                                {"folder", C::Text},
                                                {"time", C::Big, C::NotNull},
                                                {"host_id", C::Text},
                                                {"host_name", C::Text},
                                                {"user_name", C::Text}});
    return table;
}

// Device copies read back once, trusted while their size and time stand.
const StoreTable &deviceCopies()
{
    // Every column but time is NOT NULL, and the key is device and path_key, so each file on a
    // device has one stored size, mtime and hash.
    static const StoreTable table("device_copies",
                                  {{"device", C::Text, C::NotNull},
                                   {"path_key", C::Text, C::NotNull},
                                   {"size", C::Big, C::NotNull},
                                   {"mtime", C::Big, C::NotNull},
                                   {"sha256", C::Text, C::NotNull},
                                   {"time", C::Big}},
                                  {"device", "path_key"});
    return table;
}

// Named groups of devices: an approval for "@" + a group's key covers every member, those
// added later too.
const StoreTable &deviceGroups()
{
    // The key is name_key and device, so a device joins a group once, and the group's shown name
    // is repeated on every member row.
    static const StoreTable table("device_groups",
                                  {{"name_key", C::Text, C::NotNull},
                                   {"name", C::Text, C::NotNull},
                                   {"device", C::Text, C::NotNull}},
                                  {"name_key", "device"});
    return table;
}

// Requests saved at a machine's control, a row each; the first service whose row goes in
// serves it, so a request is served once however many PCs watch the device.
const StoreTable &machineRequests()
{
    // The key spans device, path_key, sha256 and mtime, so a second insert of the same request
    // conflicts; the serving rule above rests on that conflict.
    static const StoreTable table("machine_requests",
                                  {{"device", C::Text, C::NotNull},
                                   {"path_key", C::Text, C::NotNull},
                                   {"sha256", C::Text, C::NotNull},
                                   {"mtime", C::Big, C::NotNull},
                                   {"program", C::Text},
                                   {"time", C::Big, C::NotNull},
                                   {"host_id", C::Text},
                                   {"host_name", C::Text},
                                   {"answer", C::Text}},
                                  {"device", "path_key", "sha256", "mtime"});
    return table;
}

// The library's bytes where every PC reads them (the plant database): a row per SHA-256 once
// every part is in, and its parts in order, a few MiB each.
const StoreTable &contents()
{
    // parts is the number of content_parts rows that belong to this hash.
    static const StoreTable table("contents", {{"sha256", C::Text, C::PrimaryKey},
                                               {"size", C::Big, C::NotNull},
                                               {"parts", C::Integer, C::NotNull}});
    return table;
}

const StoreTable &contentParts()
{
    // Keyed by sha256 and part, so each hash has one row per part number; bytes uses the Bytes
    // type, which is BLOB or BYTEA.
    static const StoreTable table("content_parts",
                                  {{"sha256", C::Text, C::NotNull},
                                   {"part", C::Integer, C::NotNull},
                                   {"bytes", C::Bytes, C::NotNull}},
                                  {"sha256", "part"});
    return table;
}

} // namespace StoreTables
