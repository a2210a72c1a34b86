/*
 * Words Results for the user and sorts failures for the retry rules. kMessages holds client
 * outcomes keyed by absolute value, plus the card head's numbers in 70–79. kDeviceMeanings gives a
 * short meaning for some file-system numbers a device reports. text(Result) sends client outcomes
 * to text(int) and words device numbers itself; textFrom and withReason build on text. fromErrno
 * maps a local errno to a client code, and isPassing, isSilence and isWaitedOut classify results
 * for retries.
 */
#include "link/ResultCode.h"

#include "link/Result.h"

#include <QCoreApplication>

#include <cerrno>

namespace {

// One number and its untranslated source text. QT_TRANSLATE_NOOP marks the text so that translate
// in the "ResultCode" context finds it at lookup time.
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
    {1018, QT_TRANSLATE_NOOP("ResultCode", "设备报告了错误。")},
    {1019, QT_TRANSLATE_NOOP("ResultCode", "名称含有换行等控制字符，不能在设备与电脑之间传输。")},
    {1020, QT_TRANSLATE_NOOP("ResultCode", "路径太长，无法发送到设备。")},
    {1021, QT_TRANSLATE_NOOP("ResultCode", "设备路径不能含有“.”或“..”。")},
    {1022, QT_TRANSLATE_NOOP("ResultCode", "本地文件名不是有效的 UTF-8 编码，无法原样发送到设备。")},
    {1023, QT_TRANSLATE_NOOP("ResultCode", "文件：本地磁盘已满。请腾出空间后重试。")},
    {1024, QT_TRANSLATE_NOOP("ResultCode", "文件：本地文件系统是只读的，无法写入。")},
    {1025, QT_TRANSLATE_NOOP("ResultCode", "文件：没有读写这个本地文件或文件夹的权限。")},
    {1026, QT_TRANSLATE_NOOP("ResultCode", "文件：本地文件名或路径太长。")},
    {1027, QT_TRANSLATE_NOOP("ResultCode", "文件：这个名称在本电脑上不安全：名称不能是“.”或“..”，也不能含有“/”或空字符。")},
    {1028, QT_TRANSLATE_NOOP("ResultCode", "文件：本地目标是符号链接，不会写到它指向的位置。")},
    {1029, QT_TRANSLATE_NOOP("ResultCode", "文件：本地文件操作失败。")},
    {1030, QT_TRANSLATE_NOOP("ResultCode", "有两个来源会写到同一个位置，已拒绝。")},
    {1031, QT_TRANSLATE_NOOP("ResultCode", "文件夹层次太深（可能是设备列出的文件夹循环），已停止。")},
    {1032, QT_TRANSLATE_NOOP("ResultCode", "文件：本地文件夹无法读取，其中的文件没有传输。")},
    {1033, QT_TRANSLATE_NOOP("ResultCode", "不是可用的 IPv4 单播地址。")},
    {1034, QT_TRANSLATE_NOOP("ResultCode", "文件：本地路径中的一部分是文件，不是文件夹。")},
    {1035, QT_TRANSLATE_NOOP("ResultCode", "文件：本地已有同名的文件夹，文件不能替换它。")},
    {1039, QT_TRANSLATE_NOOP("ResultCode", "通信：设备中断了连接（连接被重置）。稍后重试。")},
    {1040, QT_TRANSLATE_NOOP("ResultCode", "设备上的文件已被其它传输改写")},
    {1041, QT_TRANSLATE_NOOP("ResultCode", "设备上的文件内容与发送的不一致：读回的数据有错。")},
    {1042, QT_TRANSLATE_NOOP("ResultCode", "这个地址上回答的不是目录中的那台设备，没有读写任何文件。")},
    {1043, QT_TRANSLATE_NOOP("ResultCode", "通信：设备回答的数据端口不可用（超出 1–65535，或是设备自己的命令、查找或固件端口），没有传输任何数据。")},
    {1044, QT_TRANSLATE_NOOP("ResultCode", "设备上这个名称是另一种条目（文件或文件夹），或文件和文件夹同名，无法确定会删除哪一个，没有删除。")},
    {1050, QT_TRANSLATE_NOOP("ResultCode", "已开始，等待设备的结果。")},
    {1051, QT_TRANSLATE_NOOP("ResultCode", "设备没有回答，不知道它是否已经完成。")},
    {1060, QT_TRANSLATE_NOOP("ResultCode", "目标位置已有同名文件，已跳过，没有替换。")},
    {1061, QT_TRANSLATE_NOOP("ResultCode", "同名文件已存在。请换一个名字。")},
    {92768, QT_TRANSLATE_NOOP("ResultCode", "通信：设备的回答无法识别（格式或内容不对）。")},
};

// What a device's own numbers mean where it is known: its storage reports the numbers of
// the file system underneath (the card head's own numbers have full texts above).
const Message kDeviceMeanings[] = {
    {2, QT_TRANSLATE_NOOP("ResultCode", "文件或文件夹不存在")},
    {5, QT_TRANSLATE_NOOP("ResultCode", "存储读写错误")},
    {13, QT_TRANSLATE_NOOP("ResultCode", "路径被设备拒绝")},
    {17, QT_TRANSLATE_NOOP("ResultCode", "同名文件已存在")},
    {20, QT_TRANSLATE_NOOP("ResultCode", "路径中的一部分不是文件夹")},
    {21, QT_TRANSLATE_NOOP("ResultCode", "这是一个文件夹")},
    {28, QT_TRANSLATE_NOOP("ResultCode", "设备存储空间已满")},
};
// clang-format on

