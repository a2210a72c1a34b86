#include "files/PageInfoLine.h"

#include "platform/TerminalText.h"

#include <QCoreApplication>
#include <QDateTime>

namespace PageInfoLine {

// The texts keep the page's translation context. The device's name is shown escaped: neither an
// override nor markup in it may change how the line reads.
QString textOf(const ItemDef &item)
{
    QString text = QCoreApplication::translate(
                       "CFileShow", "<font style='font-size:14px' color=#009F00>%1</font>")
                       .arg(TerminalText::shown(item.name).toHtmlEscaped());
    if (item.isDir) {
        return text +
               QCoreApplication::translate(
                   "CFileShow", "<font style='font-size:14px' color=#38f800>[文件夹]</font>");
    }
    text += QCoreApplication::translate("CFileShow",
                                        "<font style='font-size:14px' color=#0000FF>[%2]</font>")
                .arg(formatSize(qint64(item.size)));
    const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(item.mtime)).toLocalTime();
    text += QCoreApplication::translate(
                "CFileShow", "<font style='font-size:14px' color=#0000FF>[最后修改：%1</font>]")
                .arg(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return text;
}

} // namespace PageInfoLine
