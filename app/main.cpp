#include "admin/CardFormat.h"
#include "app/Branding.h"
#include "app/FileToolsService.h"
#include "app/MainWindow.h"
#include "catalogue/ShortcutFolders.h"
#include "catalogue/UdiskDevDef.h"
#include "files/SendList.h"
#include "journal/HostIdentity.h"
#include "journal/TransferJournal.h"
#include "platform/CSingleApplication.h"
#include "platform/MessageBox.h"
#include "platform/Preferences.h"
#include "platform/RegistrySettings.h"
#include "platform/SignalQuitter.h"
#include "platform/Sockets.h"
#include "platform/Translations.h"
#include "store/DatabaseWorker.h"
#include "store/PlantDatabase.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QTimer>

#include <cstdio>

namespace {

// The files after "--send", made absolute here: the running client has another working
// folder. Empty without "--send".
QStringList filesToSend(const QStringList &arguments, bool *asked)
{
    const int at = arguments.indexOf(QStringLiteral("--send"));
    *asked = at > 0;
    QStringList files;
    if (*asked) {
        for (const QString &argument : arguments.mid(at + 1))
            files.append(QDir::cleanPath(QFileInfo(argument).absoluteFilePath()));
    }
    return files;
}

// How long a second start waits for the running client to take its request.
constexpr int kHandOverWaitMs = 5000;
// How often the client sends what waits in the journal spool for the plant database.
constexpr int kSpoolFlushMs = 30000;

// Says why a start ends at once: on standard error, and in a box for a start from a desktop.
void tell(const QString &title, const QString &line, const QString &boxText)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    MessageBox::warning(nullptr, title, boxText);
}

// --version and --help, answered before anything needs a display; -1 for anything else.
int answerAlone(int argc, char *argv[])
{
    if (argc != 2)
        return -1;
    if (qstrcmp(argv[1], "--version") == 0) {
        std::printf("velkor-nav %s\n", VELKOR_VERSION);
        return 0;
    }
    if (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0) {
        std::printf(
            "usage: velkor-nav [--send FILE...]\n"
            "       velkor-nav --help | --version\n\n"
            "Browses, transfers and keeps in sync the storage of wireless USB disks.\n"
            "--send hands FILEs to the send dialog of the running client, or of a new one.\n"
            "See velkor-nav(1).\n");
        return 0;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    const int answered = answerAlone(argc, argv);
    if (answered >= 0)
        return answered;
    CSingleApplication app(Branding::instanceId(), argc, argv);
    // Before the send list's check, whose refusal the user reads too.
    Translations::installForClient(Preferences().language());
    // Nobody sees or answers a box on the offscreen platform (scripted runs, tests): each is
    // answered with its default instead of waiting for ever.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        MessageBox::setAutoAnswer(true);
    bool sendAsked = false;
    const QStringList toSend = filesToSend(app.arguments(), &sendAsked);
    if (sendAsked) {
        // Said before anything is handed over, so that nothing is sent of a partly bad list.
        const QStringList problems = SendList::problems(toSend);
        if (!problems.isEmpty()) {
            tell(QObject::tr("发送到设备"), problems.join(QLatin1Char('\n')),
                 SendList::refusal(problems));
            return 1;
        }
    }
    if (app.isRunning()) {
        // A send request has a message of its own; a plain start only activates the window.
        if (app.sendMessage(sendAsked ? SendList::toMessage(toSend)
                                      : QStringLiteral("vrgpmyo_fxdwzoVni_jz_agyunjjcupm"),
                            kHandOverWaitMs))
            return 0;
        // The running client drops the request once it wakes: nothing is sent behind the
        // user's back, and trying again sends once.
        const QString busy = QCoreApplication::translate("main", "正在运行的 Velkor Nav 没有响应");
        tell(Branding::windowTitle(), busy, busy);
        return 1;
    }

    Sockets::initialize();
    RegistrySettings::applyIdentity();
    {
        QSettings settings;
        HostIdentity::ensure(settings);
    }
    // The journal's database is asked on its worker: the window never waits on it.
    DatabaseWorker *journalWorker = DatabaseWorker::of(TransferJournal::defaultPath());
    journalWorker->post([] { TransferJournal().pruneIfDue(); });
    UdiskDevDef::registerMetaType();
    ShortcutFolders::adoptLegacyFolder(QDir::currentPath());

    // SIGTERM (a session's end, systemd, kill) and SIGINT close the window as the user would,
    // so that what the client keeps meanwhile, its temporary folder included, is cleaned up.
    // Caught before the window makes anything; the event loop takes the signal once it runs.
    SignalQuitter quitter;
    quitter.install();
    MainWindow window;
    app.setActivationWindow(&window, true);
    // Journal records that waited for the plant database go once it answers again; one
    // flush at a time, however long the server takes.
    QTimer spoolTimer;
    if (!PlantDatabase::configuredUri().isEmpty()) {
        QObject::connect(&spoolTimer, &QTimer::timeout, journalWorker, [journalWorker] {
            if (journalWorker->pending() == 0)
                journalWorker->post([] { TransferJournal().flushSpool(); });
        });
        spoolTimer.start(kSpoolFlushMs);
    }
    // Queued: the chooser's own event loop must not run inside the socket's signal.
    QObject::connect(&app, &CSingleApplication::messageReceived, &window,
                     &MainWindow::handleInstanceMessage, Qt::QueuedConnection);
    window.show();
    QObject::connect(&quitter, &SignalQuitter::quitRequested, &window, &QWidget::close);
    // Said at once: the user must not take an empty device list for the catalogue.
    const RegistrySettings::FileProblem &problem = RegistrySettings::applicationFileProblem();
    if (!problem.isNull()) {
        QTimer::singleShot(0, &window, [&window, problem] {
            MessageBox::information(&window,
                                    QCoreApplication::translate("main", "设置文件无法读取"),
                                    RegistrySettings::problemText(problem));
        });
    }
    // Copies an edit left behind are offered once the window stands; on the offscreen
    // platform nobody could answer, and they wait for a start with a screen.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QTimer::singleShot(0, &window, [&window] { window.fileTools()->offerLeftovers(); });
    if (sendAsked)
        QTimer::singleShot(0, &window, [&window, toSend] { window.sendFiles(toSend); });
    const int status = app.exec();
    // A card format still waiting for the card head's answer journals it before the end.
    if (!CardFormat::waitForRunning())
        qWarning().noquote() << "a card format got no answer before the client ended";
    return status;
}
