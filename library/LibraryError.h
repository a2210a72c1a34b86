#pragma once

#include <QString>
#include <QStringList>

// What went wrong in the program library, as a value; text() is the one place that words
// it. Details (a name, a path, a database's own message) fill the text's placeholders.
class LibraryError
{
public:
    enum Code {
        None,
        NameUnusable,    // the name may not be a device file's: detail the reason
        NoSuchProgram,   // name
        NoSuchRevision,  // name, revision ("r3")
        NotApproved,     // name, device
        FileUnreadable,  // path, reason
        FileChanged,     // path: its bytes changed while the library read them
        FileTooLarge,    // path
        StoreUnwritable, // path, reason
        ContentDamaged,  // name, revision: the stored bytes no longer have their SHA-256
        DatabaseFailed,  // reason
        DatabaseNewer,   // path, its version, ours
        DatabaseBusy,    // path
        FolderUnusable,  // folder, reason
        GroupUnusable,   // name, reason
        NoSuchGroup,     // name
        // name, device, group: the device's approval is its group's, withdrawn there
        ApprovedThroughGroup,
        NotPending, // name, revision: reviewed already, or never collected from a machine
        // URI (password-free), reason: the library is on the plant database, out of reach
        PlantUnavailable,
    };

    LibraryError() = default;
    LibraryError(Code code, const QStringList &details = QStringList())
        : m_code(code), m_details(details)
    {}

    bool failed() const { return m_code != None; }
    Code code() const { return m_code; }
    const QStringList &details() const { return m_details; }
    // The user's words for it, in the user's language.
    QString text() const;

private:
    Code m_code = None;
    QStringList m_details;
};
