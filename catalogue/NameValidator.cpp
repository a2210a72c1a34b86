#include "catalogue/NameValidator.h"

// The character class once also refused the letter v, which made names such as "drive"
// impossible; it is allowed.
NameValidator::NameValidator(QObject *parent)
    : QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[^?\\\\*|< >:/]{1,256}$")),
                                  parent)
{}
