/*
 * Turns SIGTERM and SIGINT into a Qt signal through a socket pair. The handler writes one byte to
 * s_fds[0]; a notifier on s_fds[1] reads it in the event loop and emits quitRequested.
 */
#include "platform/SignalQuitter.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

// Static, because the signal handler has no object; shared by all instances and created only once.
int SignalQuitter::s_fds[2] = {-1, -1};

SignalQuitter::SignalQuitter(QObject *parent) : QObject(parent) {}

SignalQuitter::~SignalQuitter()
{
    // Restores the default actions, so a signal after destruction ends the process rather than
    // writing to a pair nobody reads.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

bool SignalQuitter::install()
{
    if (s_fds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, s_fds) != 0)
        return false;
    m_notifier = new QSocketNotifier(s_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        // Reads one byte per signal, so the notifier does not fire again for the same signal.
        if (::read(s_fds[1], &byte, 1) >= 0)
            emit quitRequested();
    });
    struct sigaction action = {};
    action.sa_handler = &SignalQuitter::onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

void SignalQuitter::onSignal(int)
{
    const char byte = 1;
    if (::write(s_fds[0], &byte, 1) < 0) {
        // Nothing can be done inside a signal handler.
    }
}
