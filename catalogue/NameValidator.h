#pragma once

#include <QRegularExpressionValidator>

// Accepts 1 to 256 characters, none of ? \ * | < > : / or a space. Shared by the rename
// and new-folder dialogs.
class NameValidator : public QRegularExpressionValidator
{
public:
    explicit NameValidator(QObject *parent = nullptr);
};
