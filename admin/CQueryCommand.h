#pragma once

#include "link/CUdiskLink.h"

// Base of the read-only queries INFO and VER: the same request text, and a reply of "ok"
// followed by one line per field.
class CQueryCommand : public CUdiskLink
{
public:
    static constexpr int Ok = 0;
    static constexpr int Failed = -1;   // not sent, or no valid reply
    static constexpr int TooShort = -3; // fewer lines than the record has fields
    static constexpr int NotOk = -4;    // the first line is not "ok"

protected:
    CQueryCommand(const QString &ip, const QString &tag);

    // Sends the query and returns the fieldCount lines after "ok" (or one of the codes
    // above). Lines are counted, not pieces: the line feed that ends the last line does not
    // stand for one more (empty) line, so a reply that lacks its last field is refused
    // rather than read as a blank.
    int queryFields(int fieldCount, QStringList *fields);
};
