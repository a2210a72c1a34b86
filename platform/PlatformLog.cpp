#include "platform/PlatformLog.h"

// QtFatalMsg as the lowest enabled level: no message of the category passes by default.
Q_LOGGING_CATEGORY(lcPlatform, "velkor.platform", QtFatalMsg)
