#include "link/IdentityCheck.h"

#include "link/CBorcastFindIp.h"
#include "link/CIdentityParser.h"
#include "platform/Sockets.h"

#include <QNetworkProxy>

IdentityCheck::IdentityCheck(const QString &address, int sliceMs, QObject *parent)
    : QObject(parent), m_address(address), m_sliceMs(sliceMs), m_socket(this), m_nextAttempt(this),
      m_answerWait(this)
{
    BroadCastFindDevRetDef::registerMetaType();
    // A device on the plant's network is never reached through a proxy.
    m_socket.setProxy(QNetworkProxy::NoProxy);
    m_nextAttempt.setSingleShot(true);
    m_answerWait.setSingleShot(true);
    m_answerWait.setInterval(CBorcastFindIp::kIdentityWaitMs);
    connect(&m_nextAttempt, &QTimer::timeout, this, &IdentityCheck::attempt);
    connect(&m_answerWait, &QTimer::timeout, this, &IdentityCheck::answerMissing);
    connect(&m_socket, &QTcpSocket::connected, &m_answerWait, qOverload<>(&QTimer::start));
    connect(&m_socket, &QTcpSocket::readyRead, this, &IdentityCheck::readRecord);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &IdentityCheck::connectionFailed);
}

void IdentityCheck::start()
{
    // Text that is no address cannot be connected to, now or later.
    quint32 unused = 0;
    if (!Sockets::parseIpv4(m_address, &unused)) {
        finish(false, CBorcastFindIp::tr("建立通信失败（2）。"));
        return;
    }
    attempt();
}

void IdentityCheck::cancel()
{
    m_done = true;
    m_nextAttempt.stop();
    m_answerWait.stop();
    m_socket.abort();
}

void IdentityCheck::attempt()
{
    if (m_done)
        return;
    m_slice.start();
    m_received.clear();
    // By address: a host name would start a look-up thread.
    m_socket.connectToHost(QHostAddress(m_address), CBorcastFindIp::kIdentityPort);
}

void IdentityCheck::connectionFailed()
{
    if (m_done)
        return;
    // Closed by the device after it was connected: what arrived decides.
    if (m_answerWait.isActive()) {
        readRecord();
        if (!m_done)
            finish(false, CBorcastFindIp::tr("设备返回了不可识别的认证。"));
        return;
    }
    // Refused or unreachable: the device may come up later; try again after the slice.
    m_socket.abort();
    m_nextAttempt.start(qMax(0, m_sliceMs - int(m_slice.elapsed())));
}

void IdentityCheck::readRecord()
{
    if (m_done)
        return;
    const qint64 room = CBorcastFindIp::kReadLimit - m_received.size();
    if (room > 0)
        m_received += m_socket.read(room);
    if (CIdentityParser::parse(m_received, &m_result)) {
        finish(true, QString());
        return;
    }
    if (m_received.size() >= CBorcastFindIp::kReadLimit)
        finish(false, CBorcastFindIp::tr("设备返回了不可识别的认证。"));
}

void IdentityCheck::answerMissing()
{
    if (m_received.isEmpty())
        finish(false, CBorcastFindIp::tr("可以找到设备，但没有响应主机的询问。"));
    else
        finish(false, CBorcastFindIp::tr("设备返回了不可识别的认证。"));
}

void IdentityCheck::finish(bool found, const QString &errorText)
{
    if (m_done)
        return;
    const QString unusable = found ? CBorcastFindIp::unusableRecordText(m_result) : QString();
    m_result.found = found && unusable.isEmpty();
    m_result.errorText = m_result.found ? QString() : (found ? unusable : errorText);
    cancel();
    emit finished(m_result);
}
