/*
 * Turns a LibraryError's code and details into the user's translated message: text() picks a
 * catalogue string for the code and fills its numbered placeholders from the details.
 */
#include "library/LibraryError.h"

#include <QCoreApplication>

namespace {

// The context of the library's texts in the catalogues.
struct LibraryTexts
{
    Q_DECLARE_TR_FUNCTIONS(LibraryTexts)
};

} // namespace

QString LibraryError::text() const
{
    QString text;
    // None returns an empty string before any detail is applied; every other code leaves text set
    // for the substitution below.
    switch (m_code) {
    case None:
        return QString();
    case NameUnusable:
        text = LibraryTexts::tr("不是可用的程序名称：%1");
        break;
    case NoSuchProgram:
        text = LibraryTexts::tr("程序库中没有程序 %1");
        break;
    case NoSuchRevision:
        text = LibraryTexts::tr("程序 %1 没有版本 %2");
        break;
    case NotApproved:
        text = LibraryTexts::tr("程序 %1 没有批准给设备 %2 的版本");
        break;
    case FileUnreadable:
        text = LibraryTexts::tr("无法读取文件 %1：%2");
        break;
    case FileChanged:
        text = LibraryTexts::tr("文件 %1 在读取期间被修改，未加入程序库；请重试");
        break;
    case FileTooLarge:
        text = LibraryTexts::tr("文件 %1 超过 256 MiB，程序库不收录");
        break;
    case StoreUnwritable:
        text = LibraryTexts::tr("无法写入程序库 %1：%2");
        break;
    case ContentDamaged:
        text = LibraryTexts::tr("程序 %1 版本 %2 的内容已损坏（SHA-256 不符）");
        break;
    case DatabaseFailed:
        text = LibraryTexts::tr("程序库数据库出错：%1");
        break;
    case DatabaseNewer:
        text = LibraryTexts::tr("程序库文件 %1 的结构版本是 %2，比本程序的 %3 新：它保持原样；"
                                "请在这台电脑上更新 Velkor Nav");
        break;
    case DatabaseBusy:
        text = LibraryTexts::tr("程序库文件 %1 被另一个程序占用，请稍后重试");
        break;
    case FolderUnusable:
        text = LibraryTexts::tr("不是可用的设备文件夹 %1：%2");
        break;
    case GroupUnusable:
        text = LibraryTexts::tr("不是可用的设备组名称 %1：%2");
        break;
    case NoSuchGroup:
        text = LibraryTexts::tr("没有设备组 %1");
        break;
    case ApprovedThroughGroup:
        text = LibraryTexts::tr("程序 %1 对设备 %2 的批准来自设备组 %3：请撤销该组的批准，"
                                "或将设备移出该组");
        break;
    case NotPending:
        text = LibraryTexts::tr("程序 %1 的版本 %2 不在待审核中");
        break;
    case PlantUnavailable:
        text = LibraryTexts::tr("程序库在工厂数据库 %1 中，现在无法使用：%2；什么也没有更改");
        break;
    }
    // All at once: a detail that holds "%1" stays as it is.
    switch (m_details.size()) {
    // With no details the template comes back with its placeholders unfilled.
    case 0:
        return text;
    case 1:
        // A single detail fills only the lowest-numbered placeholder, so a text with two
        // placeholders keeps its %2.
        return text.arg(m_details.at(0));
    case 2:
        return text.arg(m_details.at(0), m_details.at(1));
    // Details beyond the third are ignored; for example DatabaseNewer with path, its version and
    // ours fills %1, %2 and %3 in one pass.
    default:
        return text.arg(m_details.at(0), m_details.at(1), m_details.at(2));
    }
}
