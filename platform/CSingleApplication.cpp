#include "platform/CSingleApplication.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

#include <unistd.h>

namespace {

// Per-user place for the lock and the socket: the runtime folder (mode 0700) when there is
// one, else the temporary folder with the user id in the names.
QString instanceBaseName(const QString &appId)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    const QByteArray key = appId.toUtf8() + '-' + QByteArray::number(uint(::getuid()));
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    return dir + QStringLiteral("/velkor-") + hash;
}

} // namespace

CSingleApplication::CSingleApplication(const QString &appId, int &argc, char **argv)
    : QApplication(argc, argv), m_appId(appId)
{
    const QString base = instanceBaseName(appId);
    m_serverName = base + QStringLiteral(".sock");
    m_lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
    } else {
        // A lock whose owner died is removed by QLockFile itself; one still held means a
        // live instance, provided its socket answers.
        m_otherInstanceRunning = true;
    }
}

CSingleApplication::~CSingleApplication()
{
    if (m_server)
        m_server->close();
}

void CSingleApplication::listen()
{
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(m_serverName);
    connect(m_server, &QLocalServer::newConnection, this, &CSingleApplication::readConnection);
}

void CSingleApplication::readConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            qint64 answerByMs = 0; // when the sender stops waiting (ms since 1970)
            QString message;
            in >> answerByMs >> message;
            if (!in.commitTransaction())
                return;
            // Too late for its sender: it has told its user the hand-over failed.
            if (QDateTime::currentMSecsSinceEpoch() > answerByMs - kAnswerMarginMs) {
                socket->disconnectFromServer();
                return;
            }
            socket->write("ack", 3);
            socket->flush();
            emit messageReceived(message);
        });
    }
}

bool CSingleApplication::sendMessage(const QString &message, int timeoutMs)
{
    if (!m_otherInstanceRunning)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    const qint64 answerByMs = QDateTime::currentMSecsSinceEpoch() + timeoutMs;
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << answerByMs << message;
    socket.write(payload);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    // The answer may come with the bytes' write already.
    const bool answered =
        socket.bytesAvailable() > 0 || socket.waitForReadyRead(int(deadline.remainingTime()));
    socket.disconnectFromServer();
    return answered;
}

void CSingleApplication::setActivationWindow(QWidget *window, bool activateOnMessage)
{
    m_window = window;
    disconnect(this, &CSingleApplication::messageReceived, this,
               &CSingleApplication::activateWindow);
    if (activateOnMessage)
        connect(this, &CSingleApplication::messageReceived, this,
                &CSingleApplication::activateWindow);
}

void CSingleApplication::activateWindow()
{
    if (!m_window)
        return;
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
