#include "journal/JournalRecord.h"

#include <QCoreApplication>

namespace {

struct ActionWords
{
    JournalRecord::Action action;
    const char *name;
    const char *title;
};

const ActionWords kActions[JournalRecord::kActionCount] = {
    {JournalRecord::Action::Upload, "upload", QT_TRANSLATE_NOOP("JournalRecord", "上传")},
    {JournalRecord::Action::Download, "download", QT_TRANSLATE_NOOP("JournalRecord", "下载")},
    {JournalRecord::Action::Delete, "delete", QT_TRANSLATE_NOOP("JournalRecord", "删除")},
    {JournalRecord::Action::Rename, "rename", QT_TRANSLATE_NOOP("JournalRecord", "重命名")},
    {JournalRecord::Action::NewFolder, "new-folder",
     QT_TRANSLATE_NOOP("JournalRecord", "新建文件夹")},
    {JournalRecord::Action::Format, "format", QT_TRANSLATE_NOOP("JournalRecord", "格式化")},
    {JournalRecord::Action::FirmwareUpdate, "firmware-update",
     QT_TRANSLATE_NOOP("JournalRecord", "固件升级")},
    {JournalRecord::Action::SyncUpload, "sync-upload",
     QT_TRANSLATE_NOOP("JournalRecord", "同步上传")},
    {JournalRecord::Action::SyncDeletion, "sync-deletion",
     QT_TRANSLATE_NOOP("JournalRecord", "同步删除")},
    {JournalRecord::Action::EditUpload, "edit-upload",
     QT_TRANSLATE_NOOP("JournalRecord", "编辑上传")},
    {JournalRecord::Action::Compare, "compare", QT_TRANSLATE_NOOP("JournalRecord", "比较")},
};

} // namespace

QString JournalRecord::actionName(Action action)
{
    return QString::fromLatin1(kActions[int(action)].name);
}

bool JournalRecord::actionFromName(const QString &name, Action *action)
{
    for (const ActionWords &words : kActions) {
        if (name == QLatin1String(words.name)) {
            *action = words.action;
            return true;
        }
    }
    return false;
}

QString JournalRecord::actionTitle(Action action)
{
    return QCoreApplication::translate("JournalRecord", kActions[int(action)].title);
}

QString JournalRecord::verifiedName(Verified verified)
{
    switch (verified) {
    case Verified::Matched:
        return QStringLiteral("matched");
    case Verified::Mismatched:
        return QStringLiteral("mismatched");
    case Verified::NotChecked:
        break;
    }
    return QStringLiteral("not-checked");
}

JournalRecord::Verified JournalRecord::verifiedFromName(const QString &name)
{
    if (name == QLatin1String("matched"))
        return Verified::Matched;
    if (name == QLatin1String("mismatched"))
        return Verified::Mismatched;
    return Verified::NotChecked;
}

QString JournalRecord::verifiedTitle(Verified verified)
{
    switch (verified) {
    case Verified::Matched:
        return QCoreApplication::translate("JournalRecord", "大小一致");
    case Verified::Mismatched:
        return QCoreApplication::translate("JournalRecord", "大小不符");
    case Verified::NotChecked:
        break;
    }
    return QCoreApplication::translate("JournalRecord", "未校验");
}

void JournalRecord::registerMetaType()
{
    qRegisterMetaType<JournalRecord>();
    qRegisterMetaType<JournalRecordList>();
}
