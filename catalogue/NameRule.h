#pragma once

#include <QString>

// What a device or folder name the user types may be: 1 to 256 characters, none of
// ? \ * | < > : / or a space. The dialogs' validator and velkorctl check the same rule.
namespace NameRule {

QString pattern();
bool accepts(const QString &name);

} // namespace NameRule
