/*
 * Maps each action and each verification outcome to the word stored in the database and to a
 * translatable title, through two tables. QT_TRANSLATE_NOOP only marks the titles for extraction
 * under the "JournalRecord" context; QCoreApplication::translate looks them up at run time. The
 * stored names therefore never change with the language loaded.
 */
#include "journal/JournalRecord.h"

#include <QCoreApplication>

namespace {

struct ActionWords
{
    JournalRecord::Action action;
    const char *name;
    const char *title;
};

// Indexed by int(action), so the rows must stay in the enum's order; the fixed size kActionCount
// makes an extra row a compile error.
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
    {JournalRecord::Action::EmptyFile, "empty-file",
     QT_TRANSLATE_NOOP("JournalRecord", "新建空文件")},
    {JournalRecord::Action::Mode, "mode", QT_TRANSLATE_NOOP("JournalRecord", "设置U盘模式")},
    {JournalRecord::Action::Replug, "replug", QT_TRANSLATE_NOOP("JournalRecord", "模拟插拔")},
};

} // namespace

QString JournalRecord::actionName(Action action)
{
    // A direct index with no search, so the action must be one of the enum's values.
    return QString::fromLatin1(kActions[int(action)].name);
}

bool JournalRecord::actionFromName(const QString &name, Action *action)
{
    // A linear search over the names; an unknown name returns false and leaves *action untouched.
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

namespace {

struct VerifiedWords
{
    JournalRecord::Verified verified;
    const char *name;
    const char *title;
};

const VerifiedWords kVerified[] = {
    {JournalRecord::Verified::NotChecked, "not-checked",
     QT_TRANSLATE_NOOP("JournalRecord", "未校验")},
    {JournalRecord::Verified::Matched, "matched", QT_TRANSLATE_NOOP("JournalRecord", "大小一致")},
    {JournalRecord::Verified::Mismatched, "mismatched",
     QT_TRANSLATE_NOOP("JournalRecord", "大小不符")},
    {JournalRecord::Verified::ContentMatched, "content-matched",
     QT_TRANSLATE_NOOP("JournalRecord", "内容一致")},
    {JournalRecord::Verified::ContentMismatched, "content-mismatched",
     QT_TRANSLATE_NOOP("JournalRecord", "内容不符")},
    {JournalRecord::Verified::Overwritten, "overwritten",
     QT_TRANSLATE_NOOP("JournalRecord", "被其它传输改写")},
};

// Matched by search rather than index, so the table's order is free; an unknown value falls back
// to the first row, NotChecked, and names and titles always have text.
const VerifiedWords &wordsOf(JournalRecord::Verified verified)
{
    for (const VerifiedWords &words : kVerified) {
        if (words.verified == verified)
            return words;
    }
    return kVerified[0];
}

} // namespace

QString JournalRecord::verifiedName(Verified verified)
{
    return QString::fromLatin1(wordsOf(verified).name);
}

// An unknown stored name reads as NotChecked, the same fallback as wordsOf().
JournalRecord::Verified JournalRecord::verifiedFromName(const QString &name)
{
    for (const VerifiedWords &words : kVerified) {
        if (name == QLatin1String(words.name))
            return words.verified;
    }
    return Verified::NotChecked;
}

QString JournalRecord::verifiedTitle(Verified verified)
{
    return QCoreApplication::translate("JournalRecord", wordsOf(verified).title);
}

void JournalRecord::registerMetaType()
{
    // Registering both lets a record and a list of records travel through queued signal
    // connections and QVariant.
    qRegisterMetaType<JournalRecord>();
    qRegisterMetaType<JournalRecordList>();
}
