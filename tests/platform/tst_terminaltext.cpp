// What a hostile name prints as on a terminal: every control, override and escape visible.
#include "platform/TerminalText.h"

#include <QtTest>

class tst_TerminalText : public QObject
{
    Q_OBJECT

private slots:
    void escape_data();
    void escape();
    void windowText();
};

void tst_TerminalText::escape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain and CJK")
        << QStringLiteral("O1234.NC 程序") << QStringLiteral("O1234.NC 程序");
    QTest::newRow("retitle") << QStringLiteral("\x1b]0;owned\x07")
                             << QStringLiteral("\\x1b]0;owned\\x07");
    QTest::newRow("clipboard OSC 52") << QStringLiteral("\x1b]52;c;cm0gLXJm\x1b\\")
                                      << QStringLiteral("\\x1b]52;c;cm0gLXJm\\x1b\\\\");
    QTest::newRow("clear screen") << QStringLiteral("\x1b[2J") << QStringLiteral("\\x1b[2J");
    QTest::newRow("tab and line feed")
        << QStringLiteral("A\tB\nC\r") << QStringLiteral("A\\x09B\\x0aC\\x0d");
    QTest::newRow("DEL") << QStringLiteral("A\x7f") << QStringLiteral("A\\x7f");
    QTest::newRow("C1 CSI") << (QStringLiteral("A") + QChar(0x9b) + QStringLiteral("2J"))
                            << QStringLiteral("A\\x9b2J");
    QTest::newRow("right-to-left override")
        << (QStringLiteral("O1234") + QChar(0x202e) + QStringLiteral("CN.exe"))
        << QStringLiteral("O1234\\u202eCN.exe");
    QTest::newRow("isolate") << (QChar(0x2066) + QStringLiteral("x")) << QStringLiteral("\\u2066x");
    QTest::newRow("lone surrogate")
        << (QStringLiteral("A") + QChar(0xd800)) << QStringLiteral("A\\ud800");
    QTest::newRow("pair kept") << QString::fromUtf8("\xf0\x9f\x94\xa7")
                               << QString::fromUtf8("\xf0\x9f\x94\xa7");
    // Line and paragraph separators, format and invisible characters: a name holding one
    // must neither break a log line nor look like another name.
    QTest::newRow("NEL") << (QStringLiteral("A") + QChar(0x85) + QStringLiteral("B"))
                         << QStringLiteral("A\\x85B");
    QTest::newRow("line separator") << (QStringLiteral("A") + QChar(0x2028) + QStringLiteral("B"))
                                    << QStringLiteral("A\\u2028B");
    QTest::newRow("paragraph separator, forged line")
        << (QStringLiteral("O1") + QChar(0x2029) + QStringLiteral("已删除"))
        << QStringLiteral("O1\\u2029已删除");
    QTest::newRow("zero width space")
        << (QStringLiteral("ZW") + QChar(0x200b) + QStringLiteral(".NC"))
        << QStringLiteral("ZW\\u200b.NC");
    QTest::newRow("byte order mark")
        << (QChar(0xfeff) + QStringLiteral("X")) << QStringLiteral("\\ufeffX");
    QTest::newRow("soft hyphen") << (QStringLiteral("A") + QChar(0xad)) << QStringLiteral("A\\xad");
    QTest::newRow("language tag beyond the plane")
        << (QStringLiteral("A") + QString::fromUcs4(U"\U000E0001"))
        << QStringLiteral("A\\U000e0001");
    QTest::newRow("no-break space stays")
        << (QStringLiteral("END") + QChar(0xa0)) << (QStringLiteral("END") + QChar(0xa0));
    // A backslash is doubled, so that no name can pass for an escape.
    QTest::newRow("backslash") << QStringLiteral("C:\\x1b") << QStringLiteral("C:\\\\x1b");
}

void tst_TerminalText::escape()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(TerminalText::escape(text), shown);
}

// In a window a backslash needs no escape; a message of several lines keeps its line feeds,
// a name or a log line does not.
void tst_TerminalText::windowText()
{
    const QString name = QStringLiteral("C:\\A\tB") + QChar(0x202e) + QStringLiteral("\nC");
    QCOMPARE(TerminalText::shown(name), QStringLiteral("C:\\A\\x09B\\u202e\\x0aC"));
    QCOMPARE(TerminalText::shownLines(name), QStringLiteral("C:\\A\\x09B\\u202e\nC"));
}

QTEST_APPLESS_MAIN(tst_TerminalText)
#include "tst_terminaltext.moc"
