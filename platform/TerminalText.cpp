#include "platform/TerminalText.h"

namespace {

QString hex(uint c, int digits, char prefix)
{
    return QStringLiteral("\\") + QLatin1Char(prefix) +
           QString::number(c, 16).rightJustified(digits, QLatin1Char('0'));
}

} // namespace

bool TerminalText::isBidiControl(uint c)
{
    return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

namespace {

enum class Mode { Terminal, Line, Lines };

QString visible(const QString &text, Mode mode)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const uint u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate() || TerminalText::isBidiControl(u)) {
            out += hex(u, 4, 'u');
        } else if (mode == Mode::Lines && c == QLatin1Char('\n')) {
            out += c;
        } else if (u < 0x20 || (u >= 0x7f && u <= 0x9f)) {
            out += hex(u, 2, 'x');
        } else if (mode == Mode::Terminal && c == QLatin1Char('\\')) {
            out += QLatin1String("\\\\");
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString TerminalText::escape(const QString &text)
{
    return visible(text, Mode::Terminal);
}

QString TerminalText::shown(const QString &line)
{
    return visible(line, Mode::Line);
}

QString TerminalText::shownLines(const QString &text)
{
    return visible(text, Mode::Lines);
}
