// Feeds arbitrary text to the device-path check: whatever it lets pass frames into a request
// whose text part is exactly the path's bytes, with no control byte and no "." or ".."
// component, so a name can never add a line to a request.
#include "link/CUdiskLink.h"
#include "link/DevicePath.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(data), int(size / sizeof(char16_t)));
    if (DevicePath::check(path) != ResultCode::Ok)
        return 0;
    const QByteArray utf8 = path.toUtf8();
    for (const char c : utf8) {
        if (uchar(c) < 0x20 || uchar(c) == 0x7f)
            std::abort();
    }
    if (QString::fromUtf8(utf8) != path) // no lone surrogate was turned into another name
        std::abort();
    for (const QByteArray &part : utf8.split('/')) {
        if (part == "." || part == "..")
            std::abort();
    }
    const QByteArray request = CUdiskLink::frameRequest(QStringLiteral("DIR"), path);
    if (!request.isEmpty() && request.mid(16, request.size() - 17) != utf8)
        std::abort();
    return 0;
}
