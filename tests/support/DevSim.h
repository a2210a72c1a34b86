#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Starts, controls and stops the device simulator `velkor-devsim` for a test.
//
//     DevSim sim;
//     sim.addDevice({"K7P", "A1", 2, "127.0.0.5"});
//     QVERIFY2(sim.start(), qPrintable(sim.errorString()));
//     QFile::exists(sim.root("K7P") + "/PROG1.NC");           // the device's storage
//     sim.setFault("K7P", "DIR", "busy", {}, 1);             // next DIR answers "busy"
//     sim.setFault("K7P", "RF", "drop", "100");              // every download cut at 100 bytes
//     sim.setFault("K7P", "MODE", "body", "ok\n2");          // exact reply body
//     QCOMPARE(sim.counter("K7P", "data_connections"), 1);
//     QCOMPARE(sim.lastRequest("K7P", "DIR"), QByteArray("#DIR,0000000001\n/*"));
//
// Devices listen on their own address (any 127.x.y.z; give each device of a test its own so
// tests can run side by side) on TCP 87, 1112 and 1114; UDP 1111 is shared. Every device gets
// an empty storage root in a temporary folder unless `populate` asks for sample programs.
// The simulator runs only inside the project's network namespace (velkor_in_netns); start()
// fails with an explanation elsewhere. Tests run side by side (ctest -j): start() waits while
// a simulator of another test in the same namespace uses one of its addresses or U-codes, so
// neither a bind nor a broadcast answer can collide.
//
// Families for faults and counters: the command tags DIR DEL RN NF RF MODE RST INFO VER
// FORMAT, plus SEARCH (UDP 1111), IDENT (TCP 1112) and UPDATE (TCP 1114). Fault kinds and
// counter names are listed in tools/devsim/README.md.
//
// Everything here blocks the calling thread briefly; use it from the test's own thread.
class DevSim
{
public:
    struct Device
    {
        QString code;
        QString type = QStringLiteral("A1");
        int mode = 2;
        QString address;
        // Optional extras, "key=value" as the simulator's --device option takes them
        // (hardware, software, remark, wifi, extra, signal, capacity, format_delay).
        QStringList extras;
        bool populate = false;
    };

    DevSim();
    ~DevSim(); // stops the simulator
    DevSim(const DevSim &) = delete;
    DevSim &operator=(const DevSim &) = delete;

    void addDevice(const Device &device);

    // True inside the project's test network namespace (velkor_in_netns). Only outside it may
    // a test skip; inside, a simulator that does not start is a failure.
    static bool insideTestNamespace();

    // Starts the simulator and waits for "ready"; false with errorString() on failure.
    bool start(int timeoutMs = 10000);
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_error; }

    QString root(const QString &code) const;
    QString address(const QString &code) const;

    // Queues a fault for one device's family ("*" for every device). times 0: until cleared;
    // delayMs delays the (faulty or normal) answer. arg is sent escaped, so it may hold any
    // bytes, line feeds included.
    bool setFault(const QString &code, const QString &family, const QString &kind,
                  const QByteArray &arg = QByteArray(), int times = 0, int delayMs = 0);
    bool clearFaults(const QString &code = QString(), const QString &family = QString());

    qint64 counter(const QString &code, const QString &name);
    // The most devices of this simulator that were answering a command at once (from the
    // request taken to the answer written, delays included) since start or
    // resetCounters() of every device; -1 when the channel failed.
    int busyDevicesPeak();
    // Raw bytes of the last request of a family, header and "*" included (for SEARCH the
    // datagram, for UPDATE the 12-byte request).
    QByteArray lastRequest(const QString &code, const QString &family);
    // Zeroes counters and captures.
    bool resetCounters(const QString &code = QString());
    // Changes a reported value at run time (remark, wifi, signal, software, type, mode ...).
    bool setValue(const QString &code, const QString &key, const QString &value);

    // Sends one control line; returns the reply line ("ok ..." or "err ..."), empty when the
    // channel failed.
    QString command(const QString &line);

    // Writes a firmware image with `velkor-devsim --make-firmware`.
    static bool makeFirmware(const QString &path, const QString &version, qint64 size = -1,
                             quint32 magic = 0x19870923, int limit = 1);
    // Fills a folder with the sample programs of `velkor-devsim --populate`.
    static bool populate(const QString &root);

    static QByteArray escape(const QByteArray &bytes);

private:
    bool lockResources(int timeoutMs);
    void releaseLocks();
    // U-code locks that a simulator of this process holds.
    static QSet<QString> &codesHeldHere();

    QList<Device> m_devices;
    std::vector<std::unique_ptr<QLockFile>> m_locks;
    QStringList m_heldCodes;
    QTemporaryDir m_dir;
    QProcess m_process;
    QTcpSocket m_control;
    quint16 m_controlPort = 0;
    QString m_error;
};
