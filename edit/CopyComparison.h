#pragma once

#include <QByteArray>
#include <QString>

// How a device copy and a local copy of a file compare: the same bytes, or different ones,
// in which case a binary file is told by its first differing byte and a text file by its
// lines (LineDiff).
class CopyComparison
{
public:
    // Bytes looked at to tell a binary file: a NUL among them makes it binary.
    static constexpr int kSniffBytes = 8000;

    CopyComparison(const QByteArray &first, const QByteArray &second);

    bool isSame() const { return m_firstDifference < 0; }
    // Whether either copy is binary; such files are compared byte by byte only.
    bool isBinary() const { return m_binary; }
    // Offset of the first byte that differs (the shorter length when one copy begins the
    // other), or -1 when the copies are the same.
    qint64 firstDifference() const { return m_firstDifference; }

    static bool looksBinary(const QByteArray &data);
    // "相同" or "不同": the words the compare view and the journal use.
    static QString outcomeText(bool same);

private:
    qint64 m_firstDifference = -1;
    bool m_binary = false;
};
