#include "platform/TerminalText.h"

namespace {

QString hex(uint c, int digits, char prefix)
{
    return QStringLiteral("\\") + QLatin1Char(prefix) +
           QString::number(c, 16).rightJustified(digits, QLatin1Char('0'));
}

enum class Mode { Terminal, Line, Lines };

// A code point as an escape: controls as "\xHH", the rest of the plane as "\uHHHH", beyond
// it "\UHHHHHHHH".
QString escaped(uint c)
{
    if (c <= 0xff)
        return hex(c, 2, 'x');
    if (c <= 0xffff)
        return hex(c, 4, 'u');
    return hex(c, 8, 'U');
}

QString visible(const QString &text, Mode mode)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        uint u = c.unicode();
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair)
            u = QChar::surrogateToUcs4(c, text.at(i + 1));
        if (mode == Mode::Lines && c == QLatin1Char('\n')) {
            out += c;
        } else if ((!pair && c.isSurrogate()) || TerminalText::mustEscape(u)) {
            out += escaped(u);
        } else if (mode == Mode::Terminal && c == QLatin1Char('\\')) {
            out += QLatin1String("\\\\");
        } else {
            out += c;
            if (pair)
                out += text.at(i + 1);
        }
        if (pair)
            ++i;
    }
    return out;
}

} // namespace

bool TerminalText::mustEscape(uint c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:       // Cc: C0, DEL, C1 (NEL included)
    case QChar::Other_Format:        // Cf: bidirectional controls, zero widths, tags
    case QChar::Separator_Line:      // Zl: U+2028
    case QChar::Separator_Paragraph: // Zp: U+2029
    case QChar::Other_Surrogate:     // a half of a pair, alone
        return true;
    default:
        return false;
    }
}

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
