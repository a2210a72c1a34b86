/*
 * Shows how a device copy and a local file differ. For equal or binary copies the constructor
 * decides the outcome at once and emits compared() through the event loop. For text copies it puts
 * both into a Work shared with a low-priority thread, which builds a LineDiff and its side-by-side
 * rows. While that thread runs, a timer polls its progress; its finished signal calls showRows(),
 * which joins the thread and hands the rows to the model. Cancel, close and destruction all go
 * through stopWork(), and a null m_thread means no comparison is running.
 */
#include "edit/CDlgCompare.h"

#include "edit/CompareRowsModel.h"
#include "edit/CopyComparison.h"
#include "edit/EditLog.h"
#include "edit/LineDiff.h"
#include "platform/ThreadStop.h"
#include "ui_CDlgCompare.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPushButton>
#include <QThread>

namespace {

// Refresh period of the progress bar: every 50 ms it takes the permille that the comparison
// publishes.
constexpr int kProgressMs = 50;
// How long closing the dialog waits for a cancelled comparison.
constexpr unsigned long kStopMs = 3000;

} // namespace

// What the comparing thread reads and fills; the dialog reads the results once the thread
// has ended.
struct CDlgCompare::Work
{
    QByteArray deviceCopy;
    QByteArray localCopy;
    // Shared both ways: the thread publishes its permille in it, and stopWork() sets its cancelled
    // flag.
    LineDiff::Control control;
    // The thread sets this only after rows is filled, and leaves it null when the diff was
    // cancelled; showRows() takes null to mean the comparison was stopped.
    std::shared_ptr<const LineDiff> diff;
    QVector<LineDiff::Row> rows;
};

CDlgCompare::CDlgCompare(const QString &devicePath, const QString &localPath,
                         const QByteArray &deviceCopy, const QByteArray &localCopy, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgCompare>()),
      m_model(new CompareRowsModel(this)),
      m_names(tr("设备：%1\n本地：%2").arg(devicePath, localPath))
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &CDlgCompare::reject);
    QTableView *table = m_ui->tableLines;
    table->setModel(m_model);
    table->verticalHeader()->hide();
    // Rows of one height: the view then never measures the rows of a long program.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table->verticalHeader()->setDefaultSectionSize(QFontMetrics(table->font()).height() + 4);
    table->horizontalHeader()->setSectionResizeMode(CompareRowsModel::OldText,
                                                    QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(CompareRowsModel::NewText,
                                                    QHeaderView::Stretch);

    // Equal or binary copies need no thread: the table and the bar are hidden, and the summary
    // alone gives the outcome, with the offset of the first differing byte for binary copies.
    const CopyComparison comparison(deviceCopy, localCopy);
    if (comparison.isSame() || comparison.isBinary()) {
        table->hide();
        m_ui->progressCompare->hide();
        m_ui->labelSummary->setText(
            comparison.isSame() ? CopyComparison::outcomeText(true) + QLatin1Char('\n') + m_names
                                : tr("%1：第一个不同的字节在偏移 %2 处")
                                          .arg(CopyComparison::outcomeText(false))
                                          .arg(comparison.firstDifference()) +
                                      QLatin1Char('\n') + m_names);
        // Queued rather than emitted here, because a signal sent from the constructor would reach
        // no one: nothing can be connected to it yet.
        QTimer::singleShot(0, this, &CDlgCompare::compared);
        return;
    }

    m_ui->labelSummary->setText(tr("正在比较…") + QLatin1Char('\n') + m_names);
    // Only Cancel while the thread runs; showRows() swaps it for Close.
    m_ui->buttonBox->setStandardButtons(QDialogButtonBox::Cancel);
    m_work = std::make_shared<Work>();
    m_work->deviceCopy = deviceCopy;
    m_work->localCopy = localCopy;
    // The lambda holds its own shared_ptr to the work, so the Work stays valid for a thread that
    // outlives the dialog.
    m_thread = QThread::create([work = m_work] {
        auto diff = std::make_shared<LineDiff>(work->deviceCopy, work->localCopy, &work->control);
        if (diff->isCancelled())
            return;
        work->rows = diff->sideBySide();
        work->diff = std::move(diff);
    });
    m_thread->setObjectName(QStringLiteral("CDlgCompare"));
    // finished is sent from the comparing thread and is handled by showRows() on the dialog's
    // thread.
    connect(m_thread, &QThread::finished, this, &CDlgCompare::showRows);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        m_ui->progressCompare->setValue(m_work->control.permille.load(std::memory_order_relaxed));
    });
    m_progressTimer.start(kProgressMs);
    m_thread->start(QThread::LowPriority);
}

CDlgCompare::~CDlgCompare()
{
    stopWork();
}

// Asks the comparison to stop through its cancelled flag and waits up to kStopMs (3000 ms).
// Setting m_thread to null afterwards makes any later finished signal return early in showRows().
void CDlgCompare::stopWork()
{
    if (!m_thread)
        return;
    // The comparison holds its own share of the work: one that does not stop in time may
    // finish after the dialog is gone.
    ThreadStop::end(m_thread,
                    ThreadStop::Request(lcEdit(), QStringLiteral("a cancelled comparison"), kStopMs)
                        .setting(&m_work->control.cancelled));
    m_thread = nullptr;
    m_progressTimer.stop();
}

// Called only from showRows(), after finished came, so the wait is bounded by
// ThreadStop::kEndingMs.
void CDlgCompare::joinThread()
{
    // Ended (its finished signal came): the bounded join documents that. What it wrote is
    // visible here either way, through the queued signal.
    ThreadStop::end(m_thread,
                    ThreadStop::Request(lcEdit(), QStringLiteral("a comparison that ended"),
                                        ThreadStop::kEndingMs));
    m_thread = nullptr;
    m_progressTimer.stop();
}

void CDlgCompare::showRows()
{
    // A finished signal that arrives after stopWork() has already ended the thread is ignored.
    if (!m_thread)
        return;
    joinThread();
    m_ui->progressCompare->hide();
    m_ui->buttonBox->setStandardButtons(QDialogButtonBox::Close);
    if (!m_work->diff)
        return; // stopped
    m_ui->labelSummary->setText(CopyComparison::outcomeText(false) + QLatin1Char('\n') + m_names);
    // The model keeps a share of the diff, from which it reads each line's text by number, and
    // takes over the rows.
    m_model->setRows(m_work->diff, std::move(m_work->rows));
    m_work->deviceCopy.clear();
    m_work->localCopy.clear();
    // The number columns are sized only now, when the largest line number is known.
    m_ui->tableLines->resizeColumnToContents(CompareRowsModel::OldNumber);
    m_ui->tableLines->resizeColumnToContents(CompareRowsModel::NewNumber);
    emit compared();
}

void CDlgCompare::reject()
{
    stopWork();
    QDialog::reject();
}

bool CDlgCompare::isComparing() const
{
    // True from the start of a text comparison until its thread is joined or stopped.
    return m_thread != nullptr;
}

QString CDlgCompare::summary() const
{
    return m_ui->labelSummary->text();
}

int CDlgCompare::rowCount() const
{
    // Zero for equal or binary copies, whose table is hidden from the start.
    return m_ui->tableLines->isHidden() ? 0 : m_model->rowCount();
}
