#pragma once

#include "journal/JournalRecord.h"

#include <QByteArray>
#include <QJsonObject>

// The journal's records in the forms they leave the program: CSV for the window's export,
// JSON for velkorctl journal --json. Both use the stored action and verified names and the
// time in ISO 8601 with its UTC offset.
namespace JournalExport {

QStringList columnNames();
// The start of a CSV file: the byte order mark and the header line.
QByteArray csvStart();
// One record's line, UTF-8, fields quoted where they need it.
QByteArray csvLine(const JournalRecord &record);
QJsonObject toJson(const JournalRecord &record);

} // namespace JournalExport
