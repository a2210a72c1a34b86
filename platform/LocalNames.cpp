/*
 * Tells a received path containing U+FFFD apart from a missing file by listing its folder and
 * looking for a matching name that is not UTF-8.
 */
#include "platform/LocalNames.h"

#include <QFile>
#include <QTextCodec>

#include <dirent.h>

bool LocalNames::isUtf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars also catches a multibyte sequence cut off at the end of the name.
    return state.invalidChars == 0 && state.remainingChars == 0;
}

bool LocalNames::namesNonUtf8Entry(const QString &path)
{
    if (!path.contains(QChar(QChar::ReplacementCharacter)))
        return false;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // For example, "a/b" gives folder "a", "/x" gives "/", and "x" gives ".".
    const QString folder = slash < 0    ? QStringLiteral(".")
                           : slash == 0 ? QStringLiteral("/")
                                        : path.left(slash);
    const QString name = path.mid(slash + 1);
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        // A name that is not UTF-8 decodes with U+FFFD in the same places, so comparing the
        // decoded forms finds it, while a valid UTF-8 name that really contains U+FFFD is never
        // counted.
        if (!isUtf8(bytes) && QString::fromUtf8(bytes) == name) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}
