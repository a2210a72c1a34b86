// Line comparison and copy comparison: unified listings as `diff -u` writes them (checked
// against diff itself), the side-by-side rows, and binary files told by their first
// differing byte.
#include "edit/CopyComparison.h"
#include "edit/LineDiff.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What `diff -u` prints for the two texts, with the labels "a" and "b".
QByteArray gnuDiff(const QByteArray &oldText, const QByteArray &newText)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    // Old text goes to "a" and new text to "b". A short or failed write returns a marker that no
    // listing can equal, so the test fails visibly instead of comparing against a truncated file.
    for (const auto &[path, text] : {std::pair{a, oldText}, std::pair{b, newText}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return "<cannot write>";
    }
    QProcess diff;
    // The two --label options replace the temporary paths and timestamps in the "---" and "+++"
    // lines, so the header reads "--- a\n+++ b\n". The output can then be compared byte for byte
    // with LineDiff::unified("a", "b").
    diff.start(QStringLiteral("diff"),
               {QStringLiteral("-u"), QStringLiteral("--label"), QStringLiteral("a"),
                QStringLiteral("--label"), QStringLiteral("b"), a, b});
    // diff exits with 0 when the files match and 1 when they differ. A higher code, a crash, or a
    // minute without finishing gives a marker string instead of output. Identical files print
    // nothing, so their result is an empty array.
    if (!diff.waitForFinished(60000) || diff.exitStatus() != QProcess::NormalExit ||
        diff.exitCode() > 1)
        return "<diff failed>";
    return diff.readAllStandardOutput();
}

// Lines with their line ends; the last one may have none.
QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines;
    // Each piece keeps its '\n' and any '\r' before it, so joining the list gives back the exact
    // text. For example, "A\nB" gives "A\n" and "B", and empty text gives no lines.
    for (int start = 0; start < text.size();) {
        const int end = text.indexOf('\n', start);
        const int next = end < 0 ? text.size() : end + 1;
        lines.append(text.mid(start, next - start));
        start = next;
    }
    return lines;
}

// Applies a unified listing to oldText, trusting nothing but its hunk headers and marks;
// "<bad listing>" where the listing does not fit the text.
QByteArray applyListing(const QByteArray &oldText, const QByteArray &listing)
{
    // Only the old start and old count are captured. The new range is skipped because the rebuilt
    // text takes its new lines from the '+' marks. A missing count means a range of one line.
    static const QRegularExpression header(QStringLiteral("^@@ -(\\d+)(?:,(\\d+))? \\+\\d+"));
    const QList<QByteArray> old = linesOf(oldText);
    // mid(2) drops the "---" and "+++" lines. An empty listing leaves an empty body, so the whole
    // old text is copied unchanged below.
    const QList<QByteArray> body = linesOf(listing).mid(2);
    QByteArray result;
    // oldAt is the 0-based index of the first old line not yet copied, matched as context, or
    // removed.
    int oldAt = 0;
    for (int k = 0; k < body.size(); ++k) {
        QByteArray line = body.at(k);
        if (line.startsWith('\\'))
            continue; // the note after a line without a line end, handled with that line
        if (k + 1 < body.size() && body.at(k + 1).startsWith('\\'))
            line.chop(1);
        if (line.startsWith('@')) {
            const QRegularExpressionMatch match = header.match(QString::fromLatin1(line));
            if (!match.hasMatch())
                return "<bad listing>";
            // An empty range names the line before it, any other its first line.
            const int first = match.captured(1).toInt();
            const int before = match.captured(2) == QLatin1String("0") ? first : first - 1;
            // A value below oldAt means hunks overlap or run backwards. A value above old.size()
            // points past the old text.
            if (before < oldAt || before > old.size())
                return "<bad listing>";
            for (; oldAt < before; ++oldAt)
                result += old.at(oldAt);
        } else if (line.startsWith(' ') || line.startsWith('-')) {
            // Context and removed lines must equal the next old line exactly, line end included.
            // Context lines are copied and removed lines are skipped; both advance oldAt.
            if (oldAt >= old.size() || old.at(oldAt) != line.mid(1))
                return "<bad listing>";
            if (line.startsWith(' '))
                result += old.at(oldAt);
            ++oldAt;
        } else if (line.startsWith('+')) {
            result += line.mid(1);
        } else {
            return "<bad listing>";
        }
    }
    // Old lines after the last hunk are unchanged text and are copied as they are.
    for (; oldAt < old.size(); ++oldAt)
        result += old.at(oldAt);
    return result;
}

