/*
 * Sets up the journal window, in which the table shows a JournalModel whose JournalReader reports
 * device codes, read failures and export results back to the dialog. Any change to a filter widget
 * builds a JournalFilter from all of them and hands it to the model. The model loads and then
 * signals loaded, at which point the counts replace the reading notice and the columns are fitted
 * the first time only. Refresh reapplies the filter and rereads the device codes, and their
 * arrival rebuilds the device choices without filtering again.
 */
#include "journal/CDlgJournal.h"
#include "ui_CDlgJournal.h"

#include "journal/JournalModel.h"
#include "journal/JournalReader.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QHeaderView>

namespace {

constexpr int kDefaultDays = 30;

} // namespace

CDlgJournal::CDlgJournal(const QString &journalPath, QWidget *parent)
    : QDialog(parent), m_ui(new Ui::CDlgJournal), m_model(new JournalModel(journalPath, this))
{
    m_ui->setupUi(this);
    m_ui->tableRecords->setModel(m_model);
    m_ui->tableRecords->verticalHeader()->hide();
    m_ui->tableRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->tableRecords->horizontalHeader()->setStretchLastSection(true);
    m_ui->tableRecords->setTextElideMode(Qt::ElideMiddle);

    // Each combo item carries its filter value as data: an empty device, action -1 and Result::Any
    // all mean no restriction, and filter() reads them back.
    m_ui->comboDevice->addItem(tr("全部"), QString());
    m_ui->comboAction->addItem(tr("全部"), -1);
    for (int i = 0; i < JournalRecord::kActionCount; ++i)
        m_ui->comboAction->addItem(JournalRecord::actionTitle(JournalRecord::Action(i)), i);
    m_ui->comboResult->addItem(tr("全部"), int(JournalFilter::Result::Any));
    m_ui->comboResult->addItem(tr("成功"), int(JournalFilter::Result::Succeeded));
    m_ui->comboResult->addItem(tr("失败"), int(JournalFilter::Result::Failed));
    const QDate today = QDate::currentDate();
    // The first range runs from kDefaultDays days ago up to today, so for example the last 30
    // days.
    m_ui->dateSince->setDate(today.addDays(-kDefaultDays));
    m_ui->dateUntil->setDate(today);

    JournalReader *reader = m_model->reader();
    connect(reader, &JournalReader::devicesRead, this, &CDlgJournal::fillDeviceChoices);
    connect(reader, &JournalReader::failed, this, [this](const QString &error) {
        m_ui->labelStatus->setText(tr("无法读取传输记录：%1").arg(error));
    });
    connect(reader, &JournalReader::exported, this, [this](bool ok) {
        if (!ok)
            MessageBox::information(
                this, tr("传输记录"),
                tr("无法写入文件：%1").arg(QDir::toNativeSeparators(m_exportName)));
        emit exported(ok);
    });
    connect(m_model, &JournalModel::loaded, this, [this] {
        showCounts();
        // Sized on the first load only, so later filters and refreshes leave the widths as they
        // are.
        if (!m_columnsSized) {
            m_columnsSized = true;
            fitColumns();
        }
        emit loaded();
    });

    // This runs before the widgets are connected, so filling the combo boxes and setting the dates
    // above starts no extra filtering.
    reload();

    const auto refilter = [this] { applyFilter(); };
    connect(m_ui->comboDevice, qOverload<int>(&QComboBox::currentIndexChanged), this, refilter);
    connect(m_ui->comboAction, qOverload<int>(&QComboBox::currentIndexChanged), this, refilter);
    connect(m_ui->comboResult, qOverload<int>(&QComboBox::currentIndexChanged), this, refilter);
    connect(m_ui->dateSince, &QDateEdit::dateChanged, this, refilter);
    connect(m_ui->dateUntil, &QDateEdit::dateChanged, this, refilter);
}

CDlgJournal::~CDlgJournal() = default;

