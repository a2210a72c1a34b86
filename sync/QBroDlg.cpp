#include "sync/QBroDlg.h"

#include "platform/TerminalText.h"

#include <QTextCursor>

#include "catalogue/CUdiskType.h"
#include "fleet/FleetMonitor.h"
#include "fleet/StatusOverlay.h"
#include "platform/ExchangeQueue.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "sync/CDlgSyncPreview.h"
#include "sync/CSyncThread.h"
#include "sync/FixedIpDevices.h"
#include "sync/SyncLanes.h"
#include "sync/SyncLimits.h"
#include "ui_QBroDlg.h"

#include <QIcon>

QBroDlg::QBroDlg(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::QBroDlg>()),
      m_previewQueue(new ExchangeQueue(this))
{
    m_ui->setupUi(this);
    setModal(false);
    // A day of many devices would otherwise grow the log, and each line's cost, without end.
    m_ui->textEdit->document()->setMaximumBlockCount(kLogLines);

    m_devices = loadFixedIpDevices();
    for (const UdiskDevDef &device : qAsConst(m_devices)) {
        new QListWidgetItem(QIcon(udiskTypeIconPath(device.devKind)),
                            TerminalText::shown(device.displayLabel(false)), m_ui->listWidget);
    }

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

void QBroDlg::showStatus(const QString &uid)
{
    // The list holds the devices in m_devices' order, one row each.
    for (int row = 0; row < m_devices.size() && row < m_ui->listWidget->count(); ++row) {
        const UdiskDevDef &device = m_devices.at(row);
        if (device.uid != uid)
            continue;
        const DeviceStatus status = m_fleet->status(uid);
        QListWidgetItem *item = m_ui->listWidget->item(row);
        item->setIcon(StatusOverlay::icon(QIcon(udiskTypeIconPath(device.devKind)), status.state));
        item->setToolTip(status.toolTip());
    }
}

void QBroDlg::RecvInfo(const QString &line)
{
    // A log line is text, never markup, and stays one line whatever a name holds.
    QTextCursor end(m_ui->textEdit->document());
    end.movePosition(QTextCursor::End);
    if (!m_ui->textEdit->document()->isEmpty())
        end.insertBlock();
    end.insertText(TerminalText::shown(line));
    m_ui->textEdit->setTextCursor(end);
    m_ui->textEdit->ensureCursorVisible();
}

void QBroDlg::reject()
{
    // Esc and the close control end here too; the thread is this dialog's child.
    stopMonitor();
    QDialog::reject();
}

void QBroDlg::on_pushButton_clicked()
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

void QBroDlg::on_pushButton_2_clicked()
{
    // Without a folder the monitor would mirror the working folder of the process.
    if (m_threadFolder.isEmpty()) {
        RecvInfo(tr("尚未设置监视目录，请先设置监视目录。"));
        return;
    }
    if (m_thread || m_previewing)
        return;
    m_ui->pushButton_2->setEnabled(false);
    m_previewing = true;
    RecvInfo(tr("正在读取各设备上的文件，计算第一轮同步的预览…"));
    const QVector<UdiskDevDef> devices = m_devices;
    const QString folder = m_threadFolder;
    const int lanes = SyncLanes::setting();
    m_previewQueue->post(
        [devices, folder, lanes] {
            return SyncPreview::compute(devices, folder, IdleWatch::kDataLimitMs, lanes);
        },
        [this, folder](const SyncPreview &preview) { onPreview(preview, folder); });
}

int QBroDlg::runPreview(QDialog &preview)
{
    return preview.exec();
}

void QBroDlg::onPreview(const SyncPreview &preview, const QString &folder)
{
    CDlgSyncPreview dialog(preview, this);
    const bool confirmed = runPreview(dialog) == QDialog::Accepted;
    m_previewing = false;
    if (!confirmed) {
        RecvInfo(tr("没有确认预览，监视没有开始，设备上的文件没有改动。"));
        m_ui->pushButton_2->setEnabled(true);
        return;
    }
    RecvInfo(tr("预览已确认：") + dialog.summaryText());
    // The folder that was previewed, even if another was chosen meanwhile.
    startMonitor(folder, preview.confirmedDeletions(), preview.shownListings());
}

void QBroDlg::startMonitor(const QString &folder,
                           const QHash<QString, QStringList> &confirmedDeletions,
                           const QHash<QString, DirEntryList> &shown)
{
    RecvInfo(tr("每10s扫描一次变动，监视开始..."));
    m_thread = new CSyncThread(this);
    m_thread->setJob(m_devices, folder);
    m_thread->setConfirmedDeletions(confirmedDeletions);
    m_thread->setShownListings(shown);
    m_thread->setLanes(SyncLanes::setting());
    m_thread->setMaxDeletions(SyncLimits::maxDeletionsSetting());
    m_thread->setSettleTime(SyncLimits::settleSecondsSetting() * 1000);
    connect(m_thread, &CSyncThread::SendInfo, this, &QBroDlg::RecvInfo, Qt::QueuedConnection);
    connect(m_thread, &CSyncThread::deviceChanged, this, &QBroDlg::deviceChanged,
            Qt::QueuedConnection);
    m_thread->start(QThread::InheritPriority);
}

void QBroDlg::on_pushButton_3_clicked()
{
    reject();
}

void QBroDlg::on_pushButton_4_clicked()
{
    m_ui->textEdit->clear();
}

void QBroDlg::stopMonitor()
{
    m_previewQueue->cancelAll();
    m_previewing = false;
    if (!m_thread)
        return;
    if (m_thread->requestStop(CSyncThread::kStopMs)) {
        delete m_thread;
        return;
    }
    // A lane in a database call: the monitor ends on its own, into no window, and goes then.
    CSyncThread *thread = m_thread;
    thread->disconnect(this);
    thread->setParent(nullptr);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_thread = nullptr;
}
