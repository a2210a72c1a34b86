#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLocalServer;
class QLockFile;

// One running instance per user and application id. The first process holds a lock file
// and listens on a local socket that only its user can reach; a later process finds the
// lock held and can hand a message over. A lock left by a crashed process is stale and
// does not block the next start.
//
// A hand-over is all or nothing for the sender's user: the sender waits a bounded time for
// the running instance to take the message, and a message that instance reads only after
// that (it was busy) is dropped, since its sender has already said it failed. Retrying then
// never delivers twice.
class CSingleApplication : public QApplication
{
    Q_OBJECT
public:
    CSingleApplication(const QString &appId, int &argc, char **argv);
    ~CSingleApplication() override;

    QString id() const { return m_appId; }
    bool isRunning() const { return m_otherInstanceRunning; }
    // Hands message to the running instance, waiting at most timeoutMs in all for it to be
    // taken; false when nobody took it in time (and the instance will drop it later).
    bool sendMessage(const QString &message, int timeoutMs);
    // How long before the sender's limit a message must be taken: room for the answer to
    // reach the sender in time.
    static constexpr int kAnswerMarginMs = 1000;

    void setActivationWindow(QWidget *window, bool activateOnMessage = true);
    QWidget *activationWindow() const { return m_window; }

public slots:
    // Clears the minimised bit (keeping the others), raises and focuses the window.
    void activateWindow();

signals:
    void messageReceived(const QString &message);

private:
    void listen();
    void readConnection();

    QString m_appId;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QPointer<QWidget> m_window;
    bool m_otherInstanceRunning = false;
};
