/*
 * A non-modal window that drives MachineRequestService. The Start/Stop button first reads which
 * devices have approvals and where they are, in two steps: the catalogue on its worker, then the
 * library on its own. It then starts the service with that list, and a timer hands the service the
 * list again each minute. m_starting and m_stopping cover the gaps before and after the service's
 * own running state, so the label and button stay truthful. The service's line signal feeds the
 * log, and its finished signal ends the cycle.
 */
#include "library/CDlgLibraryService.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CatalogueStore.h"
#include "fleet/FleetMonitor.h"
#include "library/LibraryDatabase.h"
#include "library/MachineRequestService.h"
#include "store/DatabaseWorker.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The log keeps at most this many lines; QPlainTextEdit drops the oldest lines once the block
// count is reached.
constexpr int kLogLines = 5000;
// How often the approvals are read again while serving.
constexpr int kFollowApprovalsMs = 60000;
} // namespace

CDlgLibraryService::CDlgLibraryService(const QString &libraryFolder, QWidget *parent)
    : QDialog(parent), m_folder(libraryFolder),
      m_service(new MachineRequestService(libraryFolder, this)), m_state(new QLabel(this)),
      m_log(new QPlainTextEdit(this)), m_start(new QPushButton(this)), m_follow(new QTimer(this))
{
    setObjectName(QStringLiteral("CDlgLibraryService"));
    setWindowTitle(tr("服务机床请求"));
    // Non-modal, so the rest of the client stays usable while the log is watched.
    setModal(false);
    m_state->setObjectName(QStringLiteral("labelServiceState"));
    m_state->setWordWrap(true);
    m_log->setObjectName(QStringLiteral("textServiceLog"));
    m_log->setReadOnly(true);
    m_log->setMaximumBlockCount(kLogLines);
    m_start->setObjectName(QStringLiteral("buttonServiceStart"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_start, QDialogButtonBox::ActionRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_state);
    layout->addWidget(m_log, 1);
    layout->addWidget(buttons);
    resize(720, 420);

    // Closing only hides the dialog; m_service is its child and keeps running, so serving goes on
    // after the window is gone.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // One button both starts and stops. During m_starting the window already counts as serving, so
    // a click then asks to stop before the service exists.
    connect(m_start, &QPushButton::clicked, this, [this] {
        if (isServing())
            stopService();
        else
            startService();
    });
    m_follow->setInterval(kFollowApprovalsMs);
    connect(m_follow, &QTimer::timeout, this, [this] {
        readDevices(
            [this](const QString &error, const QVector<MachineRequestService::Device> &devices) {
                // A failed reread is dropped, and so is a result that arrives after the service
                // stopped; the previous device list stays in force.
                if (error.isEmpty() && m_service->isRunning())
                    m_service->setDevices(devices);
            });
    });
    connect(m_service, &MachineRequestService::line, this, &CDlgLibraryService::log);
    connect(m_service, &MachineRequestService::finished, this, &CDlgLibraryService::serviceEnded);
    showState();
}

CDlgLibraryService::~CDlgLibraryService() = default;

void CDlgLibraryService::setFleet(FleetMonitor *fleet)
{
    m_fleet = fleet;
}

bool CDlgLibraryService::isServing() const
{
    // True from the click until the service ends. m_starting bridges the asynchronous device read,
    // which runs before the service itself does.
    return m_starting || m_service->isRunning();
}

void CDlgLibraryService::showState()
{
    if (m_stopping)
        m_state->setText(tr("正在停止：正在处理的设备处理完后停止…"));
    else if (isServing())
        m_state->setText(tr("正在服务：机床上保存的请求会自动回复，机床上修改的程序会收回程序库"));
    else
        m_state->setText(tr("未在服务"));
    m_start->setText(isServing() ? tr("停止(&S)") : tr("开始(&S)"));
    // Disabled while stopping: a start must wait until serviceEnded clears m_stopping.
    m_start->setEnabled(!m_stopping);
}

void CDlgLibraryService::log(const QString &device, const QString &text)
{
    // Each line is the time and two spaces, then the device name and two spaces when there is one,
    // then the text; lines without a device are the window's own.
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")) +
                         QStringLiteral("  ") +
                         (device.isEmpty() ? text : device + QStringLiteral("  ") + text);
    m_log->appendPlainText(line);
    emit logged(line);
}

void CDlgLibraryService::readDevices(
    const std::function<void(const QString &, const QVector<MachineRequestService::Device> &)>
        &done)
{
    // The catalogue and the library are read on their workers, never here.
    DatabaseWorker::of(CatalogueStore::database())
        ->post(
            this, [] { return CUdiskMgr().loadCatalogue(); },
            [this, done](const QList<UdiskDevDef> &catalogue) {
                QHash<QString, QString> addresses;
                for (const UdiskDevDef &device : catalogue) {
                    // Shortcuts and entries without a U-code cannot be matched with the library's
                    // codes, so they are skipped.
                    if (device.isShortcut || device.udiskUid.isEmpty())
                        continue;
                    // A static device's catalogue address wins. Other devices take the fleet's
                    // last seen address, or stay empty when no fleet is set.
                    QString ip = device.isStatic ? device.ip : QString();
                    if (ip.isEmpty() && m_fleet)
                        ip = m_fleet->status(device.uid).address;
                    // Keys are upper-cased here and in the lookup below, so codes match whatever
                    // their case in either store.
                    addresses.insert(device.udiskUid.toUpper(), ip);
                }
                // The library is read only once the catalogue is in hand; the addresses travel by
                // value into the second step.
                DatabaseWorker::of(LibraryDatabase::of(m_folder))
                    ->post(
                        this,
                        [folder = m_folder] {
                            LibraryDatabase database(LibraryDatabase::of(folder));
                            QStringList codes;
                            const LibraryError error = database.devicesWithApprovals(&codes);
                            // An error becomes its text, and an empty text means the codes were
                            // read.
                            return qMakePair(error.failed() ? error.text() : QString(), codes);
                        },
                        [addresses, done](const QPair<QString, QStringList> &found) {
                            QVector<MachineRequestService::Device> devices;
                            // A code with approvals but no catalogue entry gets an empty address
                            // from QHash::value.
                            for (const QString &code : found.second)
                                devices.append({code, addresses.value(code.toUpper())});
                            done(found.first, devices);
                        });
            });
}

void CDlgLibraryService::startService()
{
    m_starting = true;
    showState();
    readDevices(
        [this](const QString &error, const QVector<MachineRequestService::Device> &devices) {
            m_starting = false;
            // Stop was clicked while the devices were being read. The service never starts and no
            // finished signal will come, so serviceEnded resets the state here.
            if (m_stopping) {
                serviceEnded();
                return;
            }
            // m_starting is already cleared, so after a read error the window shows itself as not
            // serving.
            if (!error.isEmpty()) {
                log(QString(), error);
                showState();
                return;
            }
            // Devices approved for later are taken on as the approvals are read again.
            log(QString(), devices.isEmpty() ? tr("没有设备有批准的程序")
                                             : tr("开始服务 %1 台设备").arg(devices.size()));
            // An empty list still starts the service, so devices approved later are taken on when
            // the timer rereads.
            m_service->start(devices);
            m_follow->start();
            showState();
        });
}

void CDlgLibraryService::stopService()
{
    m_stopping = true;
    // If the service is not yet running because devices are still being read, the start callback
    // sees m_stopping and ends the cycle instead.
    if (m_service->isRunning())
        m_service->stop();
    showState();
}

void CDlgLibraryService::serviceEnded()
{
    // Reached from the service's finished signal or from a start cancelled before it began; both
    // paths leave the window not serving.
    m_follow->stop();
    m_stopping = false;
    log(QString(), tr("已停止服务"));
    showState();
}
