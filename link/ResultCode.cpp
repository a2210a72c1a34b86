#include "link/ResultCode.h"

#include <QCoreApplication>

namespace {

struct Message
{
    qint64 code;
    const char *text;
};

// clang-format off
const Message kMessages[] = {
    {0, QT_TRANSLATE_NOOP("ResultCode", "执行成功。")},
    {70, QT_TRANSLATE_NOOP("ResultCode", "CF卡头：卡头未插入主机。")},
    {71, QT_TRANSLATE_NOOP("ResultCode", "CF卡头：执行命令错误。")},
    {72, QT_TRANSLATE_NOOP("ResultCode", "CF卡头：等待卡挂载到USB。")},
    {73, QT_TRANSLATE_NOOP("ResultCode", "CF卡头：等待卡挂载到主机。")},
    {75, QT_TRANSLATE_NOOP("ResultCode", "CF卡头：用户终止操作。")},
    {76, QT_TRANSLATE_NOOP("ResultCode", "CF卡头：切换模式错误。")},
    {77, QT_TRANSLATE_NOOP("ResultCode", "CF卡头：执行超时。")},
    {78, QT_TRANSLATE_NOOP("ResultCode", "CF卡头：执行错误。")},
    {79, QT_TRANSLATE_NOOP("ResultCode", "CF卡头：空闲。")},
    {1005, QT_TRANSLATE_NOOP("ResultCode", "通信：设备正在忙。稍后重试。")},
    {1006, QT_TRANSLATE_NOOP("ResultCode", "通信：接收返回数据超时，可能网速太慢。稍后重试。")},
    {1007, QT_TRANSLATE_NOOP("ResultCode", "通信：网络数据无法到达目标设备。稍后重试")},
    {1008, QT_TRANSLATE_NOOP("ResultCode", "文件：本地文件错误，可能它正被其它程序独占读写。请检查。")},
    {1009, QT_TRANSLATE_NOOP("ResultCode", "命令：未知命令，尚未实现。")},
    {1010, QT_TRANSLATE_NOOP("ResultCode", "操作已取消。")},
    {1011, QT_TRANSLATE_NOOP("ResultCode", "通信：传输停滞，数据连接长时间没有进展。稍后重试。")},
    {1012, QT_TRANSLATE_NOOP("ResultCode", "文件：不是普通文件（管道、套接字或设备文件），已跳过。")},
    {1013, QT_TRANSLATE_NOOP("ResultCode", "设备上的文件大小与本地不符。")},
    {1014, QT_TRANSLATE_NOOP("ResultCode", "文件：本地文件无法读取，请检查它是否存在及读取权限。")},
    {1015, QT_TRANSLATE_NOOP("ResultCode", "文件：本地文件在发送过程中变短了。")},
    {1016, QT_TRANSLATE_NOOP("ResultCode", "文件：文件大于4GB，设备无法保存。")},
    {1017, QT_TRANSLATE_NOOP("ResultCode", "文件：另一个本地文件与它只有大小写不同，设备上只能保存其中一个。")},
};
// clang-format on

} // namespace

QString ResultCode::text(int code)
{
    const qint64 magnitude = qAbs(qint64(code));
    for (const Message &message : kMessages) {
        if (message.code == magnitude)
            return QCoreApplication::translate("ResultCode", message.text);
    }
    return QCoreApplication::translate("ResultCode", "发生了其它错误，错误代码为：%1")
        .arg(-magnitude);
}

bool ResultCode::isPassing(int code)
{
    switch (code) {
    case Busy:
    case NoReply:
    case NotSent:
    case Stalled:
    case SizeMismatch:
    case UnexpectedReply:
        return true;
    default:
        return false;
    }
}

QString ResultCode::withReason(int number, int code)
{
    QString reason = text(code);
    // A full stop would sit right before the bracket, in Chinese and in English.
    if (reason.endsWith(QChar(0x3002)) || reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return QCoreApplication::translate("ResultCode", "%1（%2）")
        .arg(QString::number(number), reason);
}
