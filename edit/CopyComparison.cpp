/*
 * Compares two copies held in memory. The constructor finds the first differing byte, scanning
 * whole blocks and then single bytes. It marks the pair binary when either copy has a NUL within
 * its first kSniffBytes bytes.
 */
#include "edit/CopyComparison.h"

#include <QCoreApplication>

#include <cstring>

CopyComparison::CopyComparison(const QByteArray &first, const QByteArray &second)
    : m_binary(looksBinary(first) || looksBinary(second))
{
    const int common = qMin(first.size(), second.size());
    const char *a = first.constData();
    const char *b = second.constData();
    int offset = 0;
    // Whole blocks first: a large same file costs one memcmp per block.
    constexpr int kBlock = 4096;
    while (offset + kBlock <= common && std::memcmp(a + offset, b + offset, kBlock) == 0)
        offset += kBlock;
    while (offset < common && a[offset] == b[offset])
        ++offset;
    // Matching bytes up to the shorter length still count as different when the lengths differ:
    // copies of 10000 and 10005 bytes give a first difference of 10000.
    if (offset < common || first.size() != second.size())
        m_firstDifference = offset;
}

bool CopyComparison::looksBinary(const QByteArray &data)
{
    return std::memchr(data.constData(), 0, size_t(qMin(data.size(), kSniffBytes))) != nullptr;
}

QString CopyComparison::outcomeText(bool same)
{
    return same ? QCoreApplication::translate("CopyComparison", "相同")
                : QCoreApplication::translate("CopyComparison", "不同");
}
