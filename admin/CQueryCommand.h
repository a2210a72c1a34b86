#pragma once

#include "link/CUdiskLink.h"

// Base of the read-only queries INFO and VER: the same request text, and a reply of "ok"
// followed by one line per field.
class CQueryCommand : public CUdiskLink
{
public:
protected:
    CQueryCommand(const QString &ip, const QString &tag);

    // Sends the query and returns the fieldCount lines after "ok": 0, NotSent, NoReply (also
    // for fewer lines than the record has fields) or NotOk (the first line is not "ok"). Lines are
    // counted, not pieces: the line feed that ends the last line does not stand for one more
    // (empty) line, so a reply that lacks its last field is refused rather than read as a blank.
    int queryFields(int fieldCount, QStringList *fields);
};
