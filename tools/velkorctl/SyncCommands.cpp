// velkorctl sync: the sync monitor over the catalogue's fixed-IP devices.
#include "CtlCommand.h"

#include "sync/CSyncThread.h"
#include "sync/FixedIpDevices.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QSocketNotifier>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

extern "C" void onInterrupt(int)
{
    const char byte = 1;
    // Nothing more can be done in a signal handler when the pipe is full.
    [[maybe_unused]] const ssize_t rc = ::write(g_signalPipe[1], &byte, 1);
}

// Routes SIGINT and SIGTERM to a socket pair for the life of the object, so that the event
// loop, not the handler, stops the monitor.
class InterruptPipe
{
public:
    InterruptPipe()
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
            return;
        struct sigaction action = {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, &m_oldInt);
        ::sigaction(SIGTERM, &action, &m_oldTerm);
        m_installed = true;
    }
    ~InterruptPipe()
    {
        if (!m_installed)
            return;
        ::sigaction(SIGINT, &m_oldInt, nullptr);
        ::sigaction(SIGTERM, &m_oldTerm, nullptr);
        ::close(g_signalPipe[0]);
        ::close(g_signalPipe[1]);
        g_signalPipe[0] = g_signalPipe[1] = -1;
    }
    int readEnd() const { return m_installed ? g_signalPipe[0] : -1; }

private:
    bool m_installed = false;
    struct sigaction m_oldInt = {};
    struct sigaction m_oldTerm = {};
};

int runSync(const QStringList &args);

const CtlCommand syncCommand(
    "sync", "LOCALDIR [--once]",
    "mirror LOCALDIR onto every fixed-IP device of the catalogue every 10 s, as the sync "
    "monitor does; --once works one cycle and exits 1 when a device or a file failed",
    runSync);

int runSync(const QStringList &args)
{
    QString folder;
    bool once = false;
    for (const QString &arg : args) {
        if (arg == QLatin1String("--once"))
            once = true;
        else if (arg.startsWith(QLatin1Char('-')))
            return ctlUsageError(syncCommand, QStringLiteral("unknown option ") + arg);
        else if (folder.isEmpty())
            folder = arg;
        else
            return ctlUsageError(syncCommand, QStringLiteral("one folder only"));
    }
    if (folder.isEmpty())
        return ctlUsageError(syncCommand, QStringLiteral("no folder given"));
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');

    CSyncThread monitor;
    monitor.setJob(loadFixedIpDevices(), folder);
    monitor.setSingleCycle(once);
    QObject::connect(
        &monitor, &CSyncThread::SendInfo, &monitor,
        [](const QString &line) {
            ctlOut() << line << '\n';
            ctlOut().flush();
        },
        Qt::QueuedConnection);
    // The lambda runs on this thread: the monitor object itself lives here.

    QEventLoop loop;
    QObject::connect(&monitor, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);

    bool interrupted = false;
    InterruptPipe pipe;
    std::unique_ptr<QSocketNotifier> notifier;
    if (pipe.readEnd() >= 0) {
        notifier = std::make_unique<QSocketNotifier>(pipe.readEnd(), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [&] {
            char byte;
            [[maybe_unused]] const ssize_t rc = ::read(pipe.readEnd(), &byte, 1);
            notifier->setEnabled(false);
            interrupted = true;
            monitor.requestStop();
            loop.quit();
        });
    }

    monitor.start();
    loop.exec();
    monitor.wait();
    // Lines still queued from the monitor's last moments.
    QCoreApplication::sendPostedEvents(&monitor);
    notifier.reset();

    if (interrupted)
        return CtlExit::Interrupted;
    if (once && monitor.lastCycle().clean())
        return CtlExit::Ok;
    return CtlExit::Failed;
}

} // namespace
