/*
 * Compares two texts line by line with dtl and keeps one Line per line, in edit order. The
 * constructor runs the diff once. hunks() groups the changes with their context lines; unified()
 * and sideBySide() both walk those hunks over the stored lines, the first writing diff -u text and
 * the second building rows for a two-column view. Any removed or added line clears m_same, which
 * lets unified() return at once for identical texts.
 */
#include "files/LineDiff.h"

#include <dtl/dtl.hpp>

#include <vector>

namespace {

QString withoutLineEnd(const QByteArray &line)
{
    // Strips one trailing "\n" and then one "\r" before it, so LF and CRLF endings both go. The
    // bytes are read as UTF-8.
    int length = line.size();
    if (length > 0 && line.at(length - 1) == '\n')
        --length;
    if (length > 0 && line.at(length - 1) == '\r')
        --length;
    return QString::fromUtf8(line.left(length));
}

// "-a,b" as diff writes it: the count is left out when it is 1, and an empty range names the
// line before it.
QByteArray range(int before, int count)
{
    // Example: before 4 and count 2 give "5,2"; count 1 gives "5"; count 0 gives "4,0", naming the
    // line the empty range follows.
    QByteArray text = QByteArray::number(count ? before + 1 : before);
    if (count != 1)
        text += ',' + QByteArray::number(count);
    return text;
}

} // namespace

LineDiff::LineDiff(const QByteArray &oldText, const QByteArray &newText)
{
    const QVector<QByteArray> oldLines = splitLines(oldText);
    const QVector<QByteArray> newLines = splitLines(newText);
    const std::vector<QByteArray> a(oldLines.cbegin(), oldLines.cend());
    const std::vector<QByteArray> b(newLines.cbegin(), newLines.cend());
    // Deletes first: a changed block reads as its old lines, then its new ones.
    dtl::Diff<QByteArray, std::vector<QByteArray>> diff(a, b, true);
    diff.onHuge();
    diff.compose();
    const auto sequence = diff.getSes().getSequence();
    m_lines.reserve(int(sequence.size()));
    for (const auto &element : sequence) {
        Line line;
        line.text = element.first;
        switch (element.second.type) {
        case dtl::SES_DELETE:
            line.kind = Kind::Removed;
            // A removed line keeps only its old number; newNumber stays 0.
            line.oldNumber = int(element.second.beforeIdx);
            m_same = false;
            break;
        case dtl::SES_ADD:
            line.kind = Kind::Added;
            line.newNumber = int(element.second.afterIdx);
            m_same = false;
            break;
        default:
            // A common line carries both numbers.
            line.oldNumber = int(element.second.beforeIdx);
            line.newNumber = int(element.second.afterIdx);
            break;
        }
        m_lines.append(line);
    }
}

// Each piece keeps its "\n", and empty text gives no lines. Example: "a\nb" gives "a\n" and "b",
// while "a\n" gives just "a\n".
QVector<QByteArray> LineDiff::splitLines(const QByteArray &text)
{
    QVector<QByteArray> lines;
    int start = 0;
    while (start < text.size()) {
        const int end = text.indexOf('\n', start);
        const int next = end < 0 ? text.size() : end + 1;
        lines.append(text.mid(start, next - start));
        start = next;
    }
    return lines;
}

QVector<QPair<int, int>> LineDiff::hunks(int context) const
{
    QVector<QPair<int, int>> result;
    const int count = m_lines.size();
    int i = 0;
    while (i < count) {
        if (m_lines.at(i).kind == Kind::Common) {
            ++i;
            continue;
        }
        const int first = qMax(0, i - context);
        int lastChange = i;
        int j = i + 1;
        while (j < count) {
            if (m_lines.at(j).kind != Kind::Common) {
                lastChange = j;
                ++j;
                continue;
            }
            // Measures the common run after the changes. A run longer than 2 * context, or one
            // that reaches the end, closes the hunk. With context 3, a run of 6 common lines is
            // absorbed and a run of 7 splits the hunk.
            int run = j;
            while (run < count && m_lines.at(run).kind == Kind::Common)
                ++run;
            if (run == count || run - j > 2 * context)
                break;
            j = run;
        }
        // The hunk ends context lines after its last change, capped at the line count.
        const int last = qMin(count, lastChange + 1 + context);
        // A hunk whose leading context overlaps or touches the previous hunk is merged into it.
        if (!result.isEmpty() && result.last().second >= first)
            result.last().second = last;
        else
            result.append({first, last});
        i = last;
    }
    return result;
}