// Counts '-' and '+' lines of the body, so a replaced line counts twice. The two header lines are
// skipped by mid(2) so they are not counted.
int changedLines(const QByteArray &listing)
{
    int count = 0;
    for (const QByteArray &line : linesOf(listing).mid(2))
        count += line.startsWith('-') || line.startsWith('+');
    return count;
}

// Every other line of a long program differs: a line of the old copy next to its neighbour
// with a new feed rate.
QByteArray program(int lines, bool changed)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        // Line i gets the number i*5, X i%997 and Y i%389. Only odd lines get an F word, 250 in
        // the old copy and 300 in the new one. A pair of 5000-line programs therefore differs in
        // 2500 lines, each one between two equal lines.
        text += 'N' + QByteArray::number(i * 5) + " G1 X" + QByteArray::number(i % 997) + " Y" +
                QByteArray::number(i % 389);
        if (i % 2)
            text += " F" + QByteArray::number(changed ? 300 : 250);
        text += '\n';
    }
    return text;
}

} // namespace

class TstLineDiff : public QObject
{
    Q_OBJECT

private slots:
    void unified_data();
    void unified();
    void asDiffWrites_data();
    void asDiffWrites();
    void neverLongerThanDiff();
    void progressAndCancel();
    void sideBySide();
    void copies_data();
    void copies();
};

void TstLineDiff::unified_data()
{
    QTest::addColumn<QByteArray>("oldText");
    QTest::addColumn<QByteArray>("newText");
    // Only the body is listed here; unified() adds the two header lines when the body is not
    // empty.
    QTest::addColumn<QByteArray>("expected"); // after the "--- a\n+++ b\n" header

    // Every expectation below is what `diff -u` prints for the same two files.
    QTest::newRow("same") << QByteArray("G0\nG1\n") << QByteArray("G0\nG1\n") << QByteArray();
    QTest::newRow("both empty") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("old empty") << QByteArray() << QByteArray("A\nB\n")
                               << QByteArray("@@ -0,0 +1,2 @@\n+A\n+B\n");
    // A count of 1 is left out, and an empty side is written with count 0.
    QTest::newRow("new empty") << QByteArray("A\n") << QByteArray()
                               << QByteArray("@@ -1 +0,0 @@\n-A\n");
    QTest::newRow("changed line with context")
        << QByteArray("1\n2\n3\n4\n5\n6\n7\n8\n9\n") << QByteArray("1\n2\n3\n4\nF5\n6\n7\n8\n9\n")
        << QByteArray("@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+F5\n 6\n 7\n 8\n");
    QTest::newRow("inserted before the first line")
        << QByteArray("A\nB\n") << QByteArray("%\nA\nB\n")
        << QByteArray("@@ -1,2 +1,3 @@\n+%\n A\n B\n");
    QTest::newRow("two far changes make two hunks")
        << QByteArray("a\n1\n2\n3\n4\n5\n6\n7\nb\n") << QByteArray("A\n1\n2\n3\n4\n5\n6\n7\nB\n")
        << QByteArray("@@ -1,4 +1,4 @@\n-a\n+A\n 1\n 2\n 3\n@@ -6,4 +6,4 @@\n 5\n 6\n 7\n-b\n+B\n");
    // Here only 6 equal lines separate the changes, and the context of both changes covers them
    // all, so one hunk of 8 lines results.
    QTest::newRow("two near changes share a hunk")
        << QByteArray("a\n1\n2\n3\n4\n5\n6\nb\n") << QByteArray("A\n1\n2\n3\n4\n5\n6\nB\n")
        << QByteArray("@@ -1,8 +1,8 @@\n-a\n+A\n 1\n 2\n 3\n 4\n 5\n 6\n-b\n+B\n");
    // "B\n" and "B" are different lines, so B is removed and added again. The note follows the
    // added line because that line has no line end.
    QTest::newRow("last line feed missing")
        << QByteArray("A\nB\n") << QByteArray("A\nB")
        << QByteArray("@@ -1,2 +1,2 @@\n A\n-B\n+B\n\\ No newline at end of file\n");
    // The '\r' belongs to the line, so "A\r\n" and "A\n" do not match.
    QTest::newRow("CRLF against LF")
        << QByteArray("A\r\n") << QByteArray("A\n") << QByteArray("@@ -1 +1 @@\n-A\r\n+A\n");
}

