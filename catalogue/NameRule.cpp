#include "catalogue/NameRule.h"

#include <QRegularExpression>

// The character class once also refused the letter v, which made names such as "drive"
// impossible; it is allowed.
QString NameRule::pattern()
{
    return QStringLiteral("^[^?\\\\*|< >:/]{1,256}$");
}

bool NameRule::accepts(const QString &name)
{
    static const QRegularExpression rule(pattern());
    return rule.match(name).hasMatch();
}