QByteArray LineDiff::unified(const QString &oldLabel, const QString &newLabel, int context) const
{
    if (m_same)
        return QByteArray();
    QByteArray out = "--- " + oldLabel.toUtf8() + "\n+++ " + newLabel.toUtf8() + '\n';
    int oldBefore = 0; // old lines before the hunk's first line
    int newBefore = 0;
    int done = 0;
    for (const auto &hunk : hunks(context)) {
        // Counts the lines skipped since the previous hunk on each side: the old side skips added
        // lines and the new side skips removed ones.
        for (; done < hunk.first; ++done) {
            oldBefore += m_lines.at(done).kind != Kind::Added;
            newBefore += m_lines.at(done).kind != Kind::Removed;
        }
        int oldCount = 0;
        int newCount = 0;
        QByteArray body;
        for (int k = hunk.first; k < hunk.second; ++k) {
            const Line &line = m_lines.at(k);
            oldCount += line.kind != Kind::Added;
            newCount += line.kind != Kind::Removed;
            body += line.kind == Kind::Common ? ' ' : line.kind == Kind::Removed ? '-' : '+';
            body += line.text;
            // Only the last line of a text can lack "\n"; diff's marker line follows it.
            if (!line.text.endsWith('\n'))
                body += "\n\\ No newline at end of file\n";
        }
        // Example: a hunk after 9 old and 9 new lines that holds 3 old and 4 new lines prints "@@
        // -10,3 +10,4 @@".
        out += "@@ -" + range(oldBefore, oldCount) + " +" + range(newBefore, newCount) + " @@\n";
        out += body;
    }
    return out;
}

QVector<LineDiff::Row> LineDiff::sideBySide(int context) const
{
    QVector<Row> rows;
    const QVector<QPair<int, int>> ranges = hunks(context);
    for (const auto &hunk : ranges) {
        // Every hunk is preceded by a Gap row, except one that starts at the very first line.
        if (!rows.isEmpty() || hunk.first > 0)
            rows.append(Row{RowKind::Gap, 0, QString(), 0, QString()});
        int k = hunk.first;
        while (k < hunk.second) {
            const Line &line = m_lines.at(k);
            if (line.kind == Kind::Common) {
                const QString text = withoutLineEnd(line.text);
                rows.append(Row{RowKind::Common, line.oldNumber, text, line.newNumber, text});
                ++k;
                continue;
            }
            // A block of changes: its removed lines on the left beside its added lines.
            QVector<const Line *> removed;
            QVector<const Line *> added;
            // Gathers the whole run of changed lines, with removed and added lines kept apart so
            // they can be paired row by row.
            for (; k < hunk.second && m_lines.at(k).kind != Kind::Common; ++k)
                (m_lines.at(k).kind == Kind::Removed ? removed : added).append(&m_lines.at(k));
            // The r-th removed line sits beside the r-th added line. Example: 3 removed lines and
            // 1 added line give 3 rows, the last two with an empty right side.
            for (int r = 0; r < qMax(removed.size(), added.size()); ++r) {
                Row row;
                row.kind = RowKind::Changed;
                if (r < removed.size()) {
                    row.oldNumber = removed.at(r)->oldNumber;
                    row.oldText = withoutLineEnd(removed.at(r)->text);
                }
                if (r < added.size()) {
                    row.newNumber = added.at(r)->newNumber;
                    row.newText = withoutLineEnd(added.at(r)->text);
                }
                rows.append(row);
            }
        }
    }
    // A closing Gap row stands for the common lines after the last hunk.
    if (!ranges.isEmpty() && ranges.constLast().second < m_lines.size())
        rows.append(Row{RowKind::Gap, 0, QString(), 0, QString()});
    return rows;
}
