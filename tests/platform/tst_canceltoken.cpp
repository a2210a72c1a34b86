// A stop request reaches a worker inside a socket call, and never a socket it does not own.
#include "platform/CancelToken.h"
#include "platform/Sockets.h"

#include <QTcpServer>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// Long enough that a worker which returns has certainly been woken, not timed out.
constexpr int kSilentMs = 600000;

} // namespace

class tst_CancelToken : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void wakesWorker_data();
    void wakesWorker();
    void cancelledBeforeTheCall();
    void closedSocketLeavesTheToken();

private:
    // Connects to the silent listener on the calling thread.
    Sockets::Handle connectToSilentPeer(bool nonBlocking);

    QTcpServer m_server; // accepts (in the kernel's backlog) and never says a word
};

void tst_CancelToken::init()
{
    if (!m_server.isListening())
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
}

Sockets::Handle tst_CancelToken::connectToSilentPeer(bool nonBlocking)
{
    return Sockets::connectTcp(QStringLiteral("127.0.0.1"), m_server.serverPort(), 5000,
                               nonBlocking);
}

void tst_CancelToken::wakesWorker_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("blocking receive") << "receive";
    QTest::newRow("wait for data") << "wait";
    QTest::newRow("pause") << "sleep";
}

void tst_CancelToken::wakesWorker()
{
    QFETCH(QString, call);
    CancelToken token;
    std::atomic<bool> inside{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> woken{false};
    std::thread worker([&] {
        CancelToken::Scope scope(&token);
        Sockets::Handle socket = Sockets::kInvalid;
        if (call != QLatin1String("sleep")) {
            socket = connectToSilentPeer(call == QLatin1String("wait"));
            Sockets::setReceiveTimeout(socket, kSilentMs);
        }
        char byte = 0;
        inside = true;
        if (call == QLatin1String("receive"))
            woken = Sockets::receiveSome(socket, &byte, 1).bytes == 0;
        else if (call == QLatin1String("wait"))
            woken = Sockets::waitReadable(socket, kSilentMs) == Sockets::Wait::Failed;
        else
            woken = !token.sleep(kSilentMs);
        Sockets::close(socket);
        finished = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return inside.load(); }, 10000));
    token.cancel();
    const bool returned = QTest::qWaitFor([&] { return finished.load(); }, 60000);
    if (!returned) {
        // Let the thread go rather than abort on a joinable std::thread.
        worker.detach();
        QFAIL("the worker was not woken");
    }
    worker.join();
    QVERIFY(woken);
    QVERIFY(token.isCancelled());
}

void tst_CancelToken::cancelledBeforeTheCall()
{
    CancelToken token;
    token.cancel();
    CancelToken::Scope scope(&token);
    Sockets::Handle socket = connectToSilentPeer(true);
    // A connect under a stopped token fails, and so does any wait.
    QCOMPARE(socket, Sockets::kInvalid);
    QVERIFY(!token.sleep(kSilentMs));

    token.reset();
    socket = connectToSilentPeer(true);
    QVERIFY(socket != Sockets::kInvalid);
    QCOMPARE(Sockets::waitWritable(socket, 5000), Sockets::Wait::Ready);
    Sockets::close(socket);
}

void tst_CancelToken::closedSocketLeavesTheToken()
{
    CancelToken token;
    Sockets::Handle first = Sockets::kInvalid;
    {
        CancelToken::Scope scope(&token);
        first = connectToSilentPeer(true);
        QVERIFY(first != Sockets::kInvalid);
    }
    const Sockets::Handle number = first;
    Sockets::close(first);
    // The system hands the same number out again to a socket nobody asked to stop.
    Sockets::Handle other = connectToSilentPeer(true);
    QVERIFY(other != Sockets::kInvalid);
    QCOMPARE(other, number);
    token.cancel();
    QCOMPARE(Sockets::sendSome(other, "x", 1).bytes, qint64(1));
    Sockets::close(other);
}

QTEST_GUILESS_MAIN(tst_CancelToken)
#include "tst_canceltoken.moc"
