/*
 * Sends a library release in two passes, each on its own QThread: first one plan per target, read
 * from the device (or a NotSent plan when the target has no address), then, after Send and a
 * question for each copy changed at the machine, the writes of every plan. A timer polls the
 * shared Work every 100 ms for the progress counters and the file in hand; once the thread has
 * finished it joins it and draws the plans or the outcomes. The window reads plans and outcomes
 * without the mutex only when no thread is running. m_thread being set marks a pass in progress:
 * send does nothing then, and the destructor stops the release and lets the thread go.
 */
#include "library/CDlgLibraryRelease.h"

#include "edit/EditLog.h"
#include "link/ResultCode.h"
#include "platform/MessageBox.h"
#include "platform/TerminalText.h"
#include "platform/ThreadStop.h"
#include "ui_CDlgLibraryRelease.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

enum Column { ColDevice, ColPath, ColPlan, ColResult };

constexpr int kPollMs = 100;

} // namespace

// What the worker and the window share; the worker holds it too, so a window closed early
// leaves it to the worker.
struct CDlgLibraryRelease::Work
{
    explicit Work(const QString &folder) : release(folder) {}

    ProgramRelease release;
    // Atomics, read by the timer without the mutex: the window sets total before each pass, the
    // worker advances done.
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    QMutex mutex; // guards what follows while the worker runs
    QVector<ProgramRelease::Plan> plans;
    QVector<ProgramRelease::Outcome> outcomes;
    // The device and file being sent, or empty between files.
    QString current;
};

CDlgLibraryRelease::CDlgLibraryRelease(const QString &libraryFolder, const QVector<Target> &targets,
                                       QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgLibraryRelease>()), m_targets(targets),
      m_work(std::make_shared<Work>(libraryFolder)), m_poll(new QTimer(this))
{
    m_ui->setupUi(this);
    m_ui->treePlan->setColumnWidth(ColDevice, 110);
    m_ui->treePlan->setColumnWidth(ColPath, 150);
    m_ui->treePlan->setColumnWidth(ColPlan, 320);
    // Send waits until the plans are drawn; Stop acts only on the sending pass.
    m_ui->buttonSend->setEnabled(false);
    m_ui->buttonStop->setEnabled(false);
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, &CDlgLibraryRelease::poll);
    connect(m_ui->buttonSend, &QPushButton::clicked, this, &CDlgLibraryRelease::send);
    connect(m_ui->buttonStop, &QPushButton::clicked, this, &CDlgLibraryRelease::stop);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::close);
    m_ui->labelStatus->setText(tr("正在读取设备上的程序…"));
    start(false);
}

CDlgLibraryRelease::~CDlgLibraryRelease()
{
    if (m_thread) {
        // The file in hand is cut; the thread ends on its own, holding what it works on.
        m_work->release.stop();
        ThreadStop::letGo(m_thread);
    }
}

void CDlgLibraryRelease::start(bool releasing)
{
    m_releasing = releasing;
    // The thread bodies capture the shared Work and a copy of the targets, never this, so they
    // stay valid after the window is gone.
    const std::shared_ptr<Work> work = m_work;
    const QVector<Target> targets = m_targets;
    if (releasing) {
        // The sending pass works on a copy of the plans taken under the mutex; plans with nothing
        // to write, and every plan once stopped, are skipped.
        m_thread = QThread::create([work] {
            QVector<ProgramRelease::Plan> plans;
            {
                QMutexLocker lock(&work->mutex);
                plans = work->plans;
            }
            int before = 0;
            for (const ProgramRelease::Plan &plan : qAsConst(plans)) {
                if (plan.writes() == 0 || work->release.stopped())
                    continue;
                const QVector<ProgramRelease::Outcome> outcomes =
                    work->release.release(plan, [&](int done, int, const QString &what) {
                        work->done.store(before + done);
                        QMutexLocker lock(&work->mutex);
                        work->current =
                            what.isEmpty() ? QString() : plan.device + QLatin1Char(' ') + what;
                    });
                before += plan.writes();
                QMutexLocker lock(&work->mutex);
                work->outcomes += outcomes;
            }
        });
    } else {
        // One step per target, set before the thread starts so the first poll already sees it.
        m_work->total.store(targets.size());
        m_thread = QThread::create([work, targets] {
            for (const Target &target : targets) {
                ProgramRelease::Plan plan;
                // A target without an address is not read: its plan carries NotSent and the
                // reason, and it still counts toward done.
                if (target.ip.isEmpty()) {
                    plan.device = target.code;
                    plan.code = ResultCode::NotSent;
                    plan.problem = tr("不知道设备的地址：请先在设备列表中连接它");
                } else {
                    plan = work->release.plan(target.ip, target.code);
                }
                QMutexLocker lock(&work->mutex);
                work->plans.append(plan);
                work->done.fetch_add(1);
            }
        });
    }
    m_ui->buttonStop->setEnabled(releasing);
    m_ui->buttonSend->setEnabled(false);
    m_thread->start();
    m_poll->start();
}

