#pragma once

#include "library/LibraryError.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

// Which program and revision of the library a device copy's bytes are (by their SHA-256),
// and how that revision stands for the device: approved for it, by whom, or which revision
// is. The answer of origin beside the journal's uploads. Blocks on the database: a window
// asks on the library's worker.
class LibraryOrigin
{
    Q_DECLARE_TR_FUNCTIONS(LibraryOrigin)

public:
    struct Match
    {
        QString program;
        int revision = 0;
        QString device;           // the U-code asked about; empty when not known
        int approvedRevision = 0; // for that device; 0 when none is approved
        QString approvedBy;       // who approved it
        QString group;            // the group whose approval holds; empty for the device's own

        // "O1234 r3, approved for K7P by alice" ("approved for K7P (group LATHES) by alice"
        // when its group's approval holds), or what holds instead.
        QString text() const;
    };

    struct Answer
    {
        LibraryError error;
        QVector<Match> matches; // empty when no revision has these bytes
    };

    // device: the U-code of the device the copy is on, empty when not known.
    static Answer find(const QString &libraryFolder, const QByteArray &sha256,
                       const QString &device);
};
