/*
 * Finds which library revisions hold the given SHA-256 and, for a device, how each one stands
 * against the approvals that apply to it; Match::text() words one result for display. find()
 * returns an empty answer without opening anything when the folder has no library database. It
 * stops at the first database error, leaving that error in the answer together with any matches
 * already made.
 */
#include "library/LibraryOrigin.h"

#include "library/LibraryDatabase.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramName.h"

#include <algorithm>

QString LibraryOrigin::Match::text() const
{
    const QString revisionLabel = QStringLiteral("r%1").arg(revision);
    // With no device, only program and revision are named.
    if (device.isEmpty())
        return QStringLiteral("%1 %2").arg(program, revisionLabel);
    // The revision is the approved one; the group part appears only when the approval holds
    // through a group.
    if (approvedRevision == revision && !group.isEmpty())
        return tr("%1 %2，由 %4 批准用于 %3（设备组 %5）")
            .arg(program, revisionLabel, device, approvedBy, group);
    if (approvedRevision == revision)
        return tr("%1 %2，由 %4 批准用于 %3").arg(program, revisionLabel, device, approvedBy);
    // Another revision is approved, and it is named instead.
    if (approvedRevision > 0)
        return tr("%1 %2（%3 的批准版本是 r%4）")
            .arg(program, revisionLabel, device)
            .arg(approvedRevision);
    return tr("%1 %2（未批准用于 %3）").arg(program, revisionLabel, device);
}

LibraryOrigin::Answer LibraryOrigin::find(const QString &libraryFolder, const QByteArray &sha256,
                                          const QString &device)
{
    Answer answer;
    // A look-up makes no library where there is none.
    if (!LibraryDatabase::exists(LibraryDatabase::of(libraryFolder)))
        return answer;
    ProgramLibrary library(libraryFolder);
    QVector<LibraryRevision> revisions;
    if ((answer.error = library.database().revisionsWithContent(sha256, &revisions)).failed())
        return answer;
    // The approvals that hold for the device, as status and release resolve them: its own,
    // else its group's.
    QVector<LibraryDatabase::Approved> approved;
    // Approvals are read only when some revision matched and a device was given; otherwise
    // approved stays empty and every match keeps approvedRevision 0.
    if (!revisions.isEmpty() && !device.isEmpty() &&
        (answer.error = library.database().approvedFor(device.toUpper(), &approved)).failed())
        return answer;
    for (const LibraryRevision &revision : qAsConst(revisions)) {
        Match match;
        match.program = revision.program;
        match.revision = revision.number;
        match.device = device;
        const auto holding =
            std::find_if(approved.cbegin(), approved.cend(), [&](const auto &entry) {
                return ProgramName::key(entry.program) == ProgramName::key(revision.program);
            });
        if (holding != approved.cend()) {
            // A group's approval is looked for as '@' plus the group name, the device's own by the
            // device as given, compared case-insensitively.
            const QString approvedFor =
                holding->group.isEmpty() ? device : QLatin1Char('@') + holding->group;
            QVector<LibraryApproval> inForce;
            if ((answer.error = library.approvalsInForce(revision.program, &inForce)).failed())
                return answer;
            // If several in-force approvals match, the last one's values are kept.
            for (const LibraryApproval &approval : qAsConst(inForce)) {
                if (approval.device.compare(approvedFor, Qt::CaseInsensitive) == 0) {
                    match.approvedRevision = approval.revision;
                    match.approvedBy = approval.user;
                    match.group = holding->group;
                }
            }
        }
        // The same bytes as several revisions of one program: the latest names them.
        // (unless an earlier one of them is the approved one).
        if (!answer.matches.isEmpty() && answer.matches.constLast().program == match.program) {
            // Only the match just appended is compared, so this folds runs of adjacent revisions
            // of one program: r2 then r3 of the same program leaves r3, unless r2 is the approved
            // one, in which case r3 is skipped.
            const Match &earlier = answer.matches.constLast();
            if (earlier.approvedRevision == earlier.revision)
                continue;
            answer.matches.removeLast();
        }
        answer.matches.append(match);
    }
    return answer;
}
