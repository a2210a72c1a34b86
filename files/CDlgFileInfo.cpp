/*
 * Fills a text view with the entry's kind, name, folder and size, and titles the window with its
 * name; names pass through TerminalText::shown() before display.
 */
#include "files/CDlgFileInfo.h"

#include "platform/TerminalText.h"
#include "ui_CDlgFileInfo.h"

CDlgFileInfo::CDlgFileInfo(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgFileInfo>())
{
    m_ui->setupUi(this);
}

CDlgFileInfo::~CDlgFileInfo() = default;

void CDlgFileInfo::setEntry(const QString &name, const QString &folder, qint64 size, bool isFile)
{
    setWindowTitle(TerminalText::shown(name));
    m_ui->plainTextEdit->setPlainText(infoText(name, folder, size, isFile));
}

QString CDlgFileInfo::text() const
{
    return m_ui->plainTextEdit->toPlainText();
}

QString CDlgFileInfo::sizeText(qint64 bytes)
{
    // The thresholds are 1024, 1024² and 1024³, and arg(double) keeps six significant digits: 1536
    // gives "1.5KB", but 1048575 gives 1023.999…, which rounds to "1024KB".
    if (bytes < 1024)
        return QStringLiteral("%1B").arg(double(bytes));
    if (bytes < 1048576)
        return QStringLiteral("%1KB").arg(double(bytes) / 1024.0);
    if (bytes < 1073741824)
        return QStringLiteral("%1MB").arg(double(bytes) / 1048576.0);
    return QStringLiteral("%1GB").arg(double(bytes) / 1073741824.0);
}

QString CDlgFileInfo::infoText(const QString &name, const QString &folder, qint64 size, bool isFile)
{
    // One tab-separated line each for the name, path and size; the first label says file or
    // folder.
    return tr("%1\t %2 \n路径\t %3 \n大小\t %4 \n")
        .arg(isFile ? tr("文件名") : tr("目录"), TerminalText::shown(name),
             TerminalText::shown(folder), sizeText(size));
}

void CDlgFileInfo::on_pushButtonOk_clicked()
{
    accept();
}
