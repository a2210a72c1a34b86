#pragma once

#include <QRegularExpressionValidator>

// Accepts what NameRule does. Shared by the rename and new-folder dialogs.
class NameValidator : public QRegularExpressionValidator
{
public:
    explicit NameValidator(QObject *parent = nullptr);
};
