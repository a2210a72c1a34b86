#pragma once

#include <QByteArray>
#include <QString>

// Control lines carry arbitrary bytes (reply bodies with line feeds, raw headers) in one
// text line, so they use C-like escapes: \n \r \t \s (space) \0 \\ and \xHH.
namespace TextEscape {

QByteArray unescape(const QString &text);

} // namespace TextEscape