void TstLineDiff::unified()
{
    QFETCH(QByteArray, oldText);
    QFETCH(QByteArray, newText);
    QFETCH(QByteArray, expected);
    const LineDiff diff(oldText, newText);
    // isSame is true exactly when the expected body is empty. In that case unified() returns
    // nothing at all, header included.
    QCOMPARE(diff.isSame(), expected.isEmpty());
    const QByteArray header = expected.isEmpty() ? QByteArray() : QByteArray("--- a\n+++ b\n");
    QCOMPARE(diff.unified(QStringLiteral("a"), QStringLiteral("b")), header + expected);
}

void TstLineDiff::asDiffWrites_data()
{
    QTest::addColumn<QByteArray>("oldText");
    QTest::addColumn<QByteArray>("newText");

    QTest::newRow("both empty") << QByteArray() << QByteArray();
    QTest::newRow("old empty") << QByteArray() << QByteArray("G0\n");
    QTest::newRow("new empty") << QByteArray("G0\nG1") << QByteArray();
    QTest::newRow("identical") << program(50, false) << program(50, false);
    QTest::newRow("no line feed on the old side")
        << QByteArray("G0\nM30") << QByteArray("G0\nM30\n");
    QTest::newRow("no line feed on either side")
        << QByteArray("%\nG0\nM30") << QByteArray("%\nG1\nM30");
    QTest::newRow("only the last line differs, no line feed")
        << QByteArray("G0\nM30") << QByteArray("G0\nM02");
    QTest::newRow("all different") << QByteArray("A\nB\nC\n") << QByteArray("D\nE\n");
    QTest::newRow("CRLF against LF")
        << QByteArray("G0\r\nG1\r\nM30\r\n") << QByteArray("G0\nG1\nM30\n");
    QTest::newRow("CRLF on both sides")
        << QByteArray("G0\r\nG1\r\nG2\r\nM30\r\n") << QByteArray("G0\r\nG1 F5\r\nG2\r\nM30\r\n");
    // Which of the equal G0 lines counts as the inserted one decides the hunk bytes, so this row
    // checks that the choice matches diff's.
    QTest::newRow("inserted into a run of equal lines")
        << QByteArray("%\nG0\nG0\nG0\nG0\nM30\n") << QByteArray("%\nG0\nG0\nG0\nG0\nG0\nM30\n");
    QTest::newRow("removed next to a change")
        << QByteArray("A\nX\nX\nB\nC\n") << QByteArray("A\nX\nB\nD\n");
    // Runs of changes slid over equal lines to where diff puts them.
    QTest::newRow("slid next to the other side's change")
        << QByteArray("c\nc\nb\nc\nb\nb\na\nb") << QByteArray("a\nc\nc\nb\nc\nb\na\nb\n");
    QTest::newRow("slid as far down as it goes")
        << QByteArray("c\ne\nd\ne\n")
        << QByteArray("b\nd\na\ne\nb\ne\nb\nc\nd\ne\na\ne\na\nb\na\na\ne\nb\nc\ne\nb\n");
    QTest::newRow("moved block") << QByteArray("1\n2\n3\n4\n5\n6\n7\n8\n9\n")
                                 << QByteArray("1\n2\n7\n8\n3\n4\n5\n6\n9\n");
    // 10,000 alternating changes check the output on a long input, not only on short cases.
    QTest::newRow("every other line of 20,000") << program(20000, false) << program(20000, true);
}

