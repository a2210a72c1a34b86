/*
 * Runs the device simulator from the command line. Two one-shot modes write a firmware image or
 * fill a folder with sample programs and exit. Otherwise it gathers device configurations from an
 * INI file and --device arguments and refuses to start outside the velkor0 network interface
 * unless --any-network is given. It then runs the Simulator until a signal or the simulator's own
 * quit request ends the event loop. The control port and "ready" go to standard output so a test
 * script can wait for them; errors of its own go to standard error with status 2.
 */
#include "DeviceConfig.h"
#include "FirmwareImage.h"
#include "SamplePopulator.h"
#include "Simulator.h"
#include "platform/SignalQuitter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QNetworkInterface>
#include <QTextStream>

#include <cmath>
#include <cstdio>

// The help text printed by --help. The device keys it lists are parsed by DeviceConfig, not in
// this file.
static const char *const description =
    "Simulates wireless USB disks for tests and demonstrations: the command port 87, discovery\n"
    "on UDP 1111, the identity port 1112 and the firmware update port 1114, per device on its\n"
    "own address. Run it only inside the project's network namespace.\n"
    "\n"
    "Devices:\n"
    "  --device code=K7P,type=A1,mode=2,addr=127.0.0.5,root=/tmp/k7p  (repeatable)\n"
    "  --config FILE   INI file, one section per device named by its U-code:\n"
    "                    [K7P]\n"
    "                    type=A1\n"
    "                    mode=2\n"
    "                    addr=127.0.0.5\n"
    "                    root=/tmp/k7p\n"
    "  Keys (both forms): code, type, mode (1 fixed IP, 2 from router), addr, root (required),\n"
    "  hardware, software, remark, wifi, extra, signal, capacity (MB), format_delay (ms),\n"
    "  populate (fill the root with sample programs at start).\n"
    "\n"
    "Prints \"control <port>\" when --control is given, then \"ready\" once every socket\n"
    "listens. SIGTERM or SIGINT ends it cleanly. The control protocol is in\n"
    "tools/devsim/README.md.\n"
    "\n"
    "Other modes:\n"
    "  --make-firmware PATH --firmware-version 1.23 [--size BYTES] [--magic HEX] [--limit N]\n"
    "  --populate ROOT";

// Returns exit status 2, so that callers can write return fail(...).
static int fail(const QString &message)
{
    QTextStream(stderr) << "velkor-devsim: " << message << '\n';
    return 2;
}

