/*
 * Builds the whole dialog in the constructor from a CopyComparison of the two copies. Identical or
 * binary copies get only a summary label and the table is hidden. Differing text gets a
 * four-column table filled from LineDiff's side-by-side rows, with the device copy on the left.
 * summary() and rowCount() read the finished widgets back.
 */
#include "files/CDlgCompare.h"

#include "files/CopyComparison.h"
#include "files/LineDiff.h"
#include "ui_CDlgCompare.h"

#include <QFontDatabase>
#include <QHeaderView>

CDlgCompare::CDlgCompare(const QString &devicePath, const QString &localPath,
                         const QByteArray &deviceCopy, const QByteArray &localCopy, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgCompare>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const QString names = tr("设备：%1\n本地：%2").arg(devicePath, localPath);
    const CopyComparison comparison(deviceCopy, localCopy);
    QTableWidget *table = m_ui->tableLines;
    // Binary copies are not shown line by line; the summary gives the offset of the first
    // differing byte.
    if (comparison.isSame() || comparison.isBinary()) {
        table->hide();
        m_ui->labelSummary->setText(
            comparison.isSame() ? CopyComparison::outcomeText(true) + QLatin1Char('\n') + names
                                : tr("%1：第一个不同的字节在偏移 %2 处")
                                          .arg(CopyComparison::outcomeText(false))
                                          .arg(comparison.firstDifference()) +
                                      QLatin1Char('\n') + names);
        return;
    }
    m_ui->labelSummary->setText(CopyComparison::outcomeText(false) + QLatin1Char('\n') + names);
    // The device copy is passed first, so it fills the old side (columns 0 and 1) and the local
    // file the new side.
    const QVector<LineDiff::Row> rows = LineDiff(deviceCopy, localCopy).sideBySide();
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels({tr("行"), tr("设备"), tr("行"), tr("本地")});
    table->setRowCount(rows.size());
    table->verticalHeader()->hide();
    table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QColor changed(255, 236, 200);
    for (int r = 0; r < rows.size(); ++r) {
        const LineDiff::Row &row = rows.at(r);
        const bool gap = row.kind == LineDiff::RowKind::Gap;
        // Gap rows show "…" in both number columns; a zero line number means there is no line on
        // that side and leaves the cell empty.
        const QStringList cells{gap             ? QStringLiteral("…")
                                : row.oldNumber ? QString::number(row.oldNumber)
                                                : QString(),
                                row.oldText,
                                gap             ? QStringLiteral("…")
                                : row.newNumber ? QString::number(row.newNumber)
                                                : QString(),
                                row.newText};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            // Only Changed rows are tinted, across all four cells.
            if (row.kind == LineDiff::RowKind::Changed)
                item->setBackground(changed);
            table->setItem(r, c, item);
        }
    }
    // The number columns keep their content width, and the two text columns share the space that
    // is left.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
}

CDlgCompare::~CDlgCompare() = default;

QString CDlgCompare::summary() const
{
    return m_ui->labelSummary->text();
}

int CDlgCompare::rowCount() const
{
    // Reports 0 when the table was hidden, for same or binary copies.
    return m_ui->tableLines->isHidden() ? 0 : m_ui->tableLines->rowCount();
}
