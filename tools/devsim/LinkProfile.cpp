/*
 * Reads link settings from key/value text and draws the per-answer and per-connection randomness
 * from the global generator.
 */
#include "LinkProfile.h"

#include <QRandomGenerator>
#include <QTcpSocket>

#include <sys/socket.h>

LinkProfile LinkProfile::wifi()
{
    LinkProfile link;
    link.latencyMs = 10;
    link.jitterMs = 10;
    link.rateKBps = 2000;
    return link;
}

bool LinkProfile::apply(const QString &key, const QString &value, bool *known)
{
    *known = true;
    // "link" replaces the whole profile. Settings given before it are therefore lost, and settings
    // after it adjust the preset.
    if (key == QLatin1String("link")) {
        const QString name = value.trimmed().toLower();
        if (name == QLatin1String("wifi"))
            *this = wifi();
        else if (name == QLatin1String("none") || name == QLatin1String("loopback"))
            *this = LinkProfile();
        else
            return false;
        return true;
    }
    int *field = key == QLatin1String("latency")  ? &latencyMs
                 : key == QLatin1String("jitter") ? &jitterMs
                 : key == QLatin1String("rate")   ? &rateKBps
                 : key == QLatin1String("reset")  ? &resetPermille
                                                  : nullptr;
    if (!field) {
        *known = false;
        return false;
    }
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    // Per mille tops out at 1000, which means every connection. Rate tops out at 1,000,000 kB/s,
    // and latency or jitter at 600,000 ms. A rejected value leaves the field unchanged.
    const int limit = field == &resetPermille ? 1000 : field == &rateKBps ? 1000000 : 600000;
    if (!ok || number < 0 || number > limit)
        return false;
    *field = number;
    return true;
}

int LinkProfile::replyDelayMs() const
{
    if (jitterMs <= 0)
        return latencyMs;
    // bounded(n) gives 0..n-1, so adding 1 makes jitter inclusive: latency 10 with jitter 10 gives
    // 10..20 ms.
    return latencyMs + int(QRandomGenerator::global()->bounded(jitterMs + 1));
}

bool LinkProfile::drawReset() const
{
    // The draw is 0..999, so 1000 resets every connection and 1 resets about one in a thousand.
    return resetPermille > 0 && int(QRandomGenerator::global()->bounded(1000)) < resetPermille;
}

int LinkProfile::resetAfterMs() const
{
    return int(QRandomGenerator::global()->bounded(1000));
}

void LinkProfile::resetConnection(QTcpSocket *socket)
{
    // No lingering: close() then sends RST instead of FIN.
    const linger now{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
    socket->abort();
}
