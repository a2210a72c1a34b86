#pragma once

#include <QByteArray>
#include <QString>

// One revision of a program: its bytes (by their SHA-256) and where they came from. Numbers
// run r1, r2, … within a program, given by the library's database as the revision is added.
struct LibraryRevision
{
    // How the bytes reached the library.
    enum class Source {
        File,    // a file added
        Edit,    // an edit made in the library
        Machine, // a copy collected from a machine
    };

    QString program; // the program's name as the library keeps it
    int number = 0;
    QByteArray sha256; // 32 bytes
    qint64 size = 0;
    qint64 timeMs = 0; // when it was added, ms since the epoch (UTC)
    QString hostId;    // the PC that added it (HostIdentity)
    QString hostName;
    QString user;
    QString comment;
    Source source = Source::File;
    // A copy collected from a machine waits for review: kPending, then kSetAside or
    // kApproved; empty for every other revision.
    QString review;
    QString device; // the U-code it was collected from
    qint64 reviewedTimeMs = 0;
    QString reviewedBy;

    // "r3"
    QString label() const;
    // The first hex digits of the SHA-256, as velkorctl prints them.
    static constexpr int kShortHashDigits = 12;
    QString shortHash() const;

    // The stored form of a source ("file", "edit", "machine") and back; false for text that
    // names none.
    static QString sourceKey(Source source);
    static bool sourceFromKey(const QString &key, Source *source);
    // The user's words for a source.
    static QString sourceText(Source source);

    // Where the bytes came from in the user's words, with the machine for a collected copy:
    // "从机床收回 K7P".
    QString sourceLabel() const;
    // The same with its review when it has one: "从机床收回 K7P（待审核）".
    QString sourceAndReview() const;
    bool isPending() const { return review == QLatin1String(kPending); }

    static constexpr const char *kPending = "pending";
    static constexpr const char *kSetAside = "set_aside";
    static constexpr const char *kApproved = "approved";
    // 待审核, 已搁置, 已批准; empty for no review.
    static QString reviewText(const QString &review);

    // A revision as people write it: "r3", "R3" or "3"; 0 when text is none.
    static int parseNumber(const QString &text);
};
