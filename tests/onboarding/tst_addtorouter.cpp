// The router instructions' copy button.
#include "onboarding/CDlgAddToRouter.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

// Drives CDlgAddToRouter's copy button twice, once with a sample file at sampleFilePath and once
// without, and checks the clipboard and the single recorded message box each time.
class tst_addtorouter : public QObject
{
    Q_OBJECT
private slots:
    void copyButton_data();
    void copyButton();
};

void tst_addtorouter::copyButton_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("sample beside the program") << true;
    QTest::newRow("no sample") << false;
}

void tst_addtorouter::copyButton()
{
    QFETCH(bool, fileThere);
    const QString path = CDlgAddToRouter::sampleFilePath();
    // Removing first keeps a file left by an earlier run from turning the "no sample" row into a
    // success.
    QFile::remove(path);
    if (fileThere) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MyRouterName\nMyPassword123\n");
    }
    // The guard deletes the sample however the function ends, including an early return from a
    // failed QVERIFY.
    auto removeSample = qScopeGuard([&] { QFile::remove(path); });
    // Seeding the clipboard lets the no-sample row prove that the button left the user's own text
    // untouched.
    QApplication::clipboard()->setText(QStringLiteral("the user's own clipboard"));

    // Auto-answering keeps the dialog's box from blocking the click, and clearing the record makes
    // the count of one belong to this click alone.
    MessageBox::setAutoAnswer(true);
    MessageBox::clearShown();
    CDlgAddToRouter dialog;
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("copyExampleButton")),
                      Qt::LeftButton);

    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(MessageBox::shown().size(), 1);
    const MessageBox::Shown box = MessageBox::shown().first();
    if (fileThere) {
        // With the sample present, the clipboard carries exactly one URL, the local file itself.
        QCOMPARE(data->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(box.title, QStringLiteral("完成"));
        QCOMPARE(box.text,
                 QStringLiteral("一个名为：wifi.txt的文件已经放到剪切板了。\n请打开无线U盘，"
                                "并右键将其粘贴。\n粘贴后，请根据实际情况修改wifi账号密码。"));
    } else {
        QVERIFY(!data->hasUrls());
        QCOMPARE(data->text(), QStringLiteral("the user's own clipboard"));
        QCOMPARE(box.title, QStringLiteral("错误"));
        // On failure the box text is printed so the missing path can be seen.
        QVERIFY2(box.text.contains(path), qPrintable(box.text));
    }
}

QTEST_MAIN(tst_addtorouter)
#include "tst_addtorouter.moc"
