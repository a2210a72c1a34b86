#pragma once

#include <QString>

// "%1B", "%1KB", "%1MB" or "%1GB" with two decimals; negative counts read as bytes.
QString formatSize(qint64 bytes);
