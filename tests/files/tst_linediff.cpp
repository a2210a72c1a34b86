// Line comparison and copy comparison: unified listings as `diff -u` writes them, the
// side-by-side rows, and binary files told by their first differing byte.
#include "files/CopyComparison.h"
#include "files/LineDiff.h"

#include <QTest>

// Each `_data` slot fills a table whose rows QTest feeds, one at a time, to the slot of the same
// name through QFETCH.
class TstLineDiff : public QObject
{
    Q_OBJECT

private slots:
    void unified_data();
    void unified();
    void sideBySide();
    void copies_data();
    void copies();
};

void TstLineDiff::unified_data()
{
    QTest::addColumn<QByteArray>("oldText");
    QTest::addColumn<QByteArray>("newText");
    QTest::addColumn<QByteArray>("expected"); // after the "--- a\n+++ b\n" header

    // Every expectation below is what `diff -u` prints for the same two files.
    QTest::newRow("same") << QByteArray("G0\nG1\n") << QByteArray("G0\nG1\n") << QByteArray();
    // An empty expectation does double duty: `unified()` reads it as "the texts are the same" and
    // then expects no header at all.
    QTest::newRow("both empty") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("old empty") << QByteArray() << QByteArray("A\nB\n")
                               << QByteArray("@@ -0,0 +1,2 @@\n+A\n+B\n");
    // A side of one line is written without a count, and an empty side as "0,0", as `diff -u`
    // does.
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
    QTest::newRow("two near changes share a hunk")
        << QByteArray("a\n1\n2\n3\n4\n5\n6\nb\n") << QByteArray("A\n1\n2\n3\n4\n5\n6\nB\n")
        << QByteArray("@@ -1,8 +1,8 @@\n-a\n+A\n 1\n 2\n 3\n 4\n 5\n 6\n-b\n+B\n");
    // Only the line feed differs, yet the last line still counts as removed and added, with the
    // marker after the line that lacks it.
    QTest::newRow("last line feed missing")
        << QByteArray("A\nB\n") << QByteArray("A\nB")
        << QByteArray("@@ -1,2 +1,2 @@\n A\n-B\n+B\n\\ No newline at end of file\n");
    // The CR stays part of the line's text, so "A\r" and "A" are different lines.
    QTest::newRow("CRLF against LF")
        << QByteArray("A\r\n") << QByteArray("A\n") << QByteArray("@@ -1 +1 @@\n-A\r\n+A\n");
}

void TstLineDiff::unified()
{
    QFETCH(QByteArray, oldText);
    QFETCH(QByteArray, newText);
    QFETCH(QByteArray, expected);
    // `isSame()` must agree with whether any hunk is expected.
    const LineDiff diff(oldText, newText);
    QCOMPARE(diff.isSame(), expected.isEmpty());
    const QByteArray header = expected.isEmpty() ? QByteArray() : QByteArray("--- a\n+++ b\n");
    QCOMPARE(diff.unified(QStringLiteral("a"), QStringLiteral("b")), header + expected);
}

void TstLineDiff::sideBySide()
{
    // Line 4 replaced by two lines, line 12 removed; one line of context.
    QByteArray oldText;
    QByteArray newText;
    for (int line = 1; line <= 14; ++line) {
        // Each line ends in CRLF, while the row texts below carry neither CR nor LF.
        const QByteArray text = 'N' + QByteArray::number(line) + "\r\n";
        oldText += text;
        if (line == 4)
            newText += "X1\r\nX2\r\n";
        else if (line != 12)
            newText += text;
    }
    // The argument is one line of context around each change. Hidden runs of lines become a single
    // Gap row with numbers 0 and empty texts.
    const QVector<LineDiff::Row> rows = LineDiff(oldText, newText).sideBySide(1);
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
        QCOMPARE(row.oldText, QString::fromLatin1(expected[i].oldText));
        QCOMPARE(row.newNumber, expected[i].newNumber);
        QCOMPARE(row.newText, QString::fromLatin1(expected[i].newText));
    }
}

void TstLineDiff::copies_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<qint64>("firstDifference");

    // Ten thousand text bytes come first, so the NUL that follows lies past them.
    const QByteArray block(10000, 'x');
    QTest::newRow("same text") << QByteArray("G0\n") << QByteArray("G0\n") << false << qint64(-1);
    QTest::newRow("both empty") << QByteArray() << QByteArray() << false << qint64(-1);
    QTest::newRow("text differs") << QByteArray("G0\n") << QByteArray("G1\n") << false << qint64(1);
    // When one copy is the start of the other, the first difference is the shorter one's length,
    // here 2.
    QTest::newRow("one begins the other")
        << QByteArray("G0") << QByteArray("G0\n") << false << qint64(2);
    // A NUL after the first 10000 bytes still leaves both copies counted as text. The offset 10001
    // is 10000 plus the shared NUL.
    QTest::newRow("binary past a block")
        << block + QByteArray("\0a", 2) << block + QByteArray("\0b", 2) << false << qint64(10001);
    // A NUL at offset 1 makes the pair binary. The first difference, at offset 2, is still
    // reported.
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
    // A negative first difference is the one sign of identical copies.
    QCOMPARE(comparison.isSame(), firstDifference < 0);
}

QTEST_GUILESS_MAIN(TstLineDiff)
#include "tst_linediff.moc"
