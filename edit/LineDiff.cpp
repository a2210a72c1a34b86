#include "edit/LineDiff.h"

#include <QHashFunctions>

#include <cstring>
#include <vector>

namespace {

constexpr int kChunk = 64 * 1024;
constexpr int kPollLines = 4096; // lines between two looks at the stop request
constexpr int kSlideIntoCommon = 3;

// Where each line of text begins, and then where the text ends.
QVector<int> lineStarts(const QByteArray &text)
{
    const char *data = text.constData();
    const int size = text.size();
    int count = 0;
    for (const char *p = data;
         (p = static_cast<const char *>(std::memchr(p, '\n', size_t(data + size - p)))) != nullptr;
         ++p)
        ++count;
    QVector<int> starts;
    starts.reserve(count + 2);
    starts.append(0);
    for (int at = 0; at < size;) {
        const char *end =
            static_cast<const char *>(std::memchr(data + at, '\n', size_t(size - at)));
        at = end ? int(end - data) + 1 : size;
        starts.append(at);
    }
    return starts;
}

// The lines of one text as pointers into it.
struct Lines
{
    const char *data;
    const QVector<int> &starts;

    int count() const { return starts.size() - 1; }
    const char *at(int i) const { return data + starts.at(i); }
    int length(int i) const { return starts.at(i + 1) - starts.at(i); }
};

bool sameLine(const Lines &a, int i, const Lines &b, int j)
{
    const int length = a.length(i);
    return length == b.length(j) && std::memcmp(a.at(i), b.at(j), size_t(length)) == 0;
}

// Gives every distinct line one number, the same for equal lines of either text.
class LineNumbers
{
public:
    LineNumbers(const Lines &oldLines, const Lines &newLines, int expected)
        : m_texts{&oldLines, &newLines}
    {
        int capacity = 16;
        while (capacity < 2 * expected)
            capacity *= 2;
        m_slots.assign(size_t(capacity), -1);
        m_classes.reserve(size_t(expected));
    }

    // The number of line i of text side (0 old, 1 new).
    int number(int side, int i)
    {
        const Lines &lines = *m_texts[side];
        const uint hash = qHashBits(lines.at(i), size_t(lines.length(i)));
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const int id = m_slots[slot];
            if (id < 0) {
                m_slots[slot] = int(m_classes.size());
                m_classes.push_back({hash, side ? -1 - i : i});
                return m_slots[slot];
            }
            const Class &c = m_classes[size_t(id)];
            if (c.hash == hash && (c.line >= 0 ? sameLine(*m_texts[0], c.line, lines, i)
                                               : sameLine(*m_texts[1], -1 - c.line, lines, i)))
                return id;
        }
    }
    int count() const { return int(m_classes.size()); }

private:
    struct Class
    {
        uint hash;
        int line; // a line of the old text, or -1 - a line of the new text
    };
    const Lines *m_texts[2];
    std::vector<int> m_slots; // open addressing: class numbers, -1 empty
    std::vector<Class> m_classes;
};

