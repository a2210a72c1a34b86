#pragma once

#include <QLoggingCategory>

// The log category of the database workers, "velkor.database": silent unless a logging rule
// turns it on (QT_LOGGING_RULES="velkor.*=true", or velkorctl --verbose).
Q_DECLARE_LOGGING_CATEGORY(lcDatabase)
