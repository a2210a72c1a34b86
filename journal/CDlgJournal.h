#pragma once

#include "journal/JournalFilter.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgJournal;
}
class JournalModel;
class JournalFilterModel;

// "传输记录": the transfer journal as a table, narrowed by device, action, result and a
// range of days, and exported as CSV. It reads the journal when it opens and on "刷新";
// the journal is a local file in WAL mode, where reading never waits for a writer.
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
    int shownCount() const;
    // Writes the shown rows as CSV; false (with a box) when the file cannot be written.
    bool exportCsv(const QString &fileName);

private slots:
    void on_pushButtonRefresh_clicked();
    void on_pushButtonExport_clicked();
    void on_pushButtonClose_clicked();

private:
    void fillDeviceChoices();
    void applyFilter();

    std::unique_ptr<Ui::CDlgJournal> m_ui;
    QString m_path;
    JournalModel *m_model;
    JournalFilterModel *m_filterModel;
};
