#pragma once

#include "link/BroadCastFindDevRetDef.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QUdpSocket>

// Searches by U-code for many devices at once, from one UDP socket run by the owner's event
// loop: no thread and no socket per search. Each send puts the search datagram of one code on
// every network of this PC (CBorcastFindIp's datagram, from local port 6 when it can be
// bound); datagrams go out in bursts of kBurst every kPaceMs, so that a round over hundreds of
// devices reaches a shared radio as a trickle. A datagram names a single U-code, the only
// form devices read, so each code costs its own datagram; what is shared is the socket that
// hears every answer.
//
// A code is searched from search() until as many stop() calls; repeat() sends it once more.
// answered comes for each record that names a code being searched (found set, or a reason the
// record is no finding), and for each code sent while this PC has no network; records that do
// not parse, and late answers for codes no longer searched, are dropped. The socket is closed
// while nothing is searched. Belongs to the thread it was made on.
class CodeSearch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBurst = 16;
    static constexpr int kPaceMs = 20;

    explicit CodeSearch(QObject *parent = nullptr);

    // Starts searching a code and sends its first datagram.
    void search(const QString &code);
    // Sends another datagram for a code still searched, unless one is waiting to go out.
    void repeat(const QString &code);
    void stop(const QString &code);

    // Codes compare without regard to case, as devices report them.
    static QString key(const QString &code);

signals:
    void answered(const QString &code, const BroadCastFindDevRetDef &record);

private:
    void enqueue(const QString &code);
    void sendBurst();
    void readAnswers();
    void closeWhenIdle();

    QUdpSocket m_socket;
    QTimer m_pace;
    QTimer m_idleClose;
    QElapsedTimer m_lastBurst;
    QHash<QString, int> m_searched;     // by key: how many search() calls wait for it
    QHash<QString, QString> m_spelling; // by key: the code as the first search() gave it
    QStringList m_queue;                // keys whose datagram is still to go out, in order
    QSet<QString> m_queued;             // the same keys, to look up
};
