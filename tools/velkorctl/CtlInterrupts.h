#pragma once

class QDeadlineTimer;

// Routes SIGINT and SIGTERM into a socket pair for the life of the object: the handler only
// writes one byte (kInterrupted), so a command can wait on the read end, or watch it from an
// event loop, and stop its work cleanly. One object at a time.
class CtlInterrupts
{
public:
    static constexpr char kInterrupted = 1;
    // What wait(deadline) returns when the deadline passed first.
    static constexpr char kTimedOut = -1;

    CtlInterrupts();
    ~CtlInterrupts();
    CtlInterrupts(const CtlInterrupts &) = delete;
    CtlInterrupts &operator=(const CtlInterrupts &) = delete;

    bool isOpen() const { return m_open; }
    // -1 when the pair could not be made.
    int readEnd() const;
    // Writes another reason; safe from any thread and from a signal handler.
    static void post(char why);
    // Blocks until a byte arrives and returns it (0 when the pair broke).
    char wait() const;
    // The same, up to the deadline.
    char wait(QDeadlineTimer deadline) const;
    // Whether the last signal caught was SIGTERM (a service stopped), not Ctrl-C.
    static bool terminated();

private:
    bool m_open = false;
};
