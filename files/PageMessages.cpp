/*
 * Words the page's failure boxes in one place. Each function picks a title and a text, mostly the
 * ResultCode text of a Result, and shows it over the page through MessageBox.
 */
#include "files/PageMessages.h"

#include "link/ResultCode.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>

namespace {

// The page's texts keep the page's translation context.
void error(QWidget *page, const QString &text)
{
    MessageBox::information(page, QCoreApplication::translate("CFileShow", "错误"), text);
}

} // namespace

namespace PageMessages {

void listFailed(QWidget *page, const Result &result)
{
    error(page, ResultCode::text(result));
}

void writeFailed(QWidget *page, const CBrowserSession::WriteResult &result)
{
    // A failed mode step is reported instead of the command's result. When the step's own Result
    // carries no failure, a fixed text stands in for it.
    if (result.modeFailed()) {
        error(page, result.modeResult.failed()
                        ? ResultCode::text(result.modeResult)
                        : QCoreApplication::translate("CFileShow", "U盘模式设置失败。"));
        return;
    }
    if (result.result.isOk())
        return;
    // A name refused before sending, or the device's own reason, says more than "try again".
    if (result.write == CBrowserSession::Write::Rename &&
        (ResultCode::isPassing(result.result) || result.result == ResultCode::NotOk))
        MessageBox::information(page, QCoreApplication::translate("CFileShow", "失败"),
                                QCoreApplication::translate("CFileShow", "重新命名失败，请重试。"));
    else
        error(page, ResultCode::text(result.result));
}

void replugFailed(QWidget *page)
{
    MessageBox::information(page, QCoreApplication::translate("CFileShow", "失败"),
                            QCoreApplication::translate("CFileShow", "插拔可能失败，请确认。"));
}

void badSelection(QWidget *page)
{
    error(page, QCoreApplication::translate("CFileShow", "文件选择错误，请重试。"));
}

} // namespace PageMessages
