/*
 * Turns a control-line text with C-like escapes back into the bytes it stands for. It works on the
 * UTF-8 form one byte at a time, so multi-byte characters pass through untouched.
 */
#include "TextEscape.h"

namespace TextEscape {

QByteArray unescape(const QString &text)
{
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        // Plain bytes, and a lone backslash as the very last byte, are copied unchanged.
        if (c != '\\' || i + 1 >= in.size()) {
            out.append(c);
            continue;
        }
        const char e = in.at(++i);
        switch (e) {
        case 'n':
            out.append('\n');
            break;
        case 'r':
            out.append('\r');
            break;
        case 't':
            out.append('\t');
            break;
        case 's':
            out.append(' ');
            break;
        case '0':
            out.append('\0');
            break;
        case '\\':
            out.append('\\');
            break;
        case 'x': {
            bool ok = false;
            const int value = in.mid(i + 1, 2).toInt(&ok, 16);
            // The check needs two bytes after the x, so "\x0a" becomes a line feed, while "\xa" at
            // the end of the text, or a non-hex pair, leaves "\x" as written and the following
            // bytes are read as ordinary text.
            if (ok && i + 2 < in.size()) {
                out.append(char(value));
                i += 2;
            } else {
                out.append("\\x");
            }
            break;
        }
        // An unknown escape keeps both bytes, so "\q" stays backslash and q.
        default:
            out.append('\\');
            out.append(e);
        }
    }
    return out;
}

} // namespace TextEscape
