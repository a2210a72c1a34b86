// velkorctl sync: the sync monitor over the catalogue's fixed-IP devices.
#include "CtlCommand.h"

#include "sync/CSyncThread.h"
#include "sync/FixedIpDevices.h"

#include <QDir>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_wakePipe[2] = {-1, -1};
constexpr char kInterrupted = 1;
constexpr char kFinished = 2;

// Safe in a signal handler: one write(2).
void wakeUp(char why)
{
    [[maybe_unused]] const ssize_t rc = ::write(g_wakePipe[1], &why, 1);
}

extern "C" void onInterrupt(int)
{
    wakeUp(kInterrupted);
}

// A socket pair that SIGINT, SIGTERM and the monitor's end write to, for the life of the
// object.
class WakePipe
{
public:
    WakePipe()
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_wakePipe) != 0)
            return;
        struct sigaction action = {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, &m_oldInt);
        ::sigaction(SIGTERM, &action, &m_oldTerm);
        m_open = true;
    }
    ~WakePipe()
    {
        if (!m_open)
            return;
        ::sigaction(SIGINT, &m_oldInt, nullptr);
        ::sigaction(SIGTERM, &m_oldTerm, nullptr);
        ::close(g_wakePipe[0]);
        ::close(g_wakePipe[1]);
        g_wakePipe[0] = g_wakePipe[1] = -1;
    }
    bool isOpen() const { return m_open; }

    // The first reason written: kInterrupted or kFinished.
    char wait()
    {
        for (;;) {
            // poll() first: signal handlers run while it blocks, also under sanitizers.
            pollfd fd{g_wakePipe[0], POLLIN, 0};
            if (::poll(&fd, 1, -1) < 0 && errno == EINTR)
                continue;
            char why = 0;
            const ssize_t rc = ::read(g_wakePipe[0], &why, 1);
            if (rc == 1)
                return why;
            if (rc < 0 && errno == EINTR)
                continue;
            return kFinished;
        }
    }

private:
    bool m_open = false;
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

    WakePipe wake;
    if (!wake.isOpen()) {
        ctlErr() << "velkorctl sync: cannot watch for Ctrl-C\n";
        return CtlExit::Failed;
    }
    CSyncThread monitor;
    monitor.setJob(loadFixedIpDevices(), folder);
    monitor.setSingleCycle(once);
    // The monitor's thread prints its own lines and says when it ends; this thread only
    // waits for that or for Ctrl-C, so no event loop hands anything between the two.
    QObject::connect(&monitor, &CSyncThread::SendInfo, [](const QString &line) {
        ctlOut() << line << '\n';
        ctlOut().flush();
    });
    QObject::connect(&monitor, &QThread::finished, [] { wakeUp(kFinished); });

    monitor.start();
    const bool interrupted = wake.wait() == kInterrupted;
    if (interrupted)
        monitor.requestStop();
    monitor.wait();

    if (interrupted)
        return CtlExit::Interrupted;
    if (once && monitor.lastCycle().clean())
        return CtlExit::Ok;
    return CtlExit::Failed;
}

} // namespace
