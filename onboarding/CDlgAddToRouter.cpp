/*
 * Shows how to put a device on a router and puts the sample settings file on the clipboard as a
 * file URL, ready to paste onto the device's disk. The OK button only closes the dialog.
 */
#include "onboarding/CDlgAddToRouter.h"

#include "platform/MessageBox.h"
#include "ui_CDlgAddToRouter.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

CDlgAddToRouter::CDlgAddToRouter(QWidget *parent) : QDialog(parent), ui(new Ui::CDlgAddToRouter)
{
    ui->setupUi(this);
}

CDlgAddToRouter::~CDlgAddToRouter() = default;

QString CDlgAddToRouter::sampleFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/wifi.txt");
}

void CDlgAddToRouter::on_copyExampleButton_clicked()
{
    const QString path = sampleFilePath();
    // A clipboard naming a missing file would paste nothing onto the disk, yet say it worked.
    if (!QFileInfo(path).isFile()) {
        MessageBox::information(this, tr("错误"),
                                tr("找不到示例文件：%1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    if (!url.isValid())
        return;
    // The clipboard takes ownership of this mime data.
    auto *data = new QMimeData;
    data->setUrls({url});
    QApplication::clipboard()->setMimeData(data);
    MessageBox::information(
        this, tr("完成"),
        tr("一个名为：wifi.txt的文件已经放到剪切板了。\n请打开无线U盘，并右键将其粘贴。"
           "\n粘贴后，请根据实际情况修改wifi账号密码。"));
}

void CDlgAddToRouter::on_okButton_clicked()
{
    // reject(): leaving through OK reports no acceptance.
    reject();
}
