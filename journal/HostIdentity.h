#pragma once

#include <QString>

class QSettings;

// This PC's lasting id, by which the journal, the device copies and the mirror promises name
// the PC. Made by whichever program of this PC needs it first, so that every process names
// the PC alike from its first record.
namespace HostIdentity {

// From the application's settings; made and stored there when missing.
QString thisPc();

// The window's start: made, or made again when what is stored is not 36 characters.
QString ensure(QSettings &settings);

} // namespace HostIdentity
