#pragma once

#include "link/BroadCastFindDevRetDef.h"
#include "platform/WakeEvent.h"

#include <QHostAddress>
#include <QList>
#include <QThread>

class QUdpSocket;

#include <atomic>

// Finds one device and learns its address, type code and network mode, on a thread of its
// own. Broadcast mode sends "#CODE,localIP:0$" to UDP port 1111 on every IPv4 network of
// this PC and waits for the device's identity record, all from one UDP socket bound for the
// whole search (to port 6 when it can be bound), so a late answer is still heard in a later
// pass. Once the device answers, the search listens one more interval: when a second device
// answers for the same code, it names both and finds neither. Connection mode connects to TCP port
// 1112 of a known address, where the device sends its record unasked.
//
// Signals: Sended(elapsed) after every unsuccessful pass (broadcast) or wait slice
// (connection); SendedDone once at the end of a search that was not stopped, and never
// after it. A stopped search emits nothing once stopFind has returned (signals queued before
// that are still delivered: owners that must not see them drop them). The search
// never gives up by itself: the owner decides how long to wait and stops it.
//
// configure, startFind and stopFind belong to the owner's thread.
class CBorcastFindIp : public QThread
{
    Q_OBJECT
public:
    static constexpr quint16 kSearchPort = 1111;
    static constexpr quint16 kIdentityPort = 1112;
    static constexpr quint16 kLocalPort = 6;
    static constexpr int kReadLimit = 1024;
    static constexpr int kIdentityWaitMs = 200;
    // How long an owner that lets go of a stopped search waits for it to end.
    static constexpr unsigned long kStopMs = 3000;

    explicit CBorcastFindIp(QObject *parent = nullptr);
    ~CBorcastFindIp() override;

    void configure(const QString &target, int intervalMs, bool broadcastMode);
    void startFind();
    void stopFind();
    // Asks the search to stop and returns at once; stopFind() also waits for its end.
    void requestStop();
    // Asks search to stop and lets go of it: deleted once it ends, waited for at most kStopMs
    // (ThreadStop::dispose), with a line in the log when it did not end in time.
    static void retire(CBorcastFindIp *search);

    // One IPv4 network of this PC a search goes out on.
    struct Network
    {
        QHostAddress broadcast;
        QHostAddress local; // this PC's address there, which the datagram names
    };

    // The datagram that asks for target on a network where this PC has localAddress.
    static QByteArray searchDatagram(const QString &target, const QString &localAddress);
    // Every network with a broadcast address, loopback and virtual adapters left out.
    static QList<Network> searchNetworks();
    // Why a parsed record cannot be taken for a finding (its address names no single
    // device), or nothing when it can.
    static QString unusableRecordText(const BroadCastFindDevRetDef &record);
    // Whether an adapter looks like a virtual or tunnel one, which the broadcast skips.
    static bool isVirtualAdapter(const QString &name);
    // Whether a record that came in a datagram names the address it came from; one that
    // names another is logged and must be set aside: it would send the caller elsewhere.
    static bool namesSender(const BroadCastFindDevRetDef &record, const QHostAddress &sender);

signals:
    void Sended(int elapsed);
    void SendedDone(const BroadCastFindDevRetDef &result);

protected:
    void run() override;

private:
    void collectNetworks();
    void broadcastSearch();
    // Reads every datagram waiting on the search socket and keeps each answer for the
    // target, one per address.
    void readAnswers(QUdpSocket &socket);
    void finishWithAnswers();
    void connectionSearch();
    void finish(bool found, const QString &errorText = QString());

    WakeEvent m_wake;
    QString m_target;
    int m_interval = 100;
    std::atomic<bool> m_stop{false};
    int m_elapsed = 0;
    QList<QHostAddress> m_broadcasts;
    QList<QHostAddress> m_localAddresses;
    bool m_configured = false;
    bool m_broadcastMode = true;
    BroadCastFindDevRetDef m_result;
    QList<BroadCastFindDevRetDef> m_answers;
};
