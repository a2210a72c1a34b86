// Feeds arbitrary text to the terminal escaping: what it gives back holds no character of the
// Unicode categories Cc, Cf, Zl or Zp and no lone surrogate, and tells different texts apart.
// The categories come from QChar::category, not from the escaper.
#include "platform/TerminalText.h"

#include <cstdlib>

namespace {

bool invisible(uint c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int half = int(size / sizeof(char16_t) / 2);
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(data), int(size / sizeof(char16_t)));
    for (const QString &escaped : {TerminalText::escape(text), TerminalText::shown(text)}) {
        for (int i = 0; i < escaped.size(); ++i) {
            const QChar c = escaped.at(i);
            uint u = c.unicode();
            if (c.isHighSurrogate()) {
                if (i + 1 >= escaped.size() || !escaped.at(i + 1).isLowSurrogate())
                    std::abort();
                u = QChar::surrogateToUcs4(c, escaped.at(++i));
            } else if (c.isLowSurrogate()) {
                std::abort();
            }
            if (invisible(u))
                std::abort();
        }
    }
    // Two texts that differ never look the same once escaped.
    const QString first = text.left(half);
    const QString second = text.mid(half);
    if (first != second && TerminalText::escape(first) == TerminalText::escape(second))
        std::abort();
    return 0;
}