void TstLineDiff::asDiffWrites()
{
    QFETCH(QByteArray, oldText);
    QFETCH(QByteArray, newText);
    const LineDiff diff(oldText, newText);
    // The whole output is compared, including hunk headers, counts and where each run of changes
    // is placed.
    QCOMPARE(diff.unified(QStringLiteral("a"), QStringLiteral("b")), gnuDiff(oldText, newText));
}

void TstLineDiff::neverLongerThanDiff()
{
    // Random texts of few distinct lines, where many alignments are equally short: the listing
    // must rebuild the new text from the old and change no more lines than diff's. The last
    // pair is past the search's cost limit, where neither side is the shortest any more.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 301; ++round) {
        // Rounds 0 to 299 use short texts; round 300 is the one large pair.
        const bool large = round == 300;
        // One to six distinct lines, or one to three for the large pair, give many equal lines and
        // many equally short alignments.
        const int alphabet = 1 + random.bounded(large ? 3 : 6);
        QByteArray texts[2];
        for (QByteArray &text : texts) {
            const int lines = large ? 12000 : random.bounded(30);
            for (int i = 0; i < lines; ++i)
                text += char('a' + random.bounded(alphabet)) + QByteArray("\n");
            // One text in four loses its last '\n', which exercises the no-newline note on either
            // side.
            if (random.bounded(4) == 0)
                text.chop(1);
        }
        const QByteArray listing = LineDiff(texts[0], texts[1]).unified("a", "b");
        // applyListing relies only on hunk headers and marks, so this checks that the listing
        // itself is correct, not merely that it looks like diff's.
        QCOMPARE(applyListing(texts[0], listing), texts[1]);
        const QByteArray reference = gnuDiff(texts[0], texts[1]);
        // The large pair gets 5% slack: a reference with 2000 changed lines allows up to 2100.
        QVERIFY2(changedLines(listing) <=
                     changedLines(reference) + (large ? changedLines(reference) / 20 : 0),
                 qPrintable(QStringLiteral("%1 changed lines against diff's %2 in round %3")
                                .arg(changedLines(listing))
                                .arg(changedLines(reference))
                                .arg(round)));
    }
}

void TstLineDiff::progressAndCancel()
{
    const QByteArray oldText = program(5000, false);
    const QByteArray newText = program(5000, true);
    LineDiff::Control control;
    const LineDiff done(oldText, newText, &control);
    // When the comparison runs to the end, permille reaches 1000.
    QCOMPARE(control.permille.load(), 1000);
    // Each of the 2500 changed odd lines sits between equal lines, and the count matches that.
    QCOMPARE(done.changes().size(), 2500);

    LineDiff::Control stopped;
    // Cancellation is set before construction. The result reports itself cancelled and not the
    // same, with no changes and no listing, so it cannot be mistaken for a comparison of identical
    // texts.
    stopped.cancelled = true;
    const LineDiff cancelled(oldText, newText, &stopped);
    QVERIFY(cancelled.isCancelled());
    QVERIFY(!cancelled.isSame());
    QVERIFY(cancelled.changes().isEmpty());
    QVERIFY(cancelled.unified("a", "b").isEmpty());
}