static int makeFirmware(const QCommandLineParser &args)
{
    bool ok = false;
    // The version must be finite and at most 2e7 in magnitude, so that its value times 100 still
    // fits the qint32 passed on. Example: 1.23 → lround(123.0) = 123.
    const double version = args.value(QStringLiteral("firmware-version")).toDouble(&ok);
    if (!ok || !std::isfinite(version) || std::fabs(version) > 2.0e7)
        return fail(QStringLiteral("--make-firmware needs --firmware-version like 1.23"));
    // The default size is the header plus 4096 bytes.
    qint64 size = FirmwareImage::headerSize + 4096;
    if (args.isSet(QStringLiteral("size"))) {
        size = args.value(QStringLiteral("size")).toLongLong(&ok);
        // A negative or non-numeric size is refused; zero passes.
        if (!ok || size < 0)
            return fail(QStringLiteral("bad --size"));
    }
    quint32 magic = FirmwareImage::imageMagic;
    if (args.isSet(QStringLiteral("magic"))) {
        QString text = args.value(QStringLiteral("magic"));
        // An optional 0x or 0X prefix is dropped before the rest is parsed as hex.
        if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            text = text.mid(2);
        magic = text.toUInt(&ok, 16);
        if (!ok)
            return fail(QStringLiteral("bad --magic"));
    }
    qint32 limit = 1;
    if (args.isSet(QStringLiteral("limit"))) {
        // Any int is accepted, negatives included.
        limit = args.value(QStringLiteral("limit")).toInt(&ok);
        if (!ok)
            return fail(QStringLiteral("bad --limit"));
    }
    QString error;
    // The version is passed in hundredths.
    if (!FirmwareImage::write(args.value(QStringLiteral("make-firmware")),
                              qint32(std::lround(version * 100)), size, magic, limit, &error))
        return fail(error);
    return 0;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velkor-devsim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELKOR_VERSION));

    QCommandLineParser args;
    args.setApplicationDescription(QString::fromLatin1(description));
    args.addHelpOption();
    args.addVersionOption();
    args.addOptions({
        {QStringLiteral("device"), QStringLiteral("One device as key=value pairs."),
         QStringLiteral("pairs")},
        {QStringLiteral("config"), QStringLiteral("INI file describing devices."),
         QStringLiteral("file")},
        {QStringLiteral("control"),
         QStringLiteral("Control channel on 127.0.0.1:port (0 picks a free port)."),
         QStringLiteral("port")},
        {QStringLiteral("any-network"),
         QStringLiteral("Run outside the velkor network namespace (not for tests).")},
        {QStringLiteral("make-firmware"), QStringLiteral("Write a firmware image and exit."),
         QStringLiteral("path")},
        {QStringLiteral("firmware-version"), QStringLiteral("Firmware version, e.g. 1.23."),
         QStringLiteral("version")},
        {QStringLiteral("size"), QStringLiteral("Firmware image size in bytes."),
         QStringLiteral("bytes")},
        {QStringLiteral("magic"), QStringLiteral("Firmware magic in hex (default 19870923)."),
         QStringLiteral("hex")},
        {QStringLiteral("limit"), QStringLiteral("Firmware header value at offset 8 (default 1)."),
         QStringLiteral("n")},
        {QStringLiteral("populate"), QStringLiteral("Fill a folder with sample programs and exit."),
         QStringLiteral("root")},
    });
    // process handles --help and --version itself and exits on an unknown option.
    args.process(app);

    // The one-shot modes are checked first and ignore every device option.
    if (args.isSet(QStringLiteral("make-firmware")))
        return makeFirmware(args);
    if (args.isSet(QStringLiteral("populate"))) {
        QString error;
        if (!SamplePopulator::populate(args.value(QStringLiteral("populate")), &error))
            return fail(error);
        return 0;
    }

    // Devices from the INI file come first, then each --device in command-line order; any bad
    // entry ends the run before anything starts.
    QList<DeviceConfig> configs;
    QString error;
    if (args.isSet(QStringLiteral("config")) &&
        !DeviceConfig::fromIni(args.value(QStringLiteral("config")), &configs, &error))
        return fail(error);
    const QStringList deviceArguments = args.values(QStringLiteral("device"));
    for (const QString &argument : deviceArguments) {
        DeviceConfig config;
        if (!DeviceConfig::fromArgument(argument, &config, &error))
            return fail(error);
        configs.append(config);
    }
    if (configs.isEmpty())
        return fail(QStringLiteral("no device given (see --help)"));

    // Devices answer broadcasts and listen on privileged ports: keep them off real networks.
    if (!args.isSet(QStringLiteral("any-network")) &&
        !QNetworkInterface::interfaceFromName(QStringLiteral("velkor0")).isValid())
        return fail(QStringLiteral("not inside the velkor network namespace "
                                   "(source scripts/common.sh; velkor_in_netns ...)"));

    // -1 means no control channel; 0 lets the simulator pick a free port, and the one actually
    // chosen is printed after start.
    int controlPort = -1;
    if (args.isSet(QStringLiteral("control"))) {
        bool ok = false;
        controlPort = args.value(QStringLiteral("control")).toInt(&ok);
        if (!ok || controlPort < 0 || controlPort > 65535)
            return fail(QStringLiteral("bad --control port"));
    }

    // Both a signal and the simulator's own quit request end the event loop; main then returns
    // exec's status.
    SignalQuitter quitter;
    if (!quitter.install())
        return fail(QStringLiteral("cannot install signal handlers"));
    QObject::connect(&quitter, &SignalQuitter::quitRequested, &app, &QCoreApplication::quit);

    Simulator simulator;
    QObject::connect(&simulator, &Simulator::quitRequested, &app, &QCoreApplication::quit);
    if (!simulator.start(configs, controlPort, &error))
        return fail(error);

    // The control line comes before "ready", and stdout is flushed because a script reading a pipe
    // would otherwise wait on a buffer.
    if (controlPort >= 0)
        std::printf("control %d\n", simulator.controlPort());
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
