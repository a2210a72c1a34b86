#include "files/CDlgPopSendFiles.h"

#include "link/ResultCode.h"

#include "ui_CDlgPopSendFiles.h"

#include "files/BatchJournal.h"
#include "files/CFileSearchThread.h"
#include "actions/CFileSend.h"
#include "actions/FilesLog.h"
#include "files/ItemDef.h"
#include "actions/ReplaceQuestion.h"
#include "journal/TransferJournal.h"
#include "link/CUdiskLink.h"
#include "platform/ExchangeQueue.h"
#include "platform/MessageBox.h"
#include "platform/ThreadStop.h"
#include "store/DatabaseWorker.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

// The smallest font a line of the panel is given to fit its width.
constexpr int kSmallestPixels = 11;
// The span the speed shown is taken over.
constexpr qint64 kSpeedWindowMs = 2000;
// How long the summary of a batch without failures stays on the panel.
constexpr int kSummaryShownMs = 4000;
// How long closing waits for a cancelled transfer: its socket calls end at once, a journal
// write to a database that does not answer may not.
constexpr unsigned long kStopMs = 3000;

QString minutesAndSeconds(qint64 seconds)
{
    return QCoreApplication::translate("CDlgPopSendFiles", "%1分%2秒")
        .arg(seconds / 60)
        .arg(seconds % 60);
}

} // namespace

CDlgPopSendFiles::CDlgPopSendFiles(QWidget *parent)
    : QWidget(parent), ui(new Ui::CDlgPopSendFiles), m_search(nullptr), m_worker(nullptr),
      m_checks(new ExchangeQueue(this)), m_hideTimer(new QTimer(this))
{
    ui->setupUi(this);
    ui->failureList->hide();
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(kSummaryShownMs);
    connect(m_hideTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::Done)
            hide();
    });
    renewThreads();
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &CDlgPopSendFiles::tick);
}

CDlgPopSendFiles::~CDlgPopSendFiles()
{
    // Both are asked before either is waited for.
    stopThreads();
    CFileSearchThread *search = m_search;
    ThreadStop::end(
        search, ThreadStop::Request(lcFiles(), QStringLiteral("a cancelled file search"), kStopMs)
                    .asking([search] { search->requestStop(); }));
    // Left to end on its own, reporting to no one; it goes once it has.
    ThreadStop::end(m_worker,
                    ThreadStop::Request(lcFiles(), QStringLiteral("a cancelled transfer"), kStopMs)
                        .asking([this] { cancelTransfer(); })
                        .cuttingFrom(this));
}

void CDlgPopSendFiles::stopThreads()
{
    m_search->requestStop();
    cancelTransfer();
}

void CDlgPopSendFiles::renewThreads()
{
    for (QThread *old : {static_cast<QThread *>(m_search), static_cast<QThread *>(m_worker)}) {
        if (!old)
            continue;
        const QString what =
            old == m_worker ? QStringLiteral("transfer") : QStringLiteral("file search");
        if (old->isRunning()) {
            qCInfo(lcFiles).noquote()
                << QStringLiteral(
                       "the stopped batch's %1 still ends; the new batch does not wait for it")
                       .arg(what);
        }
        ThreadStop::end(old, ThreadStop::Request(lcFiles(), what, 0).cuttingFrom(this));
    }
    // What they posted before they were cut off refers to them.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    m_search = new CFileSearchThread(this);
    m_worker = new CFileSend(this);
    m_worker->setDeviceCode(m_deviceCode);
    if (m_idleLimitMs >= 0)
        m_worker->setIdleLimit(m_idleLimitMs);
    connect(m_search, &CFileSearchThread::SendStatus, this, &CDlgPopSendFiles::SearchFilesRet,
            Qt::QueuedConnection);
    connect(m_worker, &CFileSend::sig_status, this, &CDlgPopSendFiles::StatusRecv,
            Qt::QueuedConnection);
}

