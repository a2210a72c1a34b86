#include "link/CBorcastFindIp.h"

#include "link/CIdentityParser.h"
#include "link/LinkLog.h"
#include "platform/Sockets.h"
#include "platform/ThreadStop.h"

#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QtEndian>

#include <algorithm>

CBorcastFindIp::CBorcastFindIp(QObject *parent) : QThread(parent)
{
    BroadCastFindDevRetDef::registerMetaType();
}

CBorcastFindIp::~CBorcastFindIp()
{
    // Owners stop the search first; this only keeps a forgotten one from outliving us.
    stopFind();
}

void CBorcastFindIp::configure(const QString &target, int intervalMs, bool broadcastMode)
{
    stopFind();
    m_configured = true;
    m_broadcastMode = broadcastMode;
    m_target = target;
    m_stop = false;
    m_interval = intervalMs;
}

void CBorcastFindIp::startFind()
{
    if (!m_configured)
        return;
    // A second start while running would race the thread's own fields.
    if (isRunning())
        stopFind();
    m_elapsed = 0;
    // The last result's strings may be shared with the owner's copies: they are let go
    // here, on the owner's thread, never by the search thread.
    m_result = BroadCastFindDevRetDef();
    m_answers.clear();
    m_stop = false;
    m_wake.reset();
    start();
}

void CBorcastFindIp::requestStop()
{
    ThreadStop::ask(
        this,
        ThreadStop::Request().setting(&m_stop).asking([this] { m_wake.set(); }).quittingLoop());
}

void CBorcastFindIp::retire(CBorcastFindIp *search)
{
    ThreadStop::end(search,
                    ThreadStop::Request(lcDiscovery(), QStringLiteral("the device search"), kStopMs)
                        .asking([search] { search->requestStop(); }));
}

void CBorcastFindIp::stopFind()
{
    requestStop();
    wait();
}

QByteArray CBorcastFindIp::searchDatagram(const QString &target, const QString &localAddress)
{
    return QStringLiteral("#%1,%2:").arg(target, localAddress).toLatin1() +
           QStringLiteral("%1$").arg(0).toLatin1();
}

