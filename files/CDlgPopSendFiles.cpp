#include "files/CDlgPopSendFiles.h"

#include "ui_CDlgPopSendFiles.h"

#include "files/CFileSearchThread.h"
#include "files/CFileSend.h"
#include "files/ItemDef.h"
#include "link/CUdiskLink.h"

#include <QCoreApplication>
#include <QPainter>

CDlgPopSendFiles::CDlgPopSendFiles(QWidget *parent)
    : QWidget(parent), ui(new Ui::CDlgPopSendFiles), m_search(new CFileSearchThread(this)),
      m_worker(new CFileSend(this))
{
    ui->setupUi(this);
    ui->failureList->hide();
    connect(m_search, &CFileSearchThread::SendStatus, this, &CDlgPopSendFiles::SearchFilesRet,
            Qt::QueuedConnection);
    connect(m_worker, &CFileSend::sig_status, this, &CDlgPopSendFiles::StatusRecv,
            Qt::QueuedConnection);
}

CDlgPopSendFiles::~CDlgPopSendFiles()
{
    stopThreads();
}

void CDlgPopSendFiles::stopThreads()
{
    m_search->stop();
    m_worker->cancel();
    // Reports the stopped threads posted before they ended belong to the old batch.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

int CDlgPopSendFiles::startUpload(const QStringList &localPaths, const QString &deviceFolder,
                                  const QString &ip)
{
    startRun(false, -1, deviceFolder, ip);
    if (localPaths.isEmpty())
        return -1;
    m_search->setSearch(false, ip, localPaths, 0);
    m_search->start(QThread::InheritPriority);
    m_state = State::Searching;
    show();
    return 0;
}

int CDlgPopSendFiles::startDownload(int prefixLength, quint64 total, const QStringList &devicePaths,
                                    const QString &localFolder, const QString &ip)
{
    startRun(true, prefixLength, localFolder, ip);
    if (devicePaths.isEmpty())
        return -1;
    m_search->setSearch(true, ip, devicePaths, total);
    m_search->start(QThread::InheritPriority);
    m_state = State::Searching;
    show();
    return 0;
}

void CDlgPopSendFiles::startRun(bool download, int prefixLength, const QString &target,
                                const QString &ip)
{
    stopThreads();
    m_download = download;
    m_transferred = 0;
    m_windowSum = 0;
    m_windowReports = 0;
    m_speed = -1;
    ui->progressBar->setValue(0);
    ui->progressBar->show();
    ui->failureList->hide();
    ui->failureList->clear();
    ui->pushButton->setText(tr("取消"));
    m_jobs.clear();
    m_failures.clear();
    m_prefixLength = prefixLength;
    m_target = target;
    m_ip = ip;
    m_currentFile = -1;
    m_statusText.clear();
    m_state = State::Idle;
    update();
}

void CDlgPopSendFiles::setDeviceCode(const QString &code)
{
    m_worker->setDeviceCode(code);
}

void CDlgPopSendFiles::dismiss()
{
    hide();
    emit SendEvent(1, 90);
}

void CDlgPopSendFiles::SearchFilesRet(int status)
{
    if (m_state != State::Searching)
        return;
    if (status >= 0) {
        m_statusText =
            tr("查找文件[%1]：%2个.").arg(formatSize(qint64(m_search->total()))).arg(status);
        update();
        return;
    }
    m_search->wait(); // it has sent its last signal and is ending
    const QStringList found = m_search->foundFiles();
    if (status == -1 && !found.isEmpty()) {
        m_jobs = m_download
                     ? TransferJobs::build(found, m_prefixLength, m_target, true)
                     : TransferJobs::build(found, m_search->foundPrefixes(), m_target, false);
        // Cancelled when this batch started: its socket calls were woken, it ends at once.
        m_worker->cancel();
        m_worker->wait();
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
        m_worker->setJobs(m_jobs, m_ip, m_download ? 1 : 0);
        m_worker->start();
        m_elapsed.start();
        m_statusText = m_download ? tr("正在下载文件.") : tr("正在发送文件");
        m_currentFile = 0;
        m_transferred = 0;
        m_speed = 0;
        m_state = State::Transferring;
    } else if (status == -1) {
        m_statusText = m_download ? tr("没有文件需要下载。") : tr("没有文件需要发送。");
        m_state = State::SearchEnded;
    } else {
        m_statusText = m_download ? tr("文件搜索错误，网络错误") : tr("文件搜索错误。");
        m_state = State::SearchEnded;
    }
    update();
}

void CDlgPopSendFiles::StatusRecv(unsigned long kind, void *data)
{
    if (m_state != State::Transferring)
        return;
    if (kind == CFileSend::kProgress && data) {
        const auto *progress = static_cast<const TransferProgress *>(data);
        const quint64 transferred = progress->transferred.load();
        m_currentFile = progress->filesDone.load();
        m_windowSum += qint64(transferred) - qint64(m_transferred);
        m_transferred = transferred;
        if (++m_windowReports == 5) {
            m_speed = qMax<qint64>(0, m_windowSum);
            m_windowSum = 0;
            m_windowReports = 0;
        }
        const quint64 total = m_search->total();
        if (total != 0)
            ui->progressBar->setValue(int(qMin<quint64>(1000, m_transferred * 1000 / total)));
        update();
        return;
    }
    if (kind != CFileSend::kFinished)
        return;
    m_worker->wait();
    m_failures = m_worker->failures();
    if (m_failures.isEmpty()) {
        m_state = State::Idle;
        emit ReportStatus(0, finishedKind());
        hide();
        return;
    }
    // Keep the panel up: the user has to see which files did not make it.
    m_state = State::Reported;
    const QStringList lines = failureLines();
    m_statusText = tr("%1个文件传输失败：").arg(m_failures.size());
    ui->progressBar->hide();
    ui->failureList->setPlainText(lines.join(QLatin1Char('\n')));
    ui->failureList->show();
    ui->pushButton->setText(tr("关闭"));
    update();
    emit ReportFailures(finishedKind(), lines);
    emit ReportStatus(0, finishedKind());
}

QStringList CDlgPopSendFiles::failureLines() const
{
    QStringList lines;
    for (const TransferFailure &failure : m_failures) {
        const QString &path = m_download ? failure.job.devicePath : failure.job.localPath;
        lines.append(tr("%1：%2", "file: reason").arg(path, ResultCode::text(failure.code)));
    }
    return lines;
}

void CDlgPopSendFiles::on_pushButton_clicked()
{
    if (m_state == State::Reported || m_state == State::Idle) {
        m_state = State::Idle;
        hide();
        return;
    }
    m_statusText = tr("正在退出，稍等...");
    repaint();
    stopThreads();
    m_state = State::Idle;
    m_elapsed.start();
    emit ReportStatus(0, m_download ? 3 : 2);
    hide();
}

QString CDlgPopSendFiles::countsText() const
{
    if (m_currentFile < 0 || m_jobs.isEmpty())
        return QString();
    return QStringLiteral("[%1/%2]%3/%4")
        .arg(formatSize(qint64(m_transferred)), formatSize(qint64(m_search->total())))
        .arg(m_currentFile + 1)
        .arg(m_jobs.size());
}

QString CDlgPopSendFiles::timeText() const
{
    const qint64 seconds = m_elapsed.isValid() ? m_elapsed.elapsed() / 1000 : 0;
    return tr("已用时：%1分%2秒，速度：%3/秒")
        .arg(seconds / 60)
        .arg(seconds % 60)
        .arg(formatSize(m_speed));
}

QColor CDlgPopSendFiles::panelColor() const
{
    return m_download ? QColor(0, 124, 200) : QColor(127, 200, 0);
}

void CDlgPopSendFiles::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), panelColor());
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    const auto line = [&](int top, const QString &text) {
        painter.drawText(QRect(0, top, width(), 24), Qt::AlignLeft | Qt::AlignTop, text);
    };
    line(0, m_statusText);
    if (m_state == State::Reported)
        return;
    line(21, countsText());
    line(82, timeText());
}
