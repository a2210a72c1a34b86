/*
 * Gives the dialogs a validator built from NameRule's pattern.
 */
#include "catalogue/NameValidator.h"

#include "catalogue/NameRule.h"

NameValidator::NameValidator(QObject *parent)
    : QRegularExpressionValidator(QRegularExpression(NameRule::pattern()), parent)
{}
