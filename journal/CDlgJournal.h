#pragma once

#include "journal/JournalFilter.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgJournal;
}
class JournalModel;

// "传输记录": the transfer journal as a table, narrowed by device, action, result and a
// range of days, and exported as CSV. The journal is read on a thread of its own, a page at
// a time as the table scrolls, so the window never waits for it however long it is; it is
// a local file in WAL mode, where reading never waits for a writer.
class CDlgJournal : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgJournal(const QString &journalPath, QWidget *parent = nullptr);
    ~CDlgJournal() override;

    // Reads the journal afresh, keeping the chosen filter.
    void reload();
    // What the filter widgets say now.
    JournalFilter filter() const;
    // The records the filter lets through; -1 while they are being counted.
    qint64 shownCount() const;
    // Whether the counts or the first rows of the filter are still to come.
    bool isLoading() const;
    // Writes every record the filter lets through as CSV, newest first; exported() follows,
    // and a box when the file cannot be written.
    void exportCsv(const QString &fileName);

signals:
    // The counts and the first rows of the filter are in.
    void loaded();
    void exported(bool ok);

private slots:
    void on_pushButtonRefresh_clicked();
    void on_pushButtonExport_clicked();
    void on_pushButtonClose_clicked();

private:
    void fillDeviceChoices(const QStringList &codes);
    void applyFilter();
    void showCounts();
    // Sizes the columns to their contents, then narrows the paths until the result fits.
    void fitColumns();

    std::unique_ptr<Ui::CDlgJournal> m_ui;
    JournalModel *m_model;
    bool m_columnsSized = false;
    QString m_exportName; // the file being exported to
};
