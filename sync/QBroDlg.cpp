#include "sync/QBroDlg.h"

#include "platform/TerminalText.h"

#include <QTextCursor>

#include "catalogue/CUdiskType.h"
#include "catalogue/CatalogueStore.h"
#include "fleet/FleetMonitor.h"
#include "fleet/StatusOverlay.h"
#include "platform/ExchangeQueue.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ThreadStop.h"
#include "store/DatabaseWorker.h"
#include "sync/CDlgSyncPreview.h"
#include "sync/CSyncThread.h"
#include "sync/FixedIpDevices.h"
#include "sync/SyncLanes.h"
#include "sync/SyncLimits.h"
#include "sync/SyncLog.h"
#include "ui_QBroDlg.h"

#include <QIcon>
#include <QTimer>

QBroDlg::QBroDlg(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::QBroDlg>()),
      m_previewQueue(new ExchangeQueue(this)), m_previewTimer(new QTimer(this))
{
    m_ui->setupUi(this);
    setModal(false);
    m_ui->progressPreview->hide();
    m_previewTimer->setInterval(200);
    connect(m_previewTimer, &QTimer::timeout, this, &QBroDlg::showPreviewProgress);
    // A day of many devices would otherwise grow the log, and each line's cost, without end.
    m_ui->logEdit->document()->setMaximumBlockCount(kLogLines);

    // The catalogue in use may be a plant database: read on its worker, never here.
    DatabaseWorker::of(CatalogueStore::database())
        ->post(
            this, [] { return loadFixedIpDevices(); },
            [this](const QVector<UdiskDevDef> &devices) { showDevices(devices); });

    // Watched for the user's information only; syncing never looks at it.
}

QBroDlg::~QBroDlg()
{
    stopMonitor();
}

void QBroDlg::setFleetMonitor(FleetMonitor *monitor)
{
    if (m_fleet)
        m_fleet->disconnect(this);
    m_fleet = monitor;
    if (!m_fleet)
        return;
    connect(m_fleet, &FleetMonitor::statusChanged, this, &QBroDlg::showStatus);
    for (const UdiskDevDef &device : qAsConst(m_devices))
        showStatus(device.uid);
}

void QBroDlg::showDevices(const QVector<UdiskDevDef> &devices)
{
    m_devices = devices;
    m_devicesRead = true;
    for (const UdiskDevDef &device : qAsConst(m_devices)) {
        new QListWidgetItem(QIcon(udiskTypeIconPath(device.devKind)),
                            TerminalText::shown(device.displayLabel(false)), m_ui->deviceList);
        if (m_fleet)
            showStatus(device.uid);
    }
    // A start asked for meanwhile goes on now, with the devices it needs.
    if (m_startAsked) {
        m_startAsked = false;
        on_startButton_clicked();
    }
}

void QBroDlg::showStatus(const QString &uid)
{
    // The list holds the devices in m_devices' order, one row each.
    for (int row = 0; row < m_devices.size() && row < m_ui->deviceList->count(); ++row) {
        const UdiskDevDef &device = m_devices.at(row);
        if (device.uid != uid)
            continue;
        const DeviceStatus status = m_fleet->status(uid);
        QListWidgetItem *item = m_ui->deviceList->item(row);
        item->setIcon(StatusOverlay::icon(QIcon(udiskTypeIconPath(device.devKind)), status.state));
        item->setToolTip(status.toolTip());
    }
}

void QBroDlg::RecvInfo(const QString &line)
{
    // A log line is text, never markup, and stays one line whatever a name holds.
    QTextCursor end(m_ui->logEdit->document());
    end.movePosition(QTextCursor::End);
    if (!m_ui->logEdit->document()->isEmpty())
        end.insertBlock();
    end.insertText(TerminalText::shown(line));
    m_ui->logEdit->setTextCursor(end);
    m_ui->logEdit->ensureCursorVisible();
}

