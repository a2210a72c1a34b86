// Feeds arbitrary text to the terminal escaping: what it gives back holds no control
// character, bidirectional override or lone surrogate, and tells different texts apart.
#include "platform/TerminalText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int half = int(size / sizeof(char16_t) / 2);
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(data), int(size / sizeof(char16_t)));
    const QString escaped = TerminalText::escape(text);
    for (int i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        const uint u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || TerminalText::isBidiControl(u))
            std::abort();
        if (c.isHighSurrogate() && !(i + 1 < escaped.size() && escaped.at(i + 1).isLowSurrogate()))
            std::abort();
        if (c.isLowSurrogate() && !(i > 0 && escaped.at(i - 1).isHighSurrogate()))
            std::abort();
    }
    // Two texts that differ never look the same once escaped.
    const QString first = text.left(half);
    const QString second = text.mid(half);
    if (first != second && TerminalText::escape(first) == TerminalText::escape(second))
        std::abort();
    return 0;
}