void TstLineDiff::sideBySide()
{
    // Line 4 replaced by two lines, line 12 removed; one line of context.
    QByteArray oldText;
    QByteArray newText;
    for (int line = 1; line <= 14; ++line) {
        // Every line ends in CRLF. oldText() and newText() are expected to return the line without
        // its line end, such as "N3".
        const QByteArray text = 'N' + QByteArray::number(line) + "\r\n";
        oldText += text;
        if (line == 4)
            newText += "X1\r\nX2\r\n";
        else if (line != 12)
            newText += text;
    }
    const LineDiff diff(oldText, newText);
    // One line of context around each change.
    const QVector<LineDiff::Row> rows = diff.sideBySide(1);
    using K = LineDiff::RowKind;
    struct Expected
    {
        K kind;
        int oldNumber;
        const char *oldText;
        int newNumber;
        const char *newText;
    };
    const Expected expected[] = {
        {K::Gap, 0, "", 0, ""},
        {K::Common, 3, "N3", 3, "N3"},
        {K::Changed, 4, "N4", 4, "X1"},
        {K::Changed, 0, "", 5, "X2"},
        {K::Common, 5, "N5", 6, "N5"},
        {K::Gap, 0, "", 0, ""},
        {K::Common, 11, "N11", 12, "N11"},
        {K::Changed, 12, "N12", 0, ""},
        {K::Common, 13, "N13", 13, "N13"},
        {K::Gap, 0, "", 0, ""},
    };
    QCOMPARE(rows.size(), int(std::size(expected)));
    for (int i = 0; i < rows.size(); ++i) {
        const LineDiff::Row &row = rows.at(i);
        QCOMPARE(row.kind, expected[i].kind);
        QCOMPARE(row.oldNumber, expected[i].oldNumber);
        // A line's text is looked up only where the row has a number on that side.
        QCOMPARE(row.oldNumber ? diff.oldText(row.oldNumber) : QString(),
                 QString::fromLatin1(expected[i].oldText));
        QCOMPARE(row.newNumber, expected[i].newNumber);
        QCOMPARE(row.newNumber ? diff.newText(row.newNumber) : QString(),
                 QString::fromLatin1(expected[i].newText));
    }
}

void TstLineDiff::copies_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<qint64>("firstDifference");

    const QByteArray block(10000, 'x');
    QTest::newRow("same text") << QByteArray("G0\n") << QByteArray("G0\n") << false << qint64(-1);
    QTest::newRow("both empty") << QByteArray() << QByteArray() << false << qint64(-1);
    // firstDifference is a 0-based byte offset: "G0\n" and "G1\n" first differ at offset 1.
    QTest::newRow("text differs") << QByteArray("G0\n") << QByteArray("G1\n") << false << qint64(1);
    // When one copy begins the other, the difference lies at the shorter copy's length, here 2.
    QTest::newRow("one begins the other")
        << QByteArray("G0") << QByteArray("G0\n") << false << qint64(2);
    // The NUL sits at offset 10000, after the first 10000 bytes, and the copies are still classed
    // as text. The bytes first differ at offset 10001.
    QTest::newRow("binary past a block")
        << block + QByteArray("\0a", 2) << block + QByteArray("\0b", 2) << false << qint64(10001);
    // A NUL at offset 1 makes the copies binary.
    QTest::newRow("binary NUL early")
        << QByteArray("\x01\0\x02", 3) << QByteArray("\x01\0\x03", 3) << true << qint64(2);
    QTest::newRow("binary same") << QByteArray("\0\0", 2) << QByteArray("\0\0", 2) << true
                                 << qint64(-1);
}

void TstLineDiff::copies()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, binary);
    QFETCH(qint64, firstDifference);
    const CopyComparison comparison(first, second);
    QCOMPARE(comparison.isBinary(), binary);
    QCOMPARE(comparison.firstDifference(), firstDifference);
    // isSame holds exactly when there is no difference offset, which is reported as -1.
    QCOMPARE(comparison.isSame(), firstDifference < 0);
}

QTEST_GUILESS_MAIN(TstLineDiff)
#include "tst_linediff.moc"
