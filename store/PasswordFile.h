#pragma once

#include <QString>

// libpq's password file (PGPASSFILE, else ~/.pgpass): where a plant database's password is
// kept instead of in the settings, readable by this account only.
class PasswordFile
{
public:
    // The file libpq reads.
    static QString path();
    // Whether uri carries a password (in its user part or its query).
    static bool holdsPassword(const QString &uri);
    // Keeps the password of uri there for its host, port, database and user (an entry for
    // the same four is replaced), and answers the URI without it; an empty text with *why
    // when the file cannot be written. A URI without a password comes back as it is.
    static QString movePassword(const QString &uri, QString *why);
};
