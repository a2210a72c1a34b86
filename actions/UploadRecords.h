#pragma once

#include "journal/JournalRecord.h"
#include "journal/UploadClaims.h"
#include "link/UploadVerifier.h"

// How the checks of uploads meet the records: the upload claims tell the verifier of other
// transfers, and its verdicts become the journal's words.
namespace UploadRecords {

// What the journal says was compared, for a verdict of a check in mode.
JournalRecord::Verified verifiedOf(UploadVerifier::Mode mode, const Result &verdict);

// The other transfers to an upload's path, from the claims noted in claims
// (UploadClaims::begin); claims must outlive the verifier's check.
UploadVerifier::OthersOf othersIn(UploadClaims &claims);

} // namespace UploadRecords
