#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A line-by-line comparison of two texts, for the unified listing of `velkorctl diff` and the
// side-by-side view of the browser page. Lines keep their "\n" (and a "\r" before it), so a
// last line without a line feed differs from the same line with one, and CRLF from LF.
class LineDiff
{
public:
    enum class Kind { Common, Removed, Added };
    struct Line
    {
        Kind kind = Kind::Common;
        int oldNumber = 0; // 1-based; 0 when the line is not on that side
        int newNumber = 0;
        QByteArray text; // as in the file, line end included
    };

    // One row of the side-by-side view: a common line on both sides, a changed pair (either
    // side may be empty), or a gap standing for common lines left out.
    enum class RowKind { Common, Changed, Gap };
    struct Row
    {
        RowKind kind = RowKind::Common;
        int oldNumber = 0; // 0: nothing on that side
        QString oldText;   // without its line end
        int newNumber = 0;
        QString newText;
    };

    LineDiff(const QByteArray &oldText, const QByteArray &newText);

    bool isSame() const { return m_same; }
    // Every line of both texts in order: removed lines come before the added ones that
    // replace them.
    const QVector<Line> &lines() const { return m_lines; }

    // The unified listing ("--- ", "+++ ", "@@ -a,b +c,d @@" hunks with context lines), as
    // `diff -u` writes it; empty when the texts are the same.
    QByteArray unified(const QString &oldLabel, const QString &newLabel, int context = 3) const;
    // The differing lines side by side with context lines around them; common runs left
    // out become one Gap row.
    QVector<Row> sideBySide(int context = 2) const;

    static QVector<QByteArray> splitLines(const QByteArray &text);

private:
    // Ranges [first, last) of m_lines that make one hunk each: changes closer than
    // 2 * context common lines share one.
    QVector<QPair<int, int>> hunks(int context) const;

    QVector<Line> m_lines;
    bool m_same = true;
};
