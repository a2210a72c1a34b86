/*
 * Shows two library revisions compared, in a label and a table. read() loads both texts through
 * the library and classifies them with CopyComparison. show() either writes the outcome to the
 * label alone, or starts a low-priority thread that builds a LineDiff and its side-by-side rows
 * into a shared Lines. Each show(), clear() and stop() raises m_generation. A thread's finished
 * handler fills the table only while its generation is still current, so an old comparison never
 * overwrites a newer one.
 */
#include "library/RevisionDiffView.h"

#include "edit/CompareRowsModel.h"
#include "edit/CopyComparison.h"
#include "edit/EditLog.h"
#include "edit/LineDiff.h"
#include "library/LibraryRevision.h"
#include "library/ProgramLibrary.h"
#include "platform/ThreadStop.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QThread>

// What the comparing thread reads and fills; read here once it has ended.
struct RevisionDiffView::Lines
{
    // Index 0 holds the older revision and index 1 the newer, in the order read() fills them.
    QByteArray texts[2];
    // stop() sets its cancelled flag, so that a LineDiff under way can give up early.
    LineDiff::Control control;
    std::shared_ptr<const LineDiff> diff;
    QVector<LineDiff::Row> rows;
};

RevisionDiffView::RevisionDiffView(QLabel *label, QTableView *table, QObject *parent)
    : QObject(parent), m_label(label), m_table(table), m_model(new CompareRowsModel(this))
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    // Rows of one height: the view then never measures the rows of a long program.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setFont(fixed);
    m_table->verticalHeader()->setDefaultSectionSize(QFontMetrics(fixed).height() + 4);
    m_table->horizontalHeader()->setSectionResizeMode(CompareRowsModel::OldText,
                                                      QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(CompareRowsModel::NewText,
                                                      QHeaderView::Stretch);
}

RevisionDiffView::~RevisionDiffView()
{
    stop();
}

RevisionDiffView::Comparison RevisionDiffView::read(ProgramLibrary &library,
                                                    const LibraryRevision &older,
                                                    const LibraryRevision &newer)
{
    Comparison comparison;
    // Shared, so that the comparing thread keeps its own hold and the data outlives stop()
    // resetting m_lines.
    auto lines = std::make_shared<Lines>();
    const LibraryRevision *revisions[2] = {&older, &newer};
    for (int i = 0; i < 2; ++i) {
        // The first revision that fails returns at once; the labels after it stay empty.
        comparison.error = library.content(*revisions[i], &lines->texts[i]);
        if (comparison.error.failed())
            return comparison;
        comparison.labels[i] = revisions[i]->program + QLatin1Char(' ') + revisions[i]->label();
    }
    const CopyComparison bytes(lines->texts[0], lines->texts[1]);
    comparison.same = bytes.isSame();
    comparison.binary = bytes.isBinary();
    comparison.firstDifference = bytes.firstDifference();
    // Identical or binary texts are reported in the label alone, so show() takes its short path
    // and starts no thread.
    if (!comparison.same && !comparison.binary)
        comparison.lines = std::move(lines);
    return comparison;
}

void RevisionDiffView::show(const Comparison &comparison)
{
    // Raises the generation before anything else, so a finished signal already queued from an
    // earlier thread finds itself stale and shows nothing.
    stop();
    m_model->clear();
    if (comparison.error.failed()) {
        m_label->setText(comparison.error.text());
        emit shown();
        return;
    }
    const QString names = comparison.labels[0] + QStringLiteral(" → ") + comparison.labels[1];
    // For example, binary texts differing at byte 40 read "outcomeText(false)：…偏移 40 处", then a
    // newline and "O1234 r2 → O1234 r3".
    if (!comparison.lines) {
        m_label->setText((comparison.same ? CopyComparison::outcomeText(true)
                                          : tr("%1：第一个不同的字节在偏移 %2 处")
                                                .arg(CopyComparison::outcomeText(false))
                                                .arg(comparison.firstDifference)) +
                         QLatin1Char('\n') + names);
        emit shown();
        return;
    }
    m_model->setSideNames(comparison.labels[0], comparison.labels[1]);
    m_lines = comparison.lines;
    const std::shared_ptr<Lines> lines = comparison.lines;
    // The lambda captures only the shared Lines, never this, so it can run on after the view is
    // gone.
    m_thread = QThread::create([lines] {
        auto diff = std::make_shared<LineDiff>(lines->texts[0], lines->texts[1], &lines->control);
        // When cancelled, rows and diff stay empty; the generation has already moved on, so
        // showRows() is not reached.
        if (diff->isCancelled())
            return;
        lines->rows = diff->sideBySide();
        lines->diff = std::move(diff);
    });
    m_thread->setObjectName(QStringLiteral("RevisionDiffView"));
    // Taken after stop() raised it: any later show(), clear() or stop() makes this value stale.
    const quint64 generation = m_generation;
    // finished comes from the ending thread; the context object this makes the slot run on the
    // view's thread.
    connect(m_thread, &QThread::finished, this, [this, generation, names] {
        if (generation == m_generation && m_thread)
            showRows(names);
    });
    m_thread->start(QThread::LowPriority);
}

void RevisionDiffView::clear(const QString &text)
{
    stop();
    m_model->clear();
    m_label->setText(text);
}

void RevisionDiffView::stop()
{
    // Raised even when no thread runs, so a finished signal still queued is ignored.
    ++m_generation;
    if (!m_thread)
        return;
    // Nothing waits for it: it ends on its own, holding its share of the work.
    ThreadStop::end(m_thread, ThreadStop::Request(lcEdit(), QStringLiteral("a comparison"), 0)
                                  .setting(&m_lines->control.cancelled)
                                  .cuttingFrom(this));
    m_thread = nullptr;
    m_lines.reset();
}

void RevisionDiffView::showRows(const QString &names)
{
    // Ended (its finished signal came): the bounded join documents that. What it wrote is
    // visible here either way, through the queued signal.
    ThreadStop::end(m_thread,
                    ThreadStop::Request(lcEdit(), QStringLiteral("a comparison that ended"),
                                        ThreadStop::kEndingMs));
    m_thread = nullptr;
    // Moved out, so the view keeps no Lines once the rows are in the model.
    const std::shared_ptr<Lines> lines = std::move(m_lines);
    m_label->setText(CopyComparison::outcomeText(false) + QLatin1Char('\n') + names);
    m_model->setRows(lines->diff, std::move(lines->rows));
    // Sized after the rows are set, so the number columns fit the widest line number.
    m_table->resizeColumnToContents(CompareRowsModel::OldNumber);
    m_table->resizeColumnToContents(CompareRowsModel::NewNumber);
    emit shown();
}
