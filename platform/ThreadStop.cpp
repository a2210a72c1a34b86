#include "platform/ThreadStop.h"

#include <QLoggingCategory>
#include <QThread>

namespace ThreadStop {

bool join(QThread *thread, unsigned long limitMs, const QLoggingCategory &log, const QString &what)
{
    if (thread->wait(limitMs))
        return true;
    qCWarning(log).noquote() << QStringLiteral("gave up waiting for %1 after %2 ms; it ends on "
                                               "its own")
                                    .arg(what)
                                    .arg(limitMs);
    return false;
}

} // namespace ThreadStop