void CDlgJournal::fitColumns()
{
    QTableView *table = m_ui->tableRecords;
    table->resizeColumnsToContents();
    // Long paths and reasons would push the result off the window: the paths give way first,
    // then the result itself (cut in the middle, whole in their tool tips), down to widths
    // that still show a name and the gist of a reason.
    const struct
    {
        int column;
        int narrowest;
    } yielding[] = {{JournalModel::LocalPath, 120},
                    {JournalModel::DevicePath, 120},
                    {JournalModel::Result, 200}};
    const int room = table->viewport()->width();
    int total = 0;
    for (int column = 0; column < JournalModel::ColumnCount; ++column)
        total += table->columnWidth(column);
    // Example: with room 800 and total 1100, LocalPath at 350 becomes max(120, 50) = 120 and the
    // total falls to 870. DevicePath at 200 becomes max(120, 130) = 130 and the total reaches 800,
    // so Result is left alone.
    for (const auto &yield : yielding) {
        if (total <= room)
            break;
        const int width = table->columnWidth(yield.column);
        // A column never goes below its floor and never grows; one already at or under its floor
        // stays unchanged.
        const int narrower = qMax(yield.narrowest, width - (total - room));
        if (narrower < width) {
            table->setColumnWidth(yield.column, narrower);
            total -= width - narrower;
        }
    }
}

void CDlgJournal::reload()
{
    applyFilter();
    m_model->reader()->readDevices();
}

void CDlgJournal::fillDeviceChoices(const QStringList &codes)
{
    const QString chosen = m_ui->comboDevice->currentData().toString();
    // Blocked so that clearing and refilling does not refilter for each passing index. The
    // restored choice has the same data as before, so no refilter is owed.
    const QSignalBlocker blocker(m_ui->comboDevice);
    m_ui->comboDevice->clear();
    m_ui->comboDevice->addItem(tr("全部"), QString());
    for (const QString &code : codes)
        m_ui->comboDevice->addItem(code, code);
    int index = m_ui->comboDevice->findData(chosen);
    // An empty choice means all devices and always matches the first item, so only a named device
    // can be missing.
    if (index < 0 && !chosen.isEmpty()) {
        // Still chosen, though the journal no longer names it.
        m_ui->comboDevice->addItem(chosen, chosen);
        index = m_ui->comboDevice->count() - 1;
    }
    m_ui->comboDevice->setCurrentIndex(index < 0 ? 0 : index);
}

JournalFilter CDlgJournal::filter() const
{
    JournalFilter f;
    f.device = m_ui->comboDevice->currentData().toString();
    const int action = m_ui->comboAction->currentData().toInt();
    // -1 is the data of the all-actions item; any other value is an Action index added by the loop
    // in the constructor.
    f.anyAction = action < 0;
    if (!f.anyAction)
        f.action = JournalRecord::Action(action);
    f.result = JournalFilter::Result(m_ui->comboResult->currentData().toInt());
    f.since = m_ui->dateSince->date();
    f.until = m_ui->dateUntil->date();
    return f;
}

qint64 CDlgJournal::shownCount() const
{
    return m_model->shownCount();
}

bool CDlgJournal::isLoading() const
{
    return m_model->isLoading();
}

void CDlgJournal::applyFilter()
{
    // The notice stays until the model's loaded signal lets showCounts replace it.
    m_ui->labelStatus->setText(tr("正在读取…"));
    m_model->setFilter(filter());
}

void CDlgJournal::showCounts()
{
    m_ui->labelStatus->setText(
        tr("显示 %1 条，共 %2 条").arg(m_model->shownCount()).arg(m_model->totalCount()));
}

void CDlgJournal::exportCsv(const QString &fileName)
{
    // The name is kept so that the failure box, shown when the reader's exported signal arrives
    // later, can name the file.
    m_exportName = fileName;
    m_model->reader()->exportCsv(fileName);
}

void CDlgJournal::on_pushButtonRefresh_clicked()
{
    reload();
}

void CDlgJournal::on_pushButtonExport_clicked()
{
    const QString fileName = FileDialog::getSaveFileName(
        this, tr("导出CSV"), QDir::homePath() + QStringLiteral("/journal.csv"),
        tr("CSV 文件 (*.csv)"));
    // Nothing is exported when no file name comes back from the dialog.
    if (!fileName.isEmpty())
        exportCsv(fileName);
}

void CDlgJournal::on_pushButtonClose_clicked()
{
    accept();
}
