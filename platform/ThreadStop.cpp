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

void dispose(QThread *thread, unsigned long limitMs, const QLoggingCategory &log,
             const QString &what)
{
    if (join(thread, limitMs, log, what)) {
        delete thread;
        return;
    }
    thread->disconnect();
    thread->setParent(nullptr);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // It may have ended before the connection was made.
    if (thread->isFinished())
        thread->deleteLater();
}

} // namespace ThreadStop
