#include "link/DevicePath.h"

#include "link/ResultCode.h"

#include <QStringList>
#include <QVector>

namespace {

bool isControl(uint c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

// A lone surrogate has no UTF-8 form: it would arrive as "?" and name another file. A
// noncharacter (U+FFFE, U+FDD0 and the like) is sent, but read back as U+FFFD, and a byte
// order mark (U+FEFF) is dropped by decoders at the start of a text: the listing would show
// another name than the one written.
bool hasUtf8Form(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        uint code = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            code = QChar::surrogateToUcs4(c, text.at(++i));
        } else if (c.isLowSurrogate()) {
            return false;
        }
        if (QChar::isNonCharacter(code) || code == 0xfeff)
            return false;
    }
    return true;
}

} // namespace

int DevicePath::check(const QString &path)
{
    for (const QChar c : path) {
        if (isControl(c.unicode()))
            return ResultCode::UnsafeDeviceName;
    }
    if (!hasUtf8Form(path))
        return ResultCode::UnsafeDeviceName;
    for (const QStringRef &part : path.splitRef(QLatin1Char('/'))) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return ResultCode::DevicePathDots;
    }
    return ResultCode::Ok;
}

int DevicePath::checkRelative(const QString &relative)
{
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')))
        return ResultCode::LocalNameUnsafe;
    if (const int refused = check(relative))
        return refused;
    const QVector<QStringRef> parts = relative.splitRef(QLatin1Char('/'));
    for (int i = 0; i + 1 < parts.size(); ++i) {
        // An empty name is only allowed as the end of a folder path.
        if (parts.at(i).isEmpty())
            return ResultCode::LocalNameUnsafe;
    }
    return ResultCode::Ok;
}

int DevicePath::checkLines(const QStringList &pathLines)
{
    for (QString line : pathLines) {
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        if (const int refused = check(line))
            return refused;
    }
    return ResultCode::Ok;
}

QString DevicePath::folderOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString DevicePath::nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
