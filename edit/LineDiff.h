#pragma once

#include "edit/SequenceDiff.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

// A line-by-line comparison of two texts, for the unified listing of `velkorctl diff` and the
// side-by-side view of the compare dialog. Lines keep their "\n" (and a "\r" before it), so a
// last line without a line feed differs from the same line with one, and CRLF from LF.
//
// NC programs run to hundreds of thousands of lines, so the comparison works as diff does:
// the common head and tail are set aside, every distinct line becomes one number, a line
// found in one text only is a change without any search, and SequenceDiff aligns the rest.
// Runs of changes are then slid over equal neighbours until they sit next to the changes of
// the other text, or as far down as they go. Memory stays a few bytes a line beside the two
// texts, which the object shares rather than copies.
class LineDiff
{
public:
    using Control = SequenceDiff::Control;

    // Lines removed and added at one place, 0-based; either count may be 0. Between two
    // changes the texts have the same lines.
    struct Change
    {
        int oldFirst = 0;
        int oldCount = 0;
        int newFirst = 0;
        int newCount = 0;
    };

    // One row of the side-by-side view: a common line on both sides, a changed pair (either
    // side may be empty), or a gap standing for common lines left out. Numbers are 1-based;
    // 0 means nothing on that side.
    enum class RowKind { Common, Changed, Gap };
    struct Row
    {
        RowKind kind = RowKind::Common;
        int oldNumber = 0;
        int newNumber = 0;
    };

    // Compares at once; control (polled, from any thread) can stop it and shows its progress.
    LineDiff(const QByteArray &oldText, const QByteArray &newText, Control *control = nullptr);

    bool isCancelled() const { return m_cancelled; }
    bool isSame() const { return !m_cancelled && m_changes.isEmpty(); }
    const QVector<Change> &changes() const { return m_changes; }
    int oldLineCount() const { return m_oldStarts.size() - 1; }
    int newLineCount() const { return m_newStarts.size() - 1; }
    // A line as a view shows it: without its line end, read as UTF-8. 1-based.
    QString oldText(int number) const;
    QString newText(int number) const;

    // The unified listing ("--- ", "+++ ", "@@ -a,b +c,d @@" hunks with context lines), as
    // `diff -u` writes it; empty when the texts are the same.
    QByteArray unified(const QString &oldLabel, const QString &newLabel, int context = 3) const;
    // The same listing handed to write() in pieces of some 64 KiB, for a listing as long as
    // the texts themselves.
    void writeUnified(const QString &oldLabel, const QString &newLabel,
                      const std::function<void(const QByteArray &)> &write, int context = 3) const;
    // The differing lines side by side with context lines around them; common runs left
    // out become one Gap row.
    QVector<Row> sideBySide(int context = 2) const;

private:
    struct Hunk
    {
        int firstChange = 0; // [firstChange, lastChange] of m_changes
        int lastChange = 0;
        int oldFirst = 0; // the hunk's lines, context included
        int oldEnd = 0;
        int newFirst = 0;
        int newEnd = 0;
    };
    // Changes closer than 2 * context common lines share one hunk.
    QVector<Hunk> hunks(int context) const;
    QByteArray oldLine(int index) const;
    QByteArray newLine(int index) const;

    QByteArray m_old;
    QByteArray m_new;
    QVector<int> m_oldStarts; // where each line begins, and the text's end
    QVector<int> m_newStarts;
    QVector<Change> m_changes;
    bool m_cancelled = false;
};
