#pragma once

#include <QLoggingCategory>

// The log category of this library, "velkor.files": silent unless a logging rule turns it on
// (QT_LOGGING_RULES="velkor.*=true", or velkorctl --verbose).
Q_DECLARE_LOGGING_CATEGORY(lcFiles)
