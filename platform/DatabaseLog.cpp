#include "platform/DatabaseLog.h"

// QtFatalMsg as the lowest enabled level: no message of the category passes by default.
Q_LOGGING_CATEGORY(lcDatabase, "velkor.database", QtFatalMsg)
