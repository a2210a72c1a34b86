#pragma once

#include "store/StoreTable.h"

// Every table of every store, described once: the journal file of this PC (records and what
// lives beside them), its overflow, the plant database and the program library's file. The
// schemas (LocalJournalSchema, PlantSchema, the library's) make them step by step; the
// stores insert through them.
namespace StoreTables {

// A journal record's columns without its row id, in the order JournalColumns binds them:
// time, host_id, ..., sha256.
QStringList recordColumns();

// This PC's journal file.
const StoreTable &records(); // the journal; record_uid names a record written again
const StoreTable &meta();    // facts about the journal itself ("pruned")
const StoreTable &deviceContent();
const StoreTable &deviceWrites();
const StoreTable &plantSpool();   // records waiting for the plant database
const StoreTable &plantRefused(); // records the plant database refused, with its reason
const StoreTable &mirrorFolders();
const StoreTable &mirrorKept();
const StoreTable &mirrorConfirmed();
const StoreTable &hosts();

// The overflow beside the journal file: records that found the file locked.
const StoreTable &overflowRecords();

// The plant database: the catalogue, the journal and the sync state of every PC.
const StoreTable &devices();
const StoreTable &shortcuts();
const StoreTable &plantRecords(); // record_uid makes a record sent twice one
const StoreTable &identity();
const StoreTable &replaces();
const StoreTable &schemaVersion();

// The program library's file, or its schema on the plant database.
const StoreTable &programs();
const StoreTable &revisions();
const StoreTable &approvals();
const StoreTable &deviceCopies();
const StoreTable &deviceGroups(); // named groups of devices, a row a member
const StoreTable &machineRequests();
const StoreTable &contents();     // bytes on the plant database
const StoreTable &contentParts(); // their parts

} // namespace StoreTables
