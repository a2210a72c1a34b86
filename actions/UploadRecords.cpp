/*
 * Translates between the upload checks and the journal: verifiedOf turns a verifier's verdict and
 * mode into the journal's Verified word, and othersIn wraps an UploadClaims in the callback the
 * verifier calls to learn of other transfers to a claim's path.
 */
#include "actions/UploadRecords.h"

#include "link/ResultCode.h"

// The build fails here if the journal's own constants and ResultCode ever disagree.
static_assert(ResultCode::Skipped == JournalRecord::kSkippedCode,
              "the journal knows a skipped file by this code");
static_assert(ResultCode::Begun == JournalRecord::kBegunCode,
              "the journal knows an action still waiting for its outcome by this code");

namespace UploadRecords {

// An Ok verdict names what its mode compared; the three mismatch-like verdicts map one to one; the
// final return covers every other verdict.
JournalRecord::Verified verifiedOf(UploadVerifier::Mode mode, const Result &verdict)
{
    if (verdict == ResultCode::Ok) {
        switch (mode) {
        case UploadVerifier::Mode::None:
            return JournalRecord::Verified::NotChecked;
        case UploadVerifier::Mode::Size:
            return JournalRecord::Verified::Matched;
        case UploadVerifier::Mode::Content:
            return JournalRecord::Verified::ContentMatched;
        }
    }
    if (verdict == ResultCode::SizeMismatch)
        return JournalRecord::Verified::Mismatched;
    if (verdict == ResultCode::ContentMismatch)
        return JournalRecord::Verified::ContentMismatched;
    if (verdict == ResultCode::Overwritten)
        return JournalRecord::Verified::Overwritten;
    return JournalRecord::Verified::NotChecked;
}

UploadVerifier::OthersOf othersIn(UploadClaims &claims)
{
    // The lambda holds claims by reference, so each call reads the claims as they stand at that
    // moment.
    return [&claims](qint64 claim) {
        const UploadClaims::Others others = claims.othersOn(claim);
        UploadVerifier::Others seen;
        seen.later = others.later;
        seen.overlapped = others.overlapped;
        return seen;
    };
}

} // namespace UploadRecords