void CDlgPopSendFiles::cancelTransfer()
{
    m_checks->cancelAll();
    m_worker->cancel();
    // Reports the stopped threads posted before they ended belong to the old batch.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

int CDlgPopSendFiles::startUpload(const QStringList &localPaths, const QString &deviceFolder,
                                  const QString &ip, UploadVerifier::Mode verify)
{
    startRun(false, -1, deviceFolder, ip);
    m_worker->setVerifyMode(verify);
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
    renewThreads();
    m_download = download;
    m_transferred = 0;
    m_windowSum = 0;
    m_window.invalidate();
    m_speed = -1;
    // The clock of an earlier batch says nothing of this one.
    m_elapsed.invalidate();
    m_elapsedMs = -1;
    ui->progressBar->setValue(0);
    ui->progressBar->show();
    ui->failureList->hide();
    ui->failureList->clear();
    ui->cancelButton->setText(tr("取消"));
    m_jobs.clear();
    m_failures.clear();
    m_skipped.clear();
    m_summary.clear();
    m_workerStarted = false;
    m_hideTimer->stop();
    m_prefixLength = prefixLength;
    m_target = target;
    m_ip = ip;
    m_currentFile = -1;
    m_statusText.clear();
    m_state = State::Idle;
    m_ticker.stop();
    update();
}

void CDlgPopSendFiles::tick()
{
    if (m_state != State::Transferring) {
        m_ticker.stop();
        return;
    }
    update();
}

QString CDlgPopSendFiles::statusText() const
{
    if (m_state == State::Transferring) {
        // The worker's own record: read while it runs, it is as fresh as it gets.
        const TransferProgress &progress = m_worker->progress();
        const int attempt = progress.attempt.load();
        const int previous = progress.previousFailure.load();
        if (attempt > 1 && previous == ResultCode::Stalled)
            return tr("传输停滞，正在重试（第%1次）").arg(attempt);
        // Any other retry says why the last attempt failed.
        if (attempt > 1 && previous != ResultCode::Ok)
            return tr("正在重试（第%1次）：%2").arg(attempt).arg(ResultCode::text(previous));
    }
    return m_statusText;
}

void CDlgPopSendFiles::setDeviceIdentity(const QString &identity)
{
    m_deviceIdentity = identity;
}

void CDlgPopSendFiles::setDeviceCode(const QString &code)
{
    m_deviceCode = code;
    m_worker->setDeviceCode(code);
}

bool CDlgPopSendFiles::isRunning() const
{
    return m_state == State::Searching || m_state == State::Checking ||
           m_state == State::Transferring;
}

void CDlgPopSendFiles::setIdleLimit(int milliseconds)
{
    m_idleLimitMs = milliseconds;
    m_worker->setIdleLimit(milliseconds);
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
    // It has sent its last signal and is ending.
    ThreadStop::join(m_search, ThreadStop::kEndingMs, lcFiles(),
                     QStringLiteral("a file search that ended"));
    const QStringList found = m_search->foundFiles();
    if (status == -1 && !found.isEmpty()) {
        m_jobs = m_download ? m_search->downloadJobs(m_target, m_prefixLength)
                            : m_search->uploadJobs(m_target);
        checkTargets();
        return;
    } else if (status == -1) {
        m_statusText = m_download ? tr("没有文件需要下载。") : tr("没有文件需要发送。");
        m_state = State::SearchEnded;
    } else {
        m_statusText = m_download ? tr("文件搜索错误，网络错误") : tr("文件搜索错误。");
        m_state = State::SearchEnded;
    }
    update();
}

void CDlgPopSendFiles::checkTargets()
{
    m_state = State::Checking;
    m_statusText = tr("正在检查目标位置的同名文件…");
    update();
    const TransferJobList jobs = m_jobs;
    const bool download = m_download;
    const QString ip = m_ip;
    m_checks->post([jobs, download, ip] { return OverwriteCheck::find(jobs, download, ip); },
                   [this](const OverwriteCheck::Outcome &outcome) { onChecked(outcome); });
}

void CDlgPopSendFiles::onChecked(const OverwriteCheck::Outcome &outcome)
{
    if (m_state != State::Checking)
        return;
    if (outcome.result.failed()) {
        // Without knowing what is there, nothing may be replaced unasked.
        m_statusText = tr("无法检查目标位置：%1").arg(ResultCode::text(outcome.result));
        m_state = State::SearchEnded;
        update();
        return;
    }
    QSet<int> skipped;
    if (!askAboutConflicts(outcome.conflicts, &skipped))
        return;
    for (int i = 0; i < m_jobs.size(); ++i) {
        if (skipped.contains(i))
            m_skipped.append(m_jobs.at(i));
    }
    journal(m_skipped, ResultCode::Skipped);
    m_jobs = OverwriteCheck::without(m_jobs, skipped);
    if (m_jobs.isEmpty()) {
        m_state = State::Done;
        showSummary(false);
        emit ReportStatus(0, finishedKind());
        return;
    }
    startTransfer();
}

bool CDlgPopSendFiles::askAboutConflicts(const QVector<OverwriteCheck::Conflict> &conflicts,
                                         QSet<int> *skipped)
{
    const QList<MessageBox::Choice> choices{
        {QMessageBox::Yes, tr("替换")},
        {QMessageBox::No, tr("跳过")},
        {QMessageBox::YesToAll, tr("全部替换")},
        {QMessageBox::NoToAll, tr("全部跳过")},
    };
    QPointer<CDlgPopSendFiles> self(this);
    QMessageBox::StandardButton forAll = QMessageBox::NoButton;
    for (int n = 0; n < conflicts.size(); ++n) {
        QMessageBox::StandardButton answer = forAll;
        if (answer == QMessageBox::NoButton) {
            // Closing the box keeps the file that is there: the safe choice.
            answer = MessageBox::ask(parentWidget() ? parentWidget() : this, tr("文件已存在"),
                                     conflictText(conflicts.at(n), conflicts.size() - n - 1),
                                     choices, QMessageBox::No, QMessageBox::No);
            if (!self || m_state != State::Checking)
                return false;
            if (answer == QMessageBox::YesToAll || answer == QMessageBox::NoToAll)
                forAll = answer;
        }
        if (answer == QMessageBox::No || answer == QMessageBox::NoToAll)
            skipped->insert(conflicts.at(n).job);
    }
    return true;
}

QString CDlgPopSendFiles::conflictText(const OverwriteCheck::Conflict &conflict,
                                       int othersLeft) const
{
    const OverwriteCheck::Copy &there = conflict.target;
    const OverwriteCheck::Copy &incoming = conflict.source;
    const QString onDevice = tr("设备上的文件");
    const QString local = tr("本地文件");
    QString text;
    if (m_download) {
        const QString heading =
            m_deviceIdentity.isEmpty()
                ? tr("本地已经有“%1”。\n要用设备上的文件替换它吗？").arg(there.path)
                : tr("本地已经有“%1”。\n要用 %2 上的文件替换它吗？")
                      .arg(there.path, m_deviceIdentity);
        text = ReplaceQuestion::text(heading, {local, there}, {onDevice, incoming});
    } else {
        const QString heading =
            m_deviceIdentity.isEmpty()
                ? tr("设备上已经有“%1”。\n要用本地文件替换它吗？").arg(there.path)
                : tr("%1 上已经有“%2”。\n要用本地文件替换它吗？").arg(m_deviceIdentity, there.path);
        text = ReplaceQuestion::text(heading, {onDevice, there}, {local, incoming});
    }
    if (othersLeft > 0)
        text += QStringLiteral("\n\n") + tr("另有%1个文件也已存在。").arg(othersLeft);
    return text;
}

void CDlgPopSendFiles::startTransfer()
{
    // A worker of this batch's own (renewThreads), never started before.
    m_worker->setJobs(m_jobs, m_ip, m_download ? 1 : 0);
    m_worker->start();
    m_workerStarted = true;
    m_elapsed.start();
    m_window.start();
    m_windowSum = 0;
    m_statusText = m_download ? tr("正在下载文件.") : tr("正在发送文件");
    m_currentFile = 0;
    m_transferred = 0;
    m_speed = -1;
    m_state = State::Transferring;
    m_ticker.start();
    update();
}

void CDlgPopSendFiles::journal(const TransferJobList &jobs, const Result &result)
{
    if (jobs.isEmpty())
        return;
    const bool download = m_download;
    const QString ip = m_ip;
    const QString code = m_deviceCode;
    // Written by the journal's database worker, which runs every job posted to it: closing
    // the dialog meanwhile (it cancels its own checks) loses no record.
    DatabaseWorker::of(TransferJournal::defaultPath())->post([jobs, download, ip, code, result] {
        TransferJournal journal;
        BatchJournal::record(journal, jobs, download, ip, code, result);
    });
}

void CDlgPopSendFiles::showSummary(bool cancelled)
{
    // A stopped batch counts only what is certain: a file sent but not yet checked is none.
    const TransferProgress &progress = m_worker->progress();
    const int done = !m_workerStarted ? 0
                     : cancelled      ? int(progress.filesConfirmed.load())
                                      : int(progress.filesDone.load());
    const QString what = m_download ? (cancelled ? tr("下载已取消") : tr("下载完成"))
                                    : (cancelled ? tr("上传已取消") : tr("上传完成"));
    stopClock();
    m_summary = tr("%1：%2 成功，%3 失败，%4 跳过")
                    .arg(what)
                    .arg(done)
                    .arg(m_failures.size())
                    .arg(m_skipped.size());
    m_statusText = m_summary;
    ui->cancelButton->setText(tr("关闭"));
    if (m_state == State::Done)
        m_hideTimer->start();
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
        // By the clock, not by the count of reports: a retry reports out of turn.
        const qint64 windowMs = m_window.isValid() ? m_window.elapsed() : 0;
        if (windowMs >= kSpeedWindowMs) {
            m_speed = qMax<qint64>(0, m_windowSum) * 1000 / windowMs;
            m_windowSum = 0;
            m_window.start();
        }
        const quint64 total = m_search->total();
        if (total != 0)
            ui->progressBar->setValue(int(qMin<quint64>(1000, m_transferred * 1000 / total)));
        update();
        return;
    }
    if (kind != CFileSend::kFinished)
        return;
    // It emits kFinished as its last act.
    ThreadStop::join(m_worker, ThreadStop::kEndingMs, lcFiles(),
                     QStringLiteral("a transfer that ended"));
    // The last figures: a batch of small files may end before its first progress report.
    m_transferred = m_worker->progress().transferred.load();
    m_currentFile = m_worker->progress().filesDone.load();
    const quint64 total = m_search->total();
    ui->progressBar->setValue(total ? int(qMin<quint64>(1000, m_transferred * 1000 / total))
                                    : 1000);
    m_failures = m_worker->failures();
    if (m_failures.isEmpty()) {
        m_state = State::Done;
        showSummary(false);
        emit ReportStatus(0, finishedKind());
        return;
    }
    // Keep the panel up: the user has to see which files did not make it.
    m_state = State::Reported;
    showSummary(false);
    const QStringList lines = failureLines();
    ui->progressBar->hide();
    ui->failureList->setPlainText(tr("%1个文件传输失败：").arg(m_failures.size()) +
                                  QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
    ui->failureList->show();
    emit ReportFailures(finishedKind(), lines);
    emit ReportStatus(0, finishedKind());
}

QStringList CDlgPopSendFiles::failureLines() const
{
    QStringList lines;
    for (const TransferFailure &failure : m_failures) {
        const QString &path = m_download ? failure.job.devicePath : failure.job.localPath;
        lines.append(
            tr("%1：%2", "file: reason").arg(path, ResultCode::textFrom(failure.code, m_ip)));
    }
    return lines;
}

void CDlgPopSendFiles::on_cancelButton_clicked()
{
    if (isRunning()) {
        cancel();
        return;
    }
    // The end of a batch, whatever is shown: an empty search, failures, a summary.
    const bool searchEnded = m_state == State::SearchEnded;
    m_state = State::Idle;
    m_hideTimer->stop();
    hide();
    if (searchEnded)
        emit ReportStatus(0, m_download ? 3 : 2);
}

void CDlgPopSendFiles::cancel()
{
    if (!isRunning())
        return;
    const State was = m_state;
    m_statusText = tr("正在退出，稍等...");
    repaint();
    stopThreads();
    // The worker records the files it had; those it never got are recorded here.
    if (was == State::Checking)
        journal(m_jobs, ResultCode::Cancelled);
    m_state = State::Done;
    showSummary(true);
    emit ReportStatus(0, m_download ? 3 : 2);
}

QString CDlgPopSendFiles::countsText() const
{
    if (m_currentFile < 0 || m_jobs.isEmpty())
        return QString();
    // The file being moved; once all are done, the last of them.
    return QStringLiteral("[%1/%2]%3/%4")
        .arg(formatSize(qint64(m_transferred)), formatSize(qint64(m_search->total())))
        .arg(qMin(m_currentFile + 1, m_jobs.size()))
        .arg(m_jobs.size());
}

void CDlgPopSendFiles::stopClock()
{
    if (!m_elapsed.isValid() || m_elapsedMs >= 0)
        return;
    m_elapsedMs = m_elapsed.elapsed();
    // Files that were skipped or failed at once moved nothing: no speed to tell.
    m_speed =
        m_transferred > 0 && m_elapsedMs > 0 ? qint64(m_transferred) * 1000 / m_elapsedMs : -1;
}

QString CDlgPopSendFiles::timeText() const
{
    if (!m_elapsed.isValid())
        return QString();
    const qint64 ms = m_elapsedMs >= 0 ? m_elapsedMs : m_elapsed.elapsed();
    const QString time = minutesAndSeconds(ms / 1000);
    if (m_speed < 0)
        return tr("已用时：%1").arg(time);
    return tr("已用时：%1，速度：%2/秒").arg(time, formatSize(m_speed));
}

QColor CDlgPopSendFiles::panelColor() const
{
    return m_download ? QColor(0, 124, 200) : QColor(127, 200, 0);
}

QString CDlgPopSendFiles::currentFileText() const
{
    if (m_state != State::Transferring || m_jobs.isEmpty())
        return QString();
    // Jobs are worked in order: those done or given up on come first.
    const int index = qBound(0, m_currentFile + m_worker->failures().size(), m_jobs.size() - 1);
    const TransferJob &job = m_jobs.at(index);
    const QString path = m_download ? job.devicePath : job.localPath;
    return tr("当前文件：%1").arg(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

QString CDlgPopSendFiles::timeLeftText() const
{
    const quint64 total = m_search->total();
    if (m_state != State::Transferring || m_speed <= 0 || total <= m_transferred)
        return QString();
    return tr("剩余时间：约%1")
        .arg(minutesAndSeconds(qint64((total - m_transferred) / quint64(m_speed))));
}

void CDlgPopSendFiles::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), panelColor());
    const auto line = [&](int top, const QString &text, int right, int pixels) {
        // Words run longer in some languages than in others: a line takes a smaller font
        // before it loses a figure, and is cut in its middle only below the smallest.
        QFont font = painter.font();
        font.setPixelSize(pixels);
        const int room = right - 2;
        while (font.pixelSize() > kSmallestPixels &&
               QFontMetrics(font).horizontalAdvance(text) > room)
            font.setPixelSize(font.pixelSize() - 1);
        painter.setFont(font);
        // Each line is as tall as the font needs: a box cut to the nominal size clips the top
        // strokes of CJK glyphs in fonts whose ascent exceeds it.
        const QRect box(2, top, room, painter.fontMetrics().height());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         painter.fontMetrics().elidedText(text, Qt::ElideMiddle, box.width()));
    };
    line(0, statusText(), width(), 20);
    if (m_state == State::Reported)
        return;
    line(24, countsText(), width(), 20);
    line(82, timeText(), width(), 20);
    const int left = ui->cancelButton->x() - 4;
    line(106, timeLeftText(), left, 15);
    line(126, currentFileText(), left, 15);
}
