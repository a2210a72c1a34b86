// "发送到设备": a second start with --send hands its files and folders to the running client
// over the single-instance channel, and they arrive in the folder of the device chosen
// there; a second start while the chooser is open joins it; a busy client leaves the sender
// saying so, and drops the request when it wakes.
#include "app/Branding.h"
#include "app/CDlgSendTo.h"
#include "app/MainWindow.h"
#include "catalogue/CUdiskMgr.h"
#include "files/SendList.h"
#include "fleet/FleetMonitor.h"
#include "platform/CSingleApplication.h"
#include "platform/MessageBox.h"
#include "support/DevSim.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

const QString kFirst = QStringLiteral("S1A");
const QString kSecond = QStringLiteral("S1B");
const QString kFirstIp = QStringLiteral("127.0.18.11");
const QString kSecondIp = QStringLiteral("127.0.18.12");

// The main window with its chooser answered in place.
class Window : public MainWindow
{
public:
    std::function<int(QDialog &)> onDialog;
    int dialogs = 0;

protected:
    int runDialog(QDialog &dialog) override
    {
        ++dialogs;
        return onDialog ? onDialog(dialog) : int(QDialog::Rejected);
    }
};

} // namespace

class TstSend : public QObject
{
    Q_OBJECT

public:
    TstSend(CSingleApplication *app, const QString &runtimeDir)
        : m_app(app), m_runtimeDir(runtimeDir)
    {}

private slots:
    void initTestCase();
    void messages();
    void problems();
    void secondStartHandsOver();
    void sendWhileChoosingJoinsWithFolders();
    void busyClientDropsLateRequests();
    void refusedBeforeChoosing();

private:
    // Runs velkor-nav with arguments beside this test's instance; its exit code.
    int runClient(const QStringList &arguments);
    QProcessEnvironment clientEnvironment() const;

    CSingleApplication *m_app;
    QString m_runtimeDir;
    TestSettings m_settings;
    DevSim m_sim;
    QTemporaryDir m_local;
};

void TstSend::initTestCase()
{
    for (const auto &[code, ip] : {std::pair{kFirst, kFirstIp}, std::pair{kSecond, kSecondIp}}) {
        DevSim::Device device;
        device.code = code;
        device.address = ip;
        m_sim.addDevice(device);
    }
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    QVERIFY(QDir().mkpath(m_sim.root(kFirst) + QStringLiteral("/NC")));
    QVERIFY(QDir().mkpath(m_sim.root(kSecond) + QStringLiteral("/NC")));
    CUdiskMgr catalogue;
    QCOMPARE(catalogue.addDevice(kFirstIp, kFirst, QStringLiteral("A1"), true, false), 0);
    QCOMPARE(catalogue.addDevice(kSecondIp, kSecond, QStringLiteral("A1"), true, false), 0);
    MessageBox::setAutoAnswer(true);
}

void TstSend::messages()
{
    const QStringList files{QStringLiteral("/tmp/a b/O1000.NC"),
                            QStringLiteral("/tmp/程序\n\"x\".nc")};
    QStringList back;
    QVERIFY(SendList::fromMessage(SendList::toMessage(files), &back));
    QCOMPARE(back, files);
    // The activation text and damaged requests are no send requests.
    QVERIFY(!SendList::fromMessage(QStringLiteral("vrgpmyo_fxdwzoVni_jz_agyunjjcupm"), &back));
    QVERIFY(!SendList::fromMessage(QStringLiteral("velkor-send:[1]"), &back));
    QVERIFY(!SendList::fromMessage(QStringLiteral("velkor-send:{"), &back));
}