void CDlgLibraryRelease::poll()
{
    const int total = m_work->total.load();
    // qMax(1, total) keeps the maximum at least 1, so zero targets or writes give an empty bar
    // rather than QProgressBar's busy one; done is capped at that maximum.
    m_ui->progressRelease->setMaximum(qMax(1, total));
    m_ui->progressRelease->setValue(qMin(m_work->done.load(), qMax(1, total)));
    if (m_releasing) {
        QString current;
        {
            QMutexLocker lock(&m_work->mutex);
            current = m_work->current;
        }
        // Once stopped, the stopping message stays instead of the last file.
        if (!current.isEmpty() && !m_work->release.stopped())
            m_ui->labelStatus->setText(tr("正在发送 %1 …").arg(TerminalText::shown(current)));
    }
    // Progress is drawn on every tick; the rest waits for the thread to finish.
    if (!m_thread->isFinished())
        return;
    m_poll->stop();
    // Ended: the join orders its last writes before the reads below.
    ThreadStop::end(m_thread, ThreadStop::Request(lcEdit(), QStringLiteral("a release that ended"),
                                                  ThreadStop::kEndingMs));
    // Cleared so Send can start the next pass and the destructor finds no thread to stop.
    m_thread = nullptr;
    m_ui->buttonStop->setEnabled(false);
    if (m_releasing)
        showOutcomes();
    else
        showPlans();
}

void CDlgLibraryRelease::showPlans()
{
    // A plan that could not be read gives one row with its problem; a readable plan gives one row
    // per item. With 2 writes and 1 HoldModified item the label names 2 files to send and 1 to be
    // asked about, and Send is enabled.
    m_ui->treePlan->clear();
    int writes = 0;
    int held = 0;
    for (const ProgramRelease::Plan &plan : qAsConst(m_work->plans)) {
        if (!plan.ok()) {
            auto *row = new QTreeWidgetItem(m_ui->treePlan);
            row->setText(ColDevice, plan.device);
            row->setText(ColPlan, tr("无法读取：%1").arg(plan.problem));
            continue;
        }
        writes += plan.writes();
        for (const ProgramRelease::Item &item : plan.items) {
            held += item.step == ProgramRelease::Step::HoldModified ? 1 : 0;
            auto *row = new QTreeWidgetItem(m_ui->treePlan);
            row->setText(ColDevice, plan.device);
            row->setText(ColPath, TerminalText::shown(item.devicePath()));
            row->setText(ColPlan, TerminalText::shown(ProgramRelease::stepText(item)));
            row->setToolTip(ColPlan, row->text(ColPlan));
        }
    }
    m_ui->labelStatus->setText(
        writes + held == 0
            ? tr("没有要发送的文件。")
            : tr("将发送 %1 个文件；%2 个在机床上已修改的文件发送时会逐个询问（默认保留）。")
                  .arg(writes)
                  .arg(held));
    // Send is offered even when only held copies exist, since confirming one can turn it into a
    // write.
    m_ui->buttonSend->setEnabled(writes + held > 0);
    emit planShown();
}

