#include "journal/CDlgJournal.h"
#include "ui_CDlgJournal.h"

#include "journal/JournalExport.h"
#include "journal/JournalFilterModel.h"
#include "journal/JournalModel.h"
#include "journal/TransferJournal.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QHeaderView>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace {

constexpr int kDefaultDays = 30;

} // namespace

CDlgJournal::CDlgJournal(const QString &journalPath, QWidget *parent)
    : QDialog(parent), m_ui(new Ui::CDlgJournal), m_path(journalPath),
      m_model(new JournalModel(this)), m_filterModel(new JournalFilterModel(this))
{
    m_ui->setupUi(this);
    m_filterModel->setSourceModel(m_model);
    m_ui->tableRecords->setModel(m_filterModel);
    m_ui->tableRecords->verticalHeader()->hide();
    m_ui->tableRecords->horizontalHeader()->setStretchLastSection(true);

    m_ui->comboAction->addItem(tr("全部"), -1);
    for (int i = 0; i < JournalRecord::kActionCount; ++i)
        m_ui->comboAction->addItem(JournalRecord::actionTitle(JournalRecord::Action(i)), i);
    m_ui->comboResult->addItem(tr("全部"), int(JournalFilter::Result::Any));
    m_ui->comboResult->addItem(tr("成功"), int(JournalFilter::Result::Succeeded));
    m_ui->comboResult->addItem(tr("失败"), int(JournalFilter::Result::Failed));
    const QDate today = QDate::currentDate();
    m_ui->dateSince->setDate(today.addDays(-kDefaultDays));
    m_ui->dateUntil->setDate(today);

    reload();

    const auto refilter = [this] { applyFilter(); };
    connect(m_ui->comboDevice, qOverload<int>(&QComboBox::currentIndexChanged), this, refilter);
    connect(m_ui->comboAction, qOverload<int>(&QComboBox::currentIndexChanged), this, refilter);
    connect(m_ui->comboResult, qOverload<int>(&QComboBox::currentIndexChanged), this, refilter);
    connect(m_ui->dateSince, &QDateEdit::dateChanged, this, refilter);
    connect(m_ui->dateUntil, &QDateEdit::dateChanged, this, refilter);
}

CDlgJournal::~CDlgJournal() = default;

void CDlgJournal::reload()
{
    JournalRecordList records;
    TransferJournal journal(m_path);
    if (!journal.readAll(&records))
        m_ui->labelStatus->setText(tr("无法读取传输记录：%1").arg(journal.errorString()));
    // Newest first: the question is nearly always about the last few days.
    std::reverse(records.begin(), records.end());
    m_model->setRecords(records);
    fillDeviceChoices();
    applyFilter();
    m_ui->tableRecords->resizeColumnsToContents();
}

void CDlgJournal::fillDeviceChoices()
{
    const QString chosen = m_ui->comboDevice->currentData().toString();
    QStringList codes;
    QSet<QString> seen;
    for (const JournalRecord &r : m_model->records()) {
        if (!r.deviceCode.isEmpty() && !seen.contains(r.deviceCode)) {
            seen.insert(r.deviceCode);
            codes.append(r.deviceCode);
        }
    }
    codes.sort();
    const QSignalBlocker blocker(m_ui->comboDevice);
    m_ui->comboDevice->clear();
    m_ui->comboDevice->addItem(tr("全部"), QString());
    for (const QString &code : qAsConst(codes))
        m_ui->comboDevice->addItem(code, code);
    const int index = m_ui->comboDevice->findData(chosen);
    m_ui->comboDevice->setCurrentIndex(index < 0 ? 0 : index);
}

JournalFilter CDlgJournal::filter() const
{
    JournalFilter f;
    f.device = m_ui->comboDevice->currentData().toString();
    const int action = m_ui->comboAction->currentData().toInt();
    f.anyAction = action < 0;
    if (!f.anyAction)
        f.action = JournalRecord::Action(action);
    f.result = JournalFilter::Result(m_ui->comboResult->currentData().toInt());
    f.since = m_ui->dateSince->date();
    f.until = m_ui->dateUntil->date();
    return f;
}

int CDlgJournal::shownCount() const
{
    return m_filterModel->rowCount();
}

void CDlgJournal::applyFilter()
{
    m_filterModel->setFilter(filter());
    m_ui->labelStatus->setText(
        tr("显示 %1 条，共 %2 条").arg(m_filterModel->rowCount()).arg(m_model->rowCount()));
}

bool CDlgJournal::exportCsv(const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(JournalExport::toCsv(m_filterModel->shownRecords())) < 0 || !file.commit()) {
        MessageBox::information(this, tr("传输记录"),
                                tr("无法写入文件：%1").arg(QDir::toNativeSeparators(fileName)));
        return false;
    }
    return true;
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
    if (!fileName.isEmpty())
        exportCsv(fileName);
}

void CDlgJournal::on_pushButtonClose_clicked()
{
    accept();
}
