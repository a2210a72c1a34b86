/*
 * Converts an approval's action between its enum, its stored key and its translated label, and
 * puts the folder and group names that approvals use into one form. Each check that fails returns
 * an empty string and leaves its reason in *problem.
 */
#include "library/LibraryApproval.h"

#include "link/DevicePath.h"
#include "link/ResultCode.h"

#include <QCoreApplication>

namespace {

struct LibraryApprovalTexts
{
    // Gives this struct a tr() whose translation context is its own name, so these texts are
    // translated apart from any class.
    Q_DECLARE_TR_FUNCTIONS(LibraryApprovalTexts)
};

} // namespace

// The key is what approvals.action stores; the database's queries compare against 'approve'
// literally.
QString LibraryApproval::actionKey(Action action)
{
    return action == Action::Approve ? QStringLiteral("approve") : QStringLiteral("withdraw");
}

// For any key other than the two stored ones it returns false and leaves *action as it was.
bool LibraryApproval::actionFromKey(const QString &key, Action *action)
{
    if (key == QLatin1String("approve"))
        *action = Action::Approve;
    else if (key == QLatin1String("withdraw"))
        *action = Action::Withdraw;
    else
        return false;
    return true;
}

QString LibraryApproval::actionText(Action action)
{
    return action == Action::Approve ? LibraryApprovalTexts::tr("批准")
                                     : LibraryApprovalTexts::tr("撤销批准");
}

QString LibraryApproval::normalFolder(const QString &folder, QString *problem)
{
    if (!folder.startsWith(QLatin1Char('/'))) {
        *problem = LibraryApprovalTexts::tr("设备文件夹以 / 开头");
        return QString();
    }
    // A nonzero result is a refusal code, and its text becomes the problem.
    if (const int refused = DevicePath::check(folder)) {
        *problem = ResultCode::text(refused);
        return QString();
    }
    // A single replace pass turns "///" into "//", so the loop repeats until no pair remains.
    QString normal = folder;
    // One spelling per folder: "/NC//SUB" and "/NC/SUB" are kept as "/NC/SUB/".
    while (normal.contains(QLatin1String("//")))
        normal.replace(QLatin1String("//"), QLatin1String("/"));
    // "/" stays as it is; "/NC" becomes "/NC/".
    if (!normal.endsWith(QLatin1Char('/')))
        normal += QLatin1Char('/');
    return normal;
}

QString LibraryApproval::groupTarget(const QString &group)
{
    // Upper case makes "line1" and "LINE1" the same target, matching device_groups.name_key.
    return QLatin1Char('@') + group.toUpper();
}

QString LibraryApproval::groupOf(const QString &target)
{
    return target.startsWith(QLatin1Char('@')) ? target.mid(1) : QString();
}

QString LibraryApproval::normalGroup(const QString &group, QString *problem)
{
    constexpr int kMaxLength = 64;
    const QString name = group.trimmed();
    // The checks run on the trimmed name, so an all-space name counts as empty and outer spaces do
    // not count toward the limit.
    if (name.isEmpty() || name.size() > kMaxLength) {
        *problem = LibraryApprovalTexts::tr("组名为 1 到 %1 个字符").arg(kMaxLength);
        return QString();
    }
    for (const QChar c : name) {
        // One name a line wherever it is printed.
        if (c.category() == QChar::Other_Control || c == QLatin1Char('@')) {
            *problem = LibraryApprovalTexts::tr("组名不含控制字符和 @");
            return QString();
        }
    }
    return name;
}
