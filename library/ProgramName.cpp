/*
 * Program names compare through their Unicode case-folded form. problem reports in the user's
 * words why a name cannot be a device file name.
 */
#include "library/ProgramName.h"

#include "link/DevicePath.h"
#include "link/ResultCode.h"

#include <QCoreApplication>

namespace {

struct ProgramNameTexts
{
    Q_DECLARE_TR_FUNCTIONS(ProgramNameTexts)
};

} // namespace

namespace ProgramName {

QString key(const QString &name)
{
    // Case folding gives "O1234" and "o1234" the same key.
    return name.toCaseFolded();
}

QString problem(const QString &name)
{
    if (name.isEmpty())
        return ProgramNameTexts::tr("名称为空");
    if (name.contains(QLatin1Char('/')))
        return ProgramNameTexts::tr("名称中不能有 /");
    // The name is checked as a path directly under the root, so DevicePath's rules apply to this
    // single file name; a nonzero result becomes its text.
    if (const int refused = DevicePath::check(QLatin1Char('/') + name))
        return ResultCode::text(refused);
    return QString();
}

} // namespace ProgramName