// Slides every run of changed lines of one text over equal neighbours: up and then down as
// far as it goes, joining the runs it meets, then back up to the lowest place where it ends
// right after changes of the other text, when it passed one. Runs stay within [first, end)
// of this text; the other text's lines from first to otherEnd pair with those. j follows the
// line of the other text that pairs with line i; equal lines keep their partners as a run
// slides.
void slideRuns(std::vector<char> &changed, const std::vector<char> &other, const Lines &lines,
               int first, int end, int otherEnd)
{
    const int n = end;
    const int m = otherEnd;
    const auto equal = [&lines](int a, int b) { return sameLine(lines, a, lines, b); };
    int i = first;
    int j = first;
    for (;;) {
        while (i < n && !changed[size_t(i)]) {
            while (j < m && other[size_t(j)])
                ++j;
            ++i;
            ++j;
        }
        if (i == n)
            return;
        int start = i;
        while (i < n && changed[size_t(i)])
            ++i;
        while (j < m && other[size_t(j)])
            ++j;
        int beside = n; // where the run ended beside changes of the other text; n: nowhere
        int length;
        do {
            length = i - start;
            while (start > first && equal(start - 1, i - 1)) {
                changed[size_t(--start)] = 1;
                changed[size_t(--i)] = 0;
                while (start > first && changed[size_t(start - 1)])
                    --start;
                do
                    --j;
                while (other[size_t(j)]);
            }
            beside = j > first && other[size_t(j - 1)] ? i : n;
            while (i < n && equal(start, i)) {
                changed[size_t(start++)] = 0;
                changed[size_t(i++)] = 1;
                while (i < n && changed[size_t(i)])
                    ++i;
                for (++j; j < m && other[size_t(j)]; ++j)
                    beside = i;
            }
        } while (length != i - start);
        while (beside < i) {
            changed[size_t(--start)] = 1;
            changed[size_t(--i)] = 0;
            do
                --j;
            while (other[size_t(j)]);
        }
    }
}

QString withoutLineEnd(const QByteArray &line)
{
    int length = line.size();
    if (length > 0 && line.at(length - 1) == '\n')
        --length;
    if (length > 0 && line.at(length - 1) == '\r')
        --length;
    return QString::fromUtf8(QByteArray::fromRawData(line.constData(), length));
}

// Line index of text, sharing the text's bytes.
QByteArray lineOf(const QByteArray &text, const QVector<int> &starts, int index)
{
    const int start = starts.at(index);
    return QByteArray::fromRawData(text.constData() + start, starts.at(index + 1) - start);
}

// "-a,b" as diff writes it: the count is left out when it is 1, and an empty range names the
// line before it.
QByteArray range(int before, int count)
{
    QByteArray text = QByteArray::number(count ? before + 1 : before);
    if (count != 1)
        text += ',' + QByteArray::number(count);
    return text;
}

bool stopped(const LineDiff::Control *control)
{
    return control && control->cancelled.load(std::memory_order_relaxed);
}

void report(LineDiff::Control *control, int permille)
{
    if (control)
        control->permille.store(permille, std::memory_order_relaxed);
}

} // namespace

