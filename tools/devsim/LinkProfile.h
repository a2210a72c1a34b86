#pragma once

#include <QString>

class QTcpSocket;

// How the radio link of one device behaves, so that a run on the loopback looks like one
// over Wi-Fi: every command and identity answer leaves latency + a random 0..jitter ms late,
// data ports move at most rate kB/s (1 kB = 1,000 bytes) and each connection is reset, at a
// random moment within its first second, with a chance of reset per mille. All zero: the
// loopback as it is.
struct LinkProfile
{
    int latencyMs = 0;
    int jitterMs = 0;
    int rateKBps = 0; // 0: unpaced
    int resetPermille = 0;

    // "link=wifi": a shop-floor Wi-Fi link, reset left at 0 so that figures stay comparable.
    static LinkProfile wifi();

    // Sets one value by its key (link, latency, jitter, rate, reset). *known is false for
    // any other key; the result is false for a bad value.
    bool apply(const QString &key, const QString &value, bool *known);

    qint64 bytesPerSecond() const { return qint64(rateKBps) * 1000; }
    // The delay of one answer.
    int replyDelayMs() const;
    // Whether this connection is to be reset (drawn once per connection).
    bool drawReset() const;
    // When a drawn reset strikes, in ms after the connection began.
    int resetAfterMs() const;
    // Ends a connection the way a lost radio link does for the peer: with a reset.
    static void resetConnection(QTcpSocket *socket);
};
