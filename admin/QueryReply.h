#pragma once

#include <QStringList>

namespace QueryReply {

constexpr int Ok = 0;
constexpr int Failed = -1;   // not sent, or no valid reply
constexpr int TooShort = -3; // fewer lines than the record has fields
constexpr int NotOk = -4;    // the first line is not "ok"

// The request text of INFO and VER.
inline QString requestText()
{
    return QStringLiteral("dd\n\n");
}

// Checks a query body, already split at every line feed, for "ok" followed by fieldCount
// lines, and returns the lines after "ok". Lines are counted, not pieces: the line feed that
// ends the last line does not stand for one more (empty) line, so a reply that lacks its
// last field is refused rather than read as a blank.
inline int split(QStringList lines, int fieldCount, QStringList *fields)
{
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < fieldCount + 1)
        return TooShort;
    if (lines.first() != QLatin1String("ok"))
        return NotOk;
    lines.removeFirst();
    *fields = lines;
    return Ok;
}

} // namespace QueryReply