LineDiff::LineDiff(const QByteArray &oldText, const QByteArray &newText, Control *control)
    : m_old(oldText), m_new(newText), m_oldStarts(lineStarts(oldText)),
      m_newStarts(lineStarts(newText))
{
    report(control, 100);
    const Lines oldLines{m_old.constData(), m_oldStarts};
    const Lines newLines{m_new.constData(), m_newStarts};
    const int n = oldLines.count();
    const int m = newLines.count();
    int head = 0;
    while (head < n && head < m && sameLine(oldLines, head, newLines, head))
        ++head;
    int tail = 0;
    while (tail < n - head && tail < m - head &&
           sameLine(oldLines, n - 1 - tail, newLines, m - 1 - tail))
        ++tail;

    // Number the lines between; a line that the other text lacks is a change for certain,
    // and the search only sees the lines found in both.
    std::vector<char> changedOld(size_t(n), 0);
    std::vector<char> changedNew(size_t(m), 0);
    {
        LineNumbers numbers(oldLines, newLines, (n - head - tail) + (m - head - tail));
        std::vector<int> oldNumbers;
        std::vector<int> newNumbers;
        oldNumbers.reserve(size_t(n - head - tail));
        newNumbers.reserve(size_t(m - head - tail));
        for (int i = head; i < n - tail; ++i) {
            if ((i & (kPollLines - 1)) == 0 && stopped(control)) {
                m_cancelled = true;
                return;
            }
            oldNumbers.push_back(numbers.number(0, i));
        }
        for (int j = head; j < m - tail; ++j) {
            if ((j & (kPollLines - 1)) == 0 && stopped(control)) {
                m_cancelled = true;
                return;
            }
            newNumbers.push_back(numbers.number(1, j));
        }
        report(control, 250);
        std::vector<char> inOld(size_t(numbers.count()), 0);
        std::vector<char> inNew(size_t(numbers.count()), 0);
        for (int number : oldNumbers)
            inOld[size_t(number)] = 1;
        for (int number : newNumbers)
            inNew[size_t(number)] = 1;
        std::vector<int> a;
        std::vector<int> aLine;
        for (size_t k = 0; k < oldNumbers.size(); ++k) {
            if (inNew[size_t(oldNumbers[k])]) {
                a.push_back(oldNumbers[k]);
                aLine.push_back(head + int(k));
            } else {
                changedOld[size_t(head) + k] = 1;
            }
        }
        std::vector<int> b;
        std::vector<int> bLine;
        for (size_t k = 0; k < newNumbers.size(); ++k) {
            if (inOld[size_t(newNumbers[k])]) {
                b.push_back(newNumbers[k]);
                bLine.push_back(head + int(k));
            } else {
                changedNew[size_t(head) + k] = 1;
            }
        }
        std::vector<int>().swap(oldNumbers);
        std::vector<int>().swap(newNumbers);
        report(control, 300);

        std::vector<char> changedA;
        std::vector<char> changedB;
        if (!SequenceDiff::compare(a, b, &changedA, &changedB, control, 300, 900)) {
            m_cancelled = true;
            return;
        }
        for (size_t k = 0; k < changedA.size(); ++k)
            changedOld[size_t(aLine[k])] |= changedA[k];
        for (size_t k = 0; k < changedB.size(); ++k)
            changedNew[size_t(bLine[k])] |= changedB[k];
    }
    if (stopped(control)) {
        m_cancelled = true;
        return;
    }
    // Runs reach at most kSlideIntoCommon lines into the common head and tail: diff keeps
    // that many of them, for context, and slides within what it keeps.
    const int first = qMax(0, head - kSlideIntoCommon);
    const int tailKept = qMax(0, tail - kSlideIntoCommon);
    slideRuns(changedOld, changedNew, oldLines, first, n - tailKept, m - tailKept);
    slideRuns(changedNew, changedOld, newLines, first, m - tailKept, n - tailKept);

    int i = 0;
    int j = 0;
    while (i < n || j < m) {
        if ((i < n && changedOld[size_t(i)]) || (j < m && changedNew[size_t(j)])) {
            Change change;
            change.oldFirst = i;
            change.newFirst = j;
            while (i < n && changedOld[size_t(i)])
                ++i;
            while (j < m && changedNew[size_t(j)])
                ++j;
            change.oldCount = i - change.oldFirst;
            change.newCount = j - change.newFirst;
            m_changes.append(change);
        } else {
            ++i;
            ++j;
        }
    }
    report(control, 1000);
}

QByteArray LineDiff::oldLine(int index) const
{
    return lineOf(m_old, m_oldStarts, index);
}

QByteArray LineDiff::newLine(int index) const
{
    return lineOf(m_new, m_newStarts, index);
}

QString LineDiff::oldText(int number) const
{
    return withoutLineEnd(oldLine(number - 1));
}

QString LineDiff::newText(int number) const
{
    return withoutLineEnd(newLine(number - 1));
}

QVector<LineDiff::Hunk> LineDiff::hunks(int context) const
{
    QVector<Hunk> result;
    const int count = m_changes.size();
    for (int c = 0; c < count;) {
        int last = c;
        while (last + 1 < count &&
               m_changes.at(last + 1).oldFirst -
                       (m_changes.at(last).oldFirst + m_changes.at(last).oldCount) <=
                   2 * context)
            ++last;
        const Change &first = m_changes.at(c);
        const Change &final = m_changes.at(last);
        // The lines around a hunk are common, so both texts have as many of them.
        const int before = qMin(context, first.oldFirst);
        const int oldAfter = final.oldFirst + final.oldCount;
        const int after = qMin(context, oldLineCount() - oldAfter);
        Hunk hunk;
        hunk.firstChange = c;
        hunk.lastChange = last;
        hunk.oldFirst = first.oldFirst - before;
        hunk.newFirst = first.newFirst - before;
        hunk.oldEnd = oldAfter + after;
        hunk.newEnd = final.newFirst + final.newCount + after;
        result.append(hunk);
        c = last + 1;
    }
    return result;
}

