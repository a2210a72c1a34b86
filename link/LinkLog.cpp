#include "link/LinkLog.h"

// QtFatalMsg as the lowest enabled level: no message of the category passes by default.
Q_LOGGING_CATEGORY(lcLink, "velkor.link", QtFatalMsg)
Q_LOGGING_CATEGORY(lcDiscovery, "velkor.discovery", QtFatalMsg)
