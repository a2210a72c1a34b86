#include "actions/FilesLog.h"

// QtFatalMsg as the lowest enabled level: no message of the category passes by default.
Q_LOGGING_CATEGORY(lcFiles, "velkor.files", QtFatalMsg)
