// The device file browser page and its dialogs.
#include "files/CDlgFileInfo.h"
#include "files/CDlgNewFolder.h"
#include "support/TestSettings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>
#include <QtTest>

class TestFileShow : public QObject
{
    Q_OBJECT

private slots:
    void newFolderNames_data();
    void newFolderNames();
    void newFolderButtons();
    void fileInfoText_data();
    void fileInfoText();

private:
    TestSettings m_settings;
};

void TestFileShow::newFolderNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << QStringLiteral("job1") << true;
    QTest::newRow("lower-case v") << QStringLiteral("drive") << true;
    QTest::newRow("chinese and quote") << QStringLiteral("程序\"1\"") << true;
    QTest::newRow("256 chars") << QString(256, QLatin1Char('a')) << true;
    QTest::newRow("257 chars") << QString(257, QLatin1Char('a')) << false;
    QTest::newRow("space") << QStringLiteral("a b") << false;
    QTest::newRow("colon") << QStringLiteral("c:") << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    QTest::newRow("star") << QStringLiteral("*.nc") << false;
    QTest::newRow("question") << QStringLiteral("a?") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestFileShow::newFolderNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    CDlgNewFolder dialog;
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QVERIFY(edit && edit->validator());
    int pos = 0;
    QCOMPARE(edit->validator()->validate(name, pos) == QValidator::Acceptable, accepted);
}

void TestFileShow::newFolderButtons()
{
    CDlgNewFolder dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("新建一个文件夹"));
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
    auto *date = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonDate"));
    QVERIFY(edit && ok && date);
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("a b:c"));
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    QVERIFY(ok->isEnabled());
    edit->clear();
    QVERIFY(!ok->isEnabled());

    date->click();
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d_\\S+$"))
                .match(edit->text())
                .hasMatch());
    QVERIFY(ok->isEnabled());
    const QString proposed = edit->text();
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.folderName(), proposed);
    QCOMPARE(CDlgNewFolder::dateName(QDateTime(QDate(2024, 3, 9), QTime(7, 5, 1))),
             QStringLiteral("2024-03-09-07-05-01_") +
                 QLocale::system().dayName(6, QLocale::ShortFormat));
}

void TestFileShow::fileInfoText_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("isFile");
    QTest::addColumn<QString>("text");
    QTest::newRow("small file") << qint64(1023) << true
                                << QStringLiteral("文件名\t a.nc \n路径\t /nc/ \n大小\t 1023B \n");
    QTest::newRow("one and a half KB")
        << qint64(1536) << true << QStringLiteral("文件名\t a.nc \n路径\t /nc/ \n大小\t 1.5KB \n");
    QTest::newRow("MB, six digits")
        << qint64(1234567) << true
        << QStringLiteral("文件名\t a.nc \n路径\t /nc/ \n大小\t 1.17737MB \n");
    QTest::newRow("4 GB") << qint64(4294967295LL) << true
                          << QStringLiteral("文件名\t a.nc \n路径\t /nc/ \n大小\t 4GB \n");
    QTest::newRow("folder") << qint64(0) << false
                            << QStringLiteral("目录\t a.nc \n路径\t /nc/ \n大小\t 0B \n");
}

void TestFileShow::fileInfoText()
{
    QFETCH(qint64, size);
    QFETCH(bool, isFile);
    QFETCH(QString, text);
    CDlgFileInfo dialog;
    dialog.setEntry(QStringLiteral("a.nc"), QStringLiteral("/nc/"), size, isFile);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("a.nc"));
    QCOMPARE(dialog.text(), text);
}

QTEST_MAIN(TestFileShow)
#include "tst_fileshow.moc"
