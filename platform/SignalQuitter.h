#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a clean quit of the event loop (self-pipe: the handler only
// writes one byte, the loop does the rest).
class SignalQuitter : public QObject
{
    Q_OBJECT
public:
    explicit SignalQuitter(QObject *parent = nullptr);
    ~SignalQuitter() override;

    bool install();

signals:
    void quitRequested();

private:
    static void onSignal(int);
    static int s_fds[2];
    QSocketNotifier *m_notifier = nullptr;
};