const char *find(const Message *begin, const Message *end, qint64 code)
{
    // A linear scan that returns the first match, or nullptr when the number is absent.
    for (const Message *message = begin; message != end; ++message) {
        if (message->code == code)
            return message->text;
    }
    return nullptr;
}

bool isCardHeadNumber(qint64 number)
{
    // The range includes 74, which has no text in kMessages, so a device's 74 gets the generic
    // device wording.
    return number >= 70 && number <= 79;
}

} // namespace

QString ResultCode::text(const Result &result)
{
    if (!result.isDevice())
        return text(result.code());
    const qint64 number = result.deviceNumber();
    // The card-head range check stops a device number such as 1005 from picking up the client
    // wording kMessages keeps for Busy, because that table is keyed by magnitude.
    if (isCardHeadNumber(number)) {
        if (const char *known = find(std::begin(kMessages), std::end(kMessages), number))
            return QCoreApplication::translate("ResultCode", known);
    }
    const QString reported =
        QCoreApplication::translate("ResultCode", "设备报告错误 %1").arg(number);
    // For example, device 2 reads as the report followed by its meaning in brackets and a full
    // stop, while device 9 has no meaning and gets the report plus a full stop.
    if (const char *meaning = find(std::begin(kDeviceMeanings), std::end(kDeviceMeanings), number))
        return QCoreApplication::translate("ResultCode", "%1（%2）。")
            .arg(reported, QCoreApplication::translate("ResultCode", meaning));
    return reported + QCoreApplication::translate("ResultCode", "。");
}

QString ResultCode::textFrom(const Result &result, const QString &address)
{
    // Only a client BadDataPort with a non-empty address gets the address-naming text; everything
    // else falls through to text.
    if (result == BadDataPort && !address.isEmpty())
        return QCoreApplication::translate(
                   "ResultCode", "通信：%1 上的设备回答的数据端口不可用（超出 1–65535，"
                                 "或是设备自己的命令、查找或固件端口），没有传输任何数据。")
            .arg(address);
    return text(result);
}

bool ResultCode::textNamesNumber(const Result &result)
{
    const qint64 number = result.deviceNumber();
    // True for every device number except a card-head number that has its own text. For example,
    // 74 gives true and 75 gives false; a client result always gives false.
    return result.isDevice() &&
           !(isCardHeadNumber(number) && find(std::begin(kMessages), std::end(kMessages), number));
}

QString ResultCode::describe(const Result &result)
{
    // For example, NoReply gives "-1006" and a device's 1005 gives "device 1005".
    return result.isDevice() ? QStringLiteral("device %1").arg(result.deviceNumber())
                             : QString::number(result.code());
}

int ResultCode::fromErrno(int error)
{
    // Several errno values share one outcome, and any errno not listed becomes LocalFailed.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return LocalDiskFull;
    case EROFS:
        return LocalReadOnly;
    case EACCES:
    case EPERM:
        return LocalPermission;
    case ENAMETOOLONG:
        return LocalNameTooLong;
    case ELOOP:
        return LocalSymlink;
    case ENOTDIR:
    case EEXIST:
        return LocalNotFolder;
    case EISDIR:
        return LocalFolderInTheWay;
    case ETXTBSY:
    case EBUSY:
        return LocalFile; // really held by another program
    default:
        return LocalFailed;
    }
}

QString ResultCode::text(int code)
{
    // The value is widened before qAbs so that the most negative int cannot overflow. With this
    // lookup, -1006 and 1006, or an old record's -70 and 70, find the same text.
    const qint64 magnitude = qAbs(qint64(code));
    for (const Message &message : kMessages) {
        if (message.code == magnitude)
            return QCoreApplication::translate("ResultCode", message.text);
    }
    // An unknown code is shown negative whatever its sign, so both 5 and -5 read as -5.
    return QCoreApplication::translate("ResultCode", "发生了其它错误，错误代码为：%1")
        .arg(-magnitude);
}

bool ResultCode::isSilence(const Result &result)
{
    // The ints convert to client Results, so a device-reported 1006 or 1007 never counts as
    // silence.
    return result == NoReply || result == NotSent;
}

bool ResultCode::isPassing(const Result &result)
{
    if (result.isDevice())
        return false; // the device said why: trying again would hear the same
    // Exactly eight client codes count as passing; every other client code, Ok included, does not.
    switch (result.code()) {
    case Busy:
    case NoReply:
    case ConnectionReset:
    case NotSent:
    case Stalled:
    case SizeMismatch:
    case ContentMismatch:
    case UnexpectedReply:
        return true;
    default:
        return false;
    }
}

bool ResultCode::isWaitedOut(const Result &result)
{
    return result == Result(Stalled) || result == Result(SizeMismatch) ||
           result == Result(ContentMismatch);
}

// For example, number 5 with NoReply gives "5" followed by NoReply's text in brackets, with that
// text's trailing full stop removed.
QString ResultCode::withReason(int number, const Result &result)
{
    QString reason = text(result);
    // A full stop would sit right before the bracket, in Chinese and in English.
    if (reason.endsWith(QChar(0x3002)) || reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return QCoreApplication::translate("ResultCode", "%1（%2）")
        .arg(QString::number(number), reason);
}

// Registration lets Result travel through Qt queued signal connections and QVariant under the name
// "Result".
void Result::registerMetaType()
{
    qRegisterMetaType<Result>("Result");
}