bool CBorcastFindIp::isVirtualAdapter(const QString &name)
{
    for (const char *word : {"VMware", "VirtualBox", "VPN"}) {
        if (name.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void CBorcastFindIp::run()
{
    if (m_broadcastMode)
        broadcastSearch();
    else
        connectionSearch();
}

QList<CBorcastFindIp::Network> CBorcastFindIp::searchNetworks()
{
    QList<Network> networks;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &adapter : interfaces) {
        // A search on a virtual adapter reaches no device and only slows every pass down.
        if (isVirtualAdapter(adapter.humanReadableName()) || isVirtualAdapter(adapter.name()))
            continue;
        const QList<QNetworkAddressEntry> entries = adapter.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            const QHostAddress ip = entry.ip();
            if (entry.broadcast().isNull() || ip == QHostAddress(QHostAddress::LocalHost) ||
                ip.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            networks.append({entry.broadcast(), ip});
        }
    }
    return networks;
}

QString CBorcastFindIp::unusableRecordText(const BroadCastFindDevRetDef &record)
{
    // A record that names no address a single device could have is no finding: the caller
    // would connect to a broadcast or to nowhere.
    if (Sockets::isUsableIpv4(record.ip))
        return QString();
    return tr("设备报告的地址“%1”不是可用的 IPv4 单播地址。").arg(record.ip);
}

void CBorcastFindIp::collectNetworks()
{
    m_broadcasts.clear();
    m_localAddresses.clear();
    const QList<Network> networks = searchNetworks();
    for (const Network &network : networks) {
        m_broadcasts.append(network.broadcast);
        m_localAddresses.append(network.local);
    }
}

void CBorcastFindIp::finish(bool found, const QString &errorText)
{
    const QString unusable = found ? unusableRecordText(m_result) : QString();
    if (!unusable.isEmpty()) {
        found = false;
        m_result.errorText = unusable;
    } else if (!found) {
        m_result.errorText = errorText;
    }
    m_result.found = found;
    emit SendedDone(m_result);
}

void CBorcastFindIp::broadcastSearch()
{
    // One socket for the whole search: a device in power save answers a pass's datagram
    // only after that pass's wait slice, and the answer goes to the port the datagram came
    // from. A socket per pass would be gone by then unless it got port 6 back each time.
    QUdpSocket socket;
    // Without the right to bind port 6 the search goes out from a free port the system
    // picks; devices answer to the port a datagram came from.
    if (!socket.bind(QHostAddress::AnyIPv4, kLocalPort, QUdpSocket::DontShareAddress))
        socket.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress);
    for (;;) {
        if (m_stop)
            return;
        collectNetworks();
        if (m_broadcasts.isEmpty()) {
            finish(false, tr("没有在本电脑发现网卡设备。"));
            return;
        }
        for (int i = 0; i < m_broadcasts.size(); ++i) {
            socket.writeDatagram(searchDatagram(m_target, m_localAddresses.at(i).toString()),
                                 m_broadcasts.at(i), kSearchPort);
            m_wake.wait(m_interval);
            if (m_stop)
                return;
            readAnswers(socket);
            if (!m_answers.isEmpty()) {
                // Another device with the same code may answer a moment later.
                m_wake.wait(m_interval);
                if (m_stop)
                    return;
                readAnswers(socket);
                finishWithAnswers();
                return;
            }
        }
        m_elapsed += m_interval;
        emit Sended(m_elapsed);
    }
}

bool CBorcastFindIp::namesSender(const BroadCastFindDevRetDef &record, const QHostAddress &sender)
{
    bool isIpv4 = false;
    const quint32 from = sender.toIPv4Address(&isIpv4);
    quint32 named = 0;
    if (isIpv4 && Sockets::parseIpv4(record.ip, &named) && qFromBigEndian(named) == from)
        return true;
    qCWarning(lcDiscovery).noquote()
        << QStringLiteral("set aside the identity record of %1 naming %2: it came from %3")
               .arg(record.code, record.ip, sender.toString());
    return false;
}

void CBorcastFindIp::readAnswers(QUdpSocket &socket)
{
    while (socket.hasPendingDatagrams()) {
        char buffer[kReadLimit];
        QHostAddress sender;
        const qint64 length = socket.readDatagram(buffer, sizeof buffer, &sender);
        // Only the device asked for answers a search; a record naming another code is a
        // late answer to an earlier search, as good as garbage here.
        BroadCastFindDevRetDef record = m_result;
        if (length <= 0 || !CIdentityParser::parse(buffer, int(length), &record) ||
            record.code.compare(m_target, Qt::CaseInsensitive) != 0 || !namesSender(record, sender))
            continue;
        const bool heard = std::any_of(
            m_answers.cbegin(), m_answers.cend(),
            [&](const BroadCastFindDevRetDef &answer) { return answer.ip == record.ip; });
        if (!heard)
            m_answers.append(record);
    }
}

void CBorcastFindIp::finishWithAnswers()
{
    m_result = m_answers.first();
    if (m_answers.size() == 1) {
        finish(true);
        return;
    }
    QStringList addresses;
    for (const BroadCastFindDevRetDef &answer : qAsConst(m_answers))
        addresses << answer.ip;
    finish(false, tr("有多台设备回答U码 %1：%2。无法确定是哪一台，没有继续。")
                      .arg(m_target, addresses.join(tr("、"))));
}

void CBorcastFindIp::connectionSearch()
{
    quint32 address = 0;
    const bool validAddress = Sockets::parseIpv4(m_target, &address);
    Sockets::Handle socket = Sockets::kInvalid;
    bool connected = false;
    while (!connected) {
        if (m_stop) {
            Sockets::close(socket);
            return;
        }
        QElapsedTimer slice;
        slice.start();
        if (socket == Sockets::kInvalid) {
            socket = Sockets::createTcp();
            if (socket == Sockets::kInvalid) {
                finish(false, tr("建立通信失败（1）。"));
                return;
            }
            // Text that is no address cannot be connected to, now or later.
            if (!validAddress || !Sockets::setNonBlocking(socket, true)) {
                Sockets::close(socket);
                finish(false, tr("建立通信失败（2）。"));
                return;
            }
            // The identity port is a command connection too (see Sockets::connectCommand).
            Sockets::setNoDelay(socket, true);
            Sockets::startConnect(socket, m_target, kIdentityPort);
        }
        const WakeEvent::SocketWait waited = m_wake.waitWritable(socket, m_interval);
        if (waited == WakeEvent::SocketWait::Woken)
            continue; // the stop check at the top ends it
        if (waited == WakeEvent::SocketWait::Ready) {
            if (Sockets::connectSucceeded(socket))
                break;
            // Refused or unreachable: the device may come up later. Count the slice as
            // unanswered and try again with a fresh socket when it is over.
            Sockets::close(socket);
            const int left = m_interval - int(slice.elapsed());
            if (left > 0)
                m_wake.wait(left);
            if (m_stop)
                return;
        }
        m_elapsed += m_interval;
        emit Sended(m_elapsed);
    }
    if (m_stop) {
        Sockets::close(socket);
        return;
    }
    if (Sockets::waitReadable(socket, kIdentityWaitMs) != Sockets::Wait::Ready) {
        finish(false, tr("可以找到设备，但没有响应主机的询问。"));
        Sockets::close(socket);
        return;
    }
    char buffer[kReadLimit];
    const Sockets::IoResult read = Sockets::receiveSome(socket, buffer, sizeof buffer);
    Sockets::close(socket);
    const bool found = read.bytes > 0 && CIdentityParser::parse(buffer, int(read.bytes), &m_result);
    finish(found, tr("设备返回了不可识别的认证。"));
}
