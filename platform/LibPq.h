#pragma once

#include <libpq-fe.h>

#include <QString>

// libpq, opened when a plant database is first named rather than at every start: a PC without
// one would otherwise load it, and the Kerberos, LDAP and TLS libraries it brings, each time
// the window or velkorctl starts. The QPSQL driver opens the same library for its connections,
// so a handle it hands out is one these functions understand.
class LibPq
{
public:
    // The library's functions, or nullptr (with why) when it cannot be opened.
    static const LibPq *get(QString *why = nullptr);

    decltype(&PQconninfoParse) conninfoParse = nullptr;
    decltype(&PQconninfoFree) conninfoFree = nullptr;
    decltype(&PQfreemem) freemem = nullptr;
    decltype(&PQsetNoticeProcessor) setNoticeProcessor = nullptr;
    decltype(&PQstatus) status = nullptr;
};
