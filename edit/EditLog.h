#pragma once

#include <QLoggingCategory>

// The log category of this library, "velkor.edit": silent unless a logging rule turns it on
// (QT_LOGGING_RULES="velkor.*=true").
Q_DECLARE_LOGGING_CATEGORY(lcEdit)