void TstSend::problems()
{
    const QString file = m_local.filePath(QStringLiteral("p/ok.nc"));
    QVERIFY(writeFile(file, "G0\n"));
    QCOMPARE(SendList::problems({file}), QStringList());
    QCOMPARE(SendList::problems({}).size(), 1);
    // A folder goes as a folder; a missing path is refused.
    const QStringList lines = SendList::problems(
        {file, m_local.filePath(QStringLiteral("p")), m_local.filePath(QStringLiteral("none.nc"))});
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.at(0).startsWith(m_local.filePath(QStringLiteral("none.nc"))));
    // A FIFO is refused without waiting for a writer.
    const QString fifo = m_local.filePath(QStringLiteral("p/pipe"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QCOMPARE(SendList::problems({fifo}).size(), 1);

    const QList<QStringList> groups = SendList::byFolder(
        {QStringLiteral("/a/1"), QStringLiteral("/b/2"), QStringLiteral("/a/3")});
    QCOMPARE(groups, (QList<QStringList>{{QStringLiteral("/a/1"), QStringLiteral("/a/3")},
                                         {QStringLiteral("/b/2")}}));
}

QProcessEnvironment TstSend::clientEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

int TstSend::runClient(const QStringList &arguments)
{
    QProcess client;
    client.setProcessEnvironment(clientEnvironment());
    client.setWorkingDirectory(m_local.path());
    client.start(QStringLiteral(VELKOR_NAV_PATH), arguments);
    // The hand-over is answered by this test's event loop, so wait in one.
    QEventLoop loop;
    connect(&client, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
            &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (client.state() != QProcess::NotRunning)
        loop.exec();
    if (client.state() != QProcess::NotRunning)
        return -2;
    return client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
}

void TstSend::secondStartHandsOver()
{
    Window window;
    connect(m_app, &CSingleApplication::messageReceived, &window,
            &MainWindow::handleInstanceMessage, Qt::QueuedConnection);
    QString shownFolder;
    QString shownDevice;
    window.onDialog = [&](QDialog &dialog) {
        auto *chooser = dynamic_cast<CDlgSendTo *>(&dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        if (!chooser->selectDevice(kSecond))
            return int(QDialog::Rejected);
        shownFolder = chooser->folder();
        shownDevice = chooser->deviceText();
        if (window.dialogs == 1)
            chooser->setFolder(QStringLiteral("NC"));
        chooser->accept();
        return chooser->result();
    };

    // The fleet prober leaves the device alone while its page transfers.
    QString secondUid;
    for (const UdiskDevDef &device : CUdiskMgr().loadCatalogue())
        if (device.udiskUid == kSecond)
            secondUid = device.uid;
    QVERIFY(!secondUid.isEmpty());
    // Shared: the window's pages still resume the device while the window goes.
    const auto pauses = std::make_shared<QList<bool>>();
    connect(window.fleetMonitor(), &FleetMonitor::pausedChanged, this,
            [pauses, secondUid](const QString &uid, bool paused) {
                if (uid == secondUid)
                    pauses->append(paused);
            });

    // Two files of one folder and one of another, named relative to the client's folder.
    QVERIFY(writeFile(m_local.filePath(QStringLiteral("job/O1001.NC")), "%\nO1001\n%\n"));
    QVERIFY(writeFile(m_local.filePath(QStringLiteral("job/O1002.NC")), "%\nO1002\n%\n"));
    QVERIFY(writeFile(m_local.filePath(QStringLiteral("other/O1003.NC")), "%\nO1003\n%\n"));
    QCOMPARE(runClient({QStringLiteral("--send"), QStringLiteral("job/O1001.NC"),
                        QStringLiteral("job/O1002.NC"), QStringLiteral("other/O1003.NC")}),
             0);
    QTRY_COMPARE(window.dialogs, 1);
    QCOMPARE(shownFolder, QStringLiteral("/")); // nothing remembered yet
    QVERIFY2(shownDevice.contains(kSecond), qPrintable(shownDevice));
    // Each device with its online state: some state word follows the name.
    QVERIFY2(shownDevice.contains(QStringLiteral("  —  ")), qPrintable(shownDevice));
    const QString target = m_sim.root(kSecond) + QStringLiteral("/NC/");
    for (const char *name : {"O1001", "O1002", "O1003"}) {
        QTRY_COMPARE_WITH_TIMEOUT(readFile(target + QLatin1String(name) + QStringLiteral(".NC")),
                                  "%\n" + QByteArray(name) + "\n%\n", 30000);
    }
    QCOMPARE(QDir(m_sim.root(kFirst) + QStringLiteral("/NC")).entryList(QDir::Files),
             QStringList());
    QTRY_VERIFY(!window.fleetMonitor()->isPaused(secondUid));
    QVERIFY(pauses->size() >= 2);
    QCOMPARE(pauses->first(), true);
    QCOMPARE(pauses->last(), false);

    // The folder is remembered for that device; a plain second start only activates.
    QCOMPARE(runClient({}), 0);
    QVERIFY(writeFile(m_local.filePath(QStringLiteral("job/O1004.NC")), "%\nO1004\n%\n"));
    QCOMPARE(runClient({QStringLiteral("--send"), QStringLiteral("job/O1004.NC")}), 0);
    QTRY_COMPARE(window.dialogs, 2);
    QCOMPARE(shownFolder, QStringLiteral("/NC/"));
    QTRY_COMPARE_WITH_TIMEOUT(readFile(target + QStringLiteral("O1004.NC")),
                              QByteArray("%\nO1004\n%\n"), 30000);
}

void TstSend::sendWhileChoosingJoinsWithFolders()
{
    Window window;
    connect(m_app, &CSingleApplication::messageReceived, &window,
            &MainWindow::handleInstanceMessage, Qt::QueuedConnection);
    QVERIFY(writeFile(m_local.filePath(QStringLiteral("job3/O3000.NC")), "%\nO3000\n%\n"));
    QVERIFY(writeFile(m_local.filePath(QStringLiteral("cell/O3001.NC")), "%\nO3001\n%\n"));
    QVERIFY(writeFile(m_local.filePath(QStringLiteral("cell/sub/O3002.NC")), "%\nO3002\n%\n"));
    int secondExit = -1;
    QStringList chosen;
    window.onDialog = [&](QDialog &dialog) {
        auto *chooser = dynamic_cast<CDlgSendTo *>(&dialog);
        if (!chooser || !chooser->selectDevice(kFirst))
            return int(QDialog::Rejected);
        // A second start while the chooser is open: its folder joins this chooser.
        secondExit = runClient({QStringLiteral("--send"), QStringLiteral("cell/")});
        chosen = chooser->files();
        chooser->setFolder(QStringLiteral("NC"));
        chooser->accept();
        return chooser->result();
    };
    QCOMPARE(runClient({QStringLiteral("--send"), QStringLiteral("job3/O3000.NC")}), 0);
    QTRY_COMPARE(window.dialogs, 1);
    QCOMPARE(secondExit, 0);
    QCOMPARE(chosen, (QStringList{m_local.filePath(QStringLiteral("job3/O3000.NC")),
                                  m_local.filePath(QStringLiteral("cell"))}));
    const QString target = m_sim.root(kFirst) + QStringLiteral("/NC/");
    QTRY_COMPARE_WITH_TIMEOUT(readFile(target + QStringLiteral("O3000.NC")),
                              QByteArray("%\nO3000\n%\n"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(readFile(target + QStringLiteral("cell/O3001.NC")),
                              QByteArray("%\nO3001\n%\n"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(readFile(target + QStringLiteral("cell/sub/O3002.NC")),
                              QByteArray("%\nO3002\n%\n"), 30000);
    QCOMPARE(window.dialogs, 1);
}

void TstSend::busyClientDropsLateRequests()
{
    Window window;
    connect(m_app, &CSingleApplication::messageReceived, &window,
            &MainWindow::handleInstanceMessage, Qt::QueuedConnection);
    QStringList offered;
    window.onDialog = [&offered](QDialog &dialog) {
        if (auto *chooser = dynamic_cast<CDlgSendTo *>(&dialog))
            offered = chooser->files();
        return int(QDialog::Rejected);
    };
    QVERIFY(writeFile(m_local.filePath(QStringLiteral("late/O4001.NC")), "%\nO4001\n%\n"));
    QVERIFY(writeFile(m_local.filePath(QStringLiteral("late/O4002.NC")), "%\nO4002\n%\n"));

    // This process is the running client, and busy: it serves no event until the sender
    // has given up.
    QProcess sender;
    sender.setProcessEnvironment(clientEnvironment());
    sender.setWorkingDirectory(m_local.path());
    sender.start(QStringLiteral(VELKOR_NAV_PATH),
                 {QStringLiteral("--send"), QStringLiteral("late/O4001.NC")});
    QVERIFY(sender.waitForFinished(60000));
    QCOMPARE(sender.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sender.exitCode(), 1);
    const QByteArray said = sender.readAllStandardError();
    QVERIFY2(said.contains(QStringLiteral("正在运行的 Velkor Nav 没有响应").toUtf8()),
             said.constData());

    // Awake, the client reads that request first and drops it; a new one is served.
    QCOMPARE(runClient({QStringLiteral("--send"), QStringLiteral("late/O4002.NC")}), 0);
    QTRY_COMPARE(window.dialogs, 1);
    QCOMPARE(offered, QStringList{m_local.filePath(QStringLiteral("late/O4002.NC"))});
    // The late request's connection was taken, its bytes waiting, before O4002's: it was read
    // and dropped before O4002's dialog came.
    QCOMPARE(window.dialogs, 1);
}

void TstSend::refusedBeforeChoosing()
{
    Window window;
    MessageBox::clearShown();
    window.sendFiles({m_local.filePath(QStringLiteral("none.nc"))});
    QCOMPARE(window.dialogs, 0);
    QCOMPARE(MessageBox::shown().size(), 1);
}

int main(int argc, char *argv[])
{
    // A channel of this test's own, which the client started below finds.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    CSingleApplication app(Branding::instanceId(), argc, argv);
    if (app.isRunning())
        return 1;
    UdiskDevDef::registerMetaType();
    TstSend test(&app, runtime.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_send.moc"