QByteArray LineDiff::unified(const QString &oldLabel, const QString &newLabel, int context) const
{
    QByteArray out;
    writeUnified(
        oldLabel, newLabel, [&out](const QByteArray &piece) { out += piece; }, context);
    return out;
}

void LineDiff::writeUnified(const QString &oldLabel, const QString &newLabel,
                            const std::function<void(const QByteArray &)> &write, int context) const
{
    if (isSame() || m_cancelled)
        return;
    QByteArray out;
    out.reserve(2 * kChunk);
    const auto line = [&out, &write](char mark, const QByteArray &text) {
        out += mark;
        out += text;
        if (!text.endsWith('\n'))
            out += "\n\\ No newline at end of file\n";
        if (out.size() >= kChunk) {
            write(out);
            out.resize(0);
        }
    };
    out += "--- " + oldLabel.toUtf8() + "\n+++ " + newLabel.toUtf8() + '\n';
    for (const Hunk &hunk : hunks(context)) {
        out += "@@ -" + range(hunk.oldFirst, hunk.oldEnd - hunk.oldFirst) + " +" +
               range(hunk.newFirst, hunk.newEnd - hunk.newFirst) + " @@\n";
        int oldAt = hunk.oldFirst;
        for (int c = hunk.firstChange; c <= hunk.lastChange; ++c) {
            const Change &change = m_changes.at(c);
            for (; oldAt < change.oldFirst; ++oldAt)
                line(' ', oldLine(oldAt));
            for (int k = 0; k < change.oldCount; ++k)
                line('-', oldLine(change.oldFirst + k));
            for (int k = 0; k < change.newCount; ++k)
                line('+', newLine(change.newFirst + k));
            oldAt = change.oldFirst + change.oldCount;
        }
        for (; oldAt < hunk.oldEnd; ++oldAt)
            line(' ', oldLine(oldAt));
    }
    if (!out.isEmpty())
        write(out);
}

QVector<LineDiff::Row> LineDiff::sideBySide(int context) const
{
    QVector<Row> rows;
    const QVector<Hunk> ranges = hunks(context);
    for (const Hunk &hunk : ranges) {
        if (!rows.isEmpty() || hunk.oldFirst > 0)
            rows.append(Row{RowKind::Gap, 0, 0});
        int oldAt = hunk.oldFirst;
        int newAt = hunk.newFirst;
        const auto common = [&](int oldEnd) {
            for (; oldAt < oldEnd; ++oldAt, ++newAt)
                rows.append(Row{RowKind::Common, oldAt + 1, newAt + 1});
        };
        for (int c = hunk.firstChange; c <= hunk.lastChange; ++c) {
            const Change &change = m_changes.at(c);
            common(change.oldFirst);
            // The removed lines on the left beside the added lines that replace them.
            for (int r = 0; r < qMax(change.oldCount, change.newCount); ++r) {
                rows.append(Row{RowKind::Changed, r < change.oldCount ? change.oldFirst + r + 1 : 0,
                                r < change.newCount ? change.newFirst + r + 1 : 0});
            }
            oldAt = change.oldFirst + change.oldCount;
            newAt = change.newFirst + change.newCount;
        }
        common(hunk.oldEnd);
    }
    if (!ranges.isEmpty() && ranges.constLast().oldEnd < oldLineCount())
        rows.append(Row{RowKind::Gap, 0, 0});
    return rows;
}
