#include "library/LibraryApproval.h"

#include "link/DevicePath.h"
#include "link/ResultCode.h"

#include <QCoreApplication>

namespace {

struct LibraryApprovalTexts
{
    Q_DECLARE_TR_FUNCTIONS(LibraryApprovalTexts)
};

} // namespace

QString LibraryApproval::actionKey(Action action)
{
    return action == Action::Approve ? QStringLiteral("approve") : QStringLiteral("withdraw");
}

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
    if (const int refused = DevicePath::check(folder)) {
        *problem = ResultCode::text(refused);
        return QString();
    }
    QString normal = folder;
    // One spelling per folder: "/NC//SUB" and "/NC/SUB" are kept as "/NC/SUB/".
    while (normal.contains(QLatin1String("//")))
        normal.replace(QLatin1String("//"), QLatin1String("/"));
    if (!normal.endsWith(QLatin1Char('/')))
        normal += QLatin1Char('/');
    return normal;
}
