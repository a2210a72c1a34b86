/*
 * Keeps a count for each upper-cased code, a queue of codes still to be sent, and one UDP socket
 * bound on the first search. search() and repeat() queue a code at most once. The pace timer runs
 * sendBurst(), which sends up to kBurst codes to every network's broadcast address and re-arms
 * itself while codes remain. readAnswers() parses each datagram and reports it only for a code
 * still searched. The last stop() schedules closeWhenIdle() for the next turn of the event loop.
 */
#include "link/CodeSearch.h"

#include "link/CBorcastFindIp.h"
#include "link/CIdentityParser.h"

#include <QNetworkProxy>

CodeSearch::CodeSearch(QObject *parent)
    : QObject(parent), m_socket(this), m_pace(this), m_idleClose(this)
{
    BroadCastFindDevRetDef::registerMetaType();
    // Without this, an application-wide proxy setting could apply to the datagrams.
    m_socket.setProxy(QNetworkProxy::NoProxy);
    m_pace.setSingleShot(true);
    m_idleClose.setSingleShot(true);
    m_idleClose.setInterval(0);
    connect(&m_pace, &QTimer::timeout, this, &CodeSearch::sendBurst);
    // Closing is left to the next turn of the loop: stop() may come from a slot connected to
    // answered, while the socket is still being read.
    connect(&m_idleClose, &QTimer::timeout, this, &CodeSearch::closeWhenIdle);
    connect(&m_socket, &QUdpSocket::readyRead, this, &CodeSearch::readAnswers);
}

QString CodeSearch::key(const QString &code)
{
    return code.toUpper();
}

void CodeSearch::search(const QString &code)
{
    const QString k = key(code);
    // Example: search("ab12") then search("AB12") leaves a count of 2, the spelling "ab12" and a
    // single queue entry.
    if (m_searched[k]++ == 0)
        m_spelling.insert(k, code);
    if (m_socket.state() == QAbstractSocket::UnconnectedState) {
        // Devices answer to the port a datagram came from; port 6 is only the custom.
        if (!m_socket.bind(QHostAddress::AnyIPv4, CBorcastFindIp::kLocalPort,
                           QUdpSocket::DontShareAddress))
            m_socket.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress);
    }
    enqueue(k);
}

void CodeSearch::repeat(const QString &code)
{
    const QString k = key(code);
    if (m_searched.contains(k))
        enqueue(k);
}

void CodeSearch::stop(const QString &code)
{
    const QString k = key(code);
    auto it = m_searched.find(k);
    if (it == m_searched.end())
        return;
    // Only the stop() matching the last outstanding search() removes the code.
    if (--it.value() > 0)
        return;
    m_searched.erase(it);
    m_spelling.remove(k);
    // A stopped code leaves the queue too, so its datagram is never sent.
    if (m_queued.remove(k))
        m_queue.removeOne(k);
    if (m_searched.isEmpty())
        m_idleClose.start();
}

void CodeSearch::enqueue(const QString &k)
{
    if (m_queued.contains(k))
        return;
    m_queued.insert(k);
    m_queue.append(k);
    // Sent from the event loop, never from inside the caller's call: a burst may report.
    if (!m_pace.isActive()) {
        // Example: a burst 5 ms ago arms the timer for 15 ms; no burst yet, or one 20 ms or more
        // ago, arms it for 0, firing on the next loop turn.
        const qint64 since = m_lastBurst.isValid() ? m_lastBurst.elapsed() : kPaceMs;
        m_pace.start(int(qMax<qint64>(0, kPaceMs - since)));
    }
}

void CodeSearch::sendBurst()
{
    m_lastBurst.start();
    // Networks are read once per burst and used for every code in it.
    const QList<CBorcastFindIp::Network> networks = CBorcastFindIp::searchNetworks();
    QStringList unsent;
    for (int sent = 0; sent < kBurst && !m_queue.isEmpty(); ++sent) {
        const QString k = m_queue.takeFirst();
        m_queued.remove(k);
        const QString code = m_spelling.value(k, k);
        for (const CBorcastFindIp::Network &network : networks) {
            m_socket.writeDatagram(CBorcastFindIp::searchDatagram(code, network.local.toString()),
                                   network.broadcast, CBorcastFindIp::kSearchPort);
        }
        // Codes sent with no network are reported only after the loop and after the timer is
        // re-armed, since a slot of answered may call search() or stop() and change the queue.
        if (networks.isEmpty())
            unsent.append(k);
    }
    if (!m_queue.isEmpty())
        m_pace.start(kPaceMs);
    for (const QString &k : qAsConst(unsent)) {
        if (!m_searched.contains(k))
            continue; // stopped meanwhile by a slot of an earlier report
        BroadCastFindDevRetDef record;
        record.errorText = CBorcastFindIp::tr("没有在本电脑发现网卡设备。");
        emit answered(k, record);
    }
}

void CodeSearch::readAnswers()
{
    while (m_socket.hasPendingDatagrams()) {
        char buffer[CBorcastFindIp::kReadLimit];
        QHostAddress sender;
        const qint64 length = m_socket.readDatagram(buffer, sizeof buffer, &sender);
        BroadCastFindDevRetDef record;
        if (length <= 0 || !CIdentityParser::parse(buffer, int(length), &record) ||
            !CBorcastFindIp::namesSender(record, sender))
            continue;
        const QString k = key(record.code);
        // Late answers for codes no longer searched are dropped here.
        if (!m_searched.contains(k))
            continue;
        record.errorText = CBorcastFindIp::unusableRecordText(record);
        // A record with a reason is still reported, with found false.
        record.found = record.errorText.isEmpty();
        emit answered(k, record);
    }
}

void CodeSearch::closeWhenIdle()
{
    // A search() made between the last stop() and this turn keeps the socket open.
    if (!m_searched.isEmpty())
        return;
    m_pace.stop();
    m_queue.clear();
    m_queued.clear();
    m_socket.close();
}
