#pragma once

#include <QString>

// Text that came from a device or a file system, made fit to print on a terminal or show in a
// window: a name can
// hold escape sequences that retitle the terminal, clear the screen or write the clipboard,
// and bidirectional overrides that show a name as another. Such characters are written out
// as visible escapes instead, so that one entry stays one line with its columns.
namespace TerminalText {

// Every character of the Unicode categories Cc (C0 and C1 controls, DEL, NEL), Cf (format
// characters: bidirectional overrides and isolates, zero-width characters), Zl and Zp (line
// and paragraph separators), and lone surrogates, as "\xHH" (up to U+00FF), "\uHHHH" or
// "\UHHHHHHHH"; and the backslash itself as "\\", so that an escape never reads as a name.
QString escape(const QString &text);

// The same characters made visible for a window, where a backslash needs no escape: for a
// name or one line of a log (line feeds and TABs escaped too).
QString shown(const QString &line);
// For a message of several lines: its line feeds stay, the rest as shown() does.
QString shownLines(const QString &text);

// Whether a code point is written as an escape (the categories above).
bool mustEscape(uint c);

} // namespace TerminalText