void CDlgLibraryRelease::send()
{
    // A pass is still running.
    if (m_thread)
        return;
    // Each copy changed at the machine is named, and kept unless the user says otherwise.
    for (ProgramRelease::Plan &plan : m_work->plans) {
        for (ProgramRelease::Item &item : plan.items) {
            // Each held copy is asked about in turn, with Keep as both the default and the Escape
            // answer; only Replace calls confirm on the plan.
            if (item.step != ProgramRelease::Step::HoldModified)
                continue;
            const DeviceProgramStatus::Program &p = item.program;
            const QString question = tr("设备 %1 上的 %2 在机床上已修改，与批准的 %3 r%4 不同。\n"
                                        "要用批准的版本替换它吗？替换前，机床上的副本先收回到程序库"
                                        "（待审核）；收回失败则保留。")
                                         .arg(plan.device, TerminalText::shown(item.devicePath()),
                                              TerminalText::shown(p.name))
                                         .arg(p.approvedRevision);
            if (MessageBox::ask(this, tr("机床上已修改"), question,
                                {{QMessageBox::Yes, tr("替换")}, {QMessageBox::No, tr("保留")}},
                                QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
                plan.confirm(item.devicePath());
        }
    }
    int writes = 0;
    // Writes are recounted after the answers, skipping plans that could not be read; this becomes
    // the sending pass's total.
    for (const ProgramRelease::Plan &plan : qAsConst(m_work->plans))
        writes += plan.ok() ? plan.writes() : 0;
    // Redrawn so the answers show in the plan rows.
    showPlans();
    m_ui->buttonSend->setEnabled(false);
    // With nothing to write no thread starts, and released is emitted at once.
    if (writes == 0) {
        m_ui->labelStatus->setText(tr("没有要发送的文件：在机床上已修改的文件都保留。"));
        emit released();
        return;
    }
    // done is reset, as it still holds the planning pass's count.
    m_work->done.store(0);
    m_work->total.store(writes);
    m_ui->labelStatus->setText(tr("正在发送…"));
    start(true);
}

void CDlgLibraryRelease::stop()
{
    // Only the sending pass can be stopped; planning runs to its end.
    if (!m_thread || !m_releasing)
        return;
    m_work->release.stop();
    m_ui->buttonStop->setEnabled(false);
    m_ui->labelStatus->setText(tr("正在停止：当前的文件不会在设备上完成…"));
}

void CDlgLibraryRelease::showOutcomes()
{
    // Rows are matched by device and shown path, so every row with that pair gets the result.
    const auto setResult = [this](const QString &device, const QString &path, const QString &text) {
        for (int n = 0; n < m_ui->treePlan->topLevelItemCount(); ++n) {
            QTreeWidgetItem *row = m_ui->treePlan->topLevelItem(n);
            if (row->text(ColDevice) == device && row->text(ColPath) == TerminalText::shown(path)) {
                row->setText(ColResult, TerminalText::shown(text));
                row->setToolTip(ColResult, row->text(ColResult));
            }
        }
    };
    int sent = 0;
    int other = 0;
    for (const ProgramRelease::Outcome &outcome : qAsConst(m_work->outcomes)) {
        (outcome.done == ProgramRelease::Done::Sent ? sent : other) += 1;
        setResult(outcome.device, outcome.devicePath, outcome.text);
    }
    // The copies the user chose to keep are named as kept, not left blank.
    int kept = 0;
    // Items still HoldModified after Send are the copies the user chose to keep.
    for (const ProgramRelease::Plan &plan : qAsConst(m_work->plans)) {
        for (const ProgramRelease::Item &item : plan.items) {
            if (item.step == ProgramRelease::Step::HoldModified) {
                ++kept;
                setResult(plan.device, item.devicePath(), tr("已保留：未确认替换"));
            }
        }
    }
    // The summary says whether the release was stopped, so the unsent count is read against it.
    QString summary = m_work->release.stopped()
                          ? tr("已停止：已发送 %1 个文件，%2 个未发送。").arg(sent).arg(other)
                          : tr("已发送 %1 个文件，%2 个未发送。").arg(sent).arg(other);
    if (kept > 0)
        summary += tr("保留了 %1 个在机床上已修改的文件。").arg(kept);
    m_ui->labelStatus->setText(summary);
    emit released();
}
