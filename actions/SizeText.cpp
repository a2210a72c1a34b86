/*
 * Picks the largest binary unit the count reaches and prints the quotient with two decimals.
 */
#include "actions/SizeText.h"

QString formatSize(qint64 bytes)
{
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = kKiB * 1024;
    constexpr qint64 kGiB = kMiB * 1024;
    const auto text = [](double value, const char *unit) {
        return QStringLiteral("%1").arg(QString::number(value, 'f', 2)) + QLatin1String(unit);
    };
    // For example, 1536 is below kMiB: 1536/1024 gives "1.50KB". Negative counts take this branch.
    if (bytes < kKiB)
        return text(double(bytes), "B");
    if (bytes < kMiB)
        return text(double(bytes) / double(kKiB), "KB");
    if (bytes < kGiB)
        return text(double(bytes) / double(kMiB), "MB");
    return text(double(bytes) / double(kGiB), "GB");
}
