#pragma once

#include <QThread>

// A thread that runs an event loop for objects moved onto it. startLoop() returns once the
// loop can take events, so whatever is posted to the thread afterwards wakes a loop that
// exists; a post made before that would be picked up only when the loop first looks.
class EventLoopThread : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;

    // Starts the thread and waits until its event loop is set up.
    void startLoop();
};
