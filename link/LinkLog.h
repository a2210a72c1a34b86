#pragma once

#include <QLoggingCategory>

// The log category of this library, "velkor.link": silent unless a logging rule turns it on
// (QT_LOGGING_RULES="velkor.*=true", or velkorctl --verbose).
Q_DECLARE_LOGGING_CATEGORY(lcLink)

// "velkor.discovery": identity records the searches set aside (an address that is not the
// sender's), silent like velkor.link unless a rule turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcDiscovery)