void QBroDlg::reject()
{
    // Esc and the close control end here too; the thread is this dialog's child. A stop now
    // cuts the file in hand: not without asking.
    if (m_thread && m_thread->isRunning() &&
        MessageBox::question(this, windowTitle(),
                             tr("监视正在运行。关闭窗口会停止监视，正在发送的文件不会发送完。\n"
                                "要停止监视并关闭窗口吗？"),
                             QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes)
        return;
    stopMonitor();
    QDialog::reject();
}

void QBroDlg::on_watchFolderButton_clicked()
{
    const QString folder =
        FileDialog::getExistingDirectory(this, tr("选择被监视的目录"), QStringLiteral("/"));
    if (folder.isEmpty())
        return;
    m_folder = folder;
    m_threadFolder = folder + QLatin1Char('/');
    RecvInfo(m_threadFolder);
    RecvInfo(tr("目录设置完毕，请开始监视"));
}

bool QBroDlg::isMonitoring() const
{
    return m_previewing || (m_thread && m_thread->isRunning());
}

void QBroDlg::on_startButton_clicked()
{
    // Without a folder the monitor would mirror the working folder of the process.
    if (m_threadFolder.isEmpty()) {
        RecvInfo(tr("尚未设置监视目录，请先设置监视目录。"));
        return;
    }
    if (m_thread || m_previewing)
        return;
    if (!m_devicesRead) {
        m_startAsked = true;
        return;
    }
    m_ui->startButton->setEnabled(false);
    m_ui->pushButtonStop->setEnabled(true);
    m_previewing = true;
    RecvInfo(tr("正在读取各设备上的文件，计算第一轮同步的预览…"));
    const QVector<UdiskDevDef> devices = m_devices;
    const QString folder = m_threadFolder;
    // The worker counts; the window reads the count on its timer and never waits.
    m_previewDone = std::make_shared<SyncPreview::Progress>();
    m_ui->progressPreview->setRange(0, devices.size());
    m_ui->progressPreview->setValue(0);
    m_ui->progressPreview->show();
    m_previewTimer->start();
    SyncPreview::Options options;
    options.lanes = SyncLanes::setting();
    // The user confirms each deletion by name here: the count does not hold them then.
    options.countHolds = false;
    const std::shared_ptr<SyncPreview::Progress> done = m_previewDone;
    m_previewQueue->post(
        [devices, folder, options, done]() mutable {
            options.progress = done.get();
            return SyncPreview::compute(devices, folder, options);
        },
        [this, folder](const SyncPreview &preview) { onPreview(preview, folder); });
}

void QBroDlg::showPreviewProgress()
{
    // Files read back count, not only devices: one slow device's many files show as such.
    if (m_previewDone) {
        m_ui->progressPreview->setMaximum(qMax(1, m_previewDone->total.load()));
        m_ui->progressPreview->setValue(m_previewDone->done.load());
    }
}

void QBroDlg::endPreview()
{
    m_previewing = false;
    m_previewTimer->stop();
    m_previewDone.reset();
    m_ui->progressPreview->hide();
}

void QBroDlg::on_pushButtonStop_clicked()
{
    if (m_previewing) {
        m_previewQueue->cancelAll();
        endPreview();
        RecvInfo(tr("预览已取消，监视没有开始，设备上的文件没有改动。"));
        m_ui->startButton->setEnabled(true);
        m_ui->pushButtonStop->setEnabled(false);
        return;
    }
    if (!m_thread || !m_thread->isRunning())
        return;
    m_thread->requestStopAfterFile();
    m_ui->pushButtonStop->setEnabled(false);
    RecvInfo(tr("正在停止：正在发送的文件发送完后，监视结束。"));
}

void QBroDlg::monitorEnded()
{
    if (!m_thread || m_thread->isRunning())
        return;
    m_thread->deleteLater();
    m_thread = nullptr;
    m_ui->startButton->setEnabled(true);
    m_ui->pushButtonStop->setEnabled(false);
}

int QBroDlg::runPreview(QDialog &preview)
{
    return preview.exec();
}

void QBroDlg::onPreview(const SyncPreview &preview, const QString &folder)
{
    endPreview();
    CDlgSyncPreview dialog(preview, this);
    const bool confirmed = runPreview(dialog) == QDialog::Accepted;
    if (!confirmed) {
        RecvInfo(tr("没有确认预览，监视没有开始，设备上的文件没有改动。"));
        m_ui->startButton->setEnabled(true);
        m_ui->pushButtonStop->setEnabled(false);
        return;
    }
    RecvInfo(tr("预览已确认：") + dialog.summaryText());
    // The folder that was previewed, even if another was chosen meanwhile.
    startMonitor(folder, dialog.confirmedDeletions(), preview.shownListings(),
                 dialog.confirmedReplacements());
}

void QBroDlg::startMonitor(const QString &folder,
                           const QHash<QString, QStringList> &confirmedDeletions,
                           const QHash<QString, ShownRoot> &shown,
                           const QVector<CSyncThread::ConfirmedReplacement> &replacements)
{
    RecvInfo(tr("每10s扫描一次变动，监视开始..."));
    m_thread = new CSyncThread(this);
    m_thread->setJob(m_devices, folder);
    m_thread->setConfirmedDeletions(confirmedDeletions);
    m_thread->setShownListings(shown);
    m_thread->setConfirmedReplacements(replacements);
    m_thread->setLanes(SyncLanes::setting());
    m_thread->setMaxDeletions(SyncLimits::maxDeletionsSetting());
    m_thread->setSettleTime(SyncLimits::settleSecondsSetting() * 1000);
    connect(m_thread, &CSyncThread::SendInfo, this, &QBroDlg::RecvInfo, Qt::QueuedConnection);
    connect(m_thread, &CSyncThread::deviceChanged, this, &QBroDlg::deviceChanged,
            Qt::QueuedConnection);
    connect(m_thread, &CSyncThread::deletionsHeld, this, &QBroDlg::askHeldDeletions,
            Qt::QueuedConnection);
    connect(m_thread, &QThread::finished, this, &QBroDlg::monitorEnded, Qt::QueuedConnection);
    m_ui->pushButtonStop->setEnabled(true);
    m_thread->start(QThread::InheritPriority);
}

void QBroDlg::askHeldDeletions(const CSyncThread::HeldDeletions &held)
{
    // Every cycle holds them again: one question at a time, and once for the same list.
    QStringList keys;
    QStringList names;
    for (const CSyncThread::HeldDeletion &file : held) {
        keys.append(QStringLiteral("%1/%2/%3/%4")
                        .arg(file.uid, file.entry.name, QString::number(file.entry.size),
                             QString::number(file.entry.mtime)));
        names.append(tr("%1：%2").arg(file.ip, TerminalText::shown(file.entry.name)));
    }
    keys.sort();
    if (m_askingHeld || keys == m_heldAsked)
        return;
    m_askingHeld = true;
    m_heldAsked = keys;
    const QMessageBox::StandardButton answer = MessageBox::ask(
        this, tr("删除已暂停"),
        tr("监视目录中已没有下面这些文件，但本轮同步没有从设备上删除它们（原因见记录）：\n%1\n\n"
           "要从设备上删除它们吗？")
            .arg(names.join(QLatin1Char('\n'))),
        {{QMessageBox::Yes, tr("删除")}, {QMessageBox::No, tr("不删除")}}, QMessageBox::No,
        QMessageBox::No);
    m_askingHeld = false;
    if (!m_thread || !m_thread->isRunning())
        return;
    if (answer != QMessageBox::Yes) {
        RecvInfo(tr("没有确认删除，设备上的这些文件保留。"));
        return;
    }
    RecvInfo(tr("已确认删除，下一轮同步删除设备上仍未改动的这些文件。"));
    m_thread->allowHeldDeletions(held);
}

void QBroDlg::on_exitButton_clicked()
{
    reject();
}

void QBroDlg::on_clearLogButton_clicked()
{
    m_ui->logEdit->clear();
}

void QBroDlg::stopMonitor()
{
    m_previewQueue->cancelAll();
    endPreview();
    if (!m_thread)
        return;
    // A lane in a database call: the monitor ends on its own, into no window, and goes then.
    CSyncThread *thread = m_thread;
    m_thread = nullptr;
    ThreadStop::end(thread, ThreadStop::Request(lcSync(), QStringLiteral("the sync monitor"),
                                                CSyncThread::kStopMs)
                                .asking([thread] { thread->askStop(); })
                                .cuttingFrom(this));
}
