#pragma once

#include "sync/CSyncThread.h"
#include "sync/SyncPreview.h"

#include <QDialog>
#include <QHash>
#include <QPair>
#include <QVector>

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class CDlgSyncPreview;
}

// "同步预览": per device, the files the monitor's first cycle would upload and delete, and the
// ones it would refuse to send with why, before anything happens. Accepting it ("确认并开始监视")
// confirms those deletions; "取消" and Esc leave every device as it is. A file the mirror keeps
// (saved or edited at the machine) may be picked and its replacement, or deletion, confirmed
// by name: the monitor then stores that with the file as shown here.
class CDlgSyncPreview : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSyncPreview(const SyncPreview &preview, QWidget *parent = nullptr);
    ~CDlgSyncPreview() override;

    // "上传 2 个，删除 3 个文件" over all devices, as the summary line says it.
    QString summaryText() const;

    // The kept files whose replacement or deletion the user confirmed, as shown here.
    QVector<CSyncThread::ConfirmedReplacement> confirmedReplacements() const;
    // The preview's deletions with the kept files confirmed for deleting, by device uid.
    QHash<QString, QStringList> confirmedDeletions() const;

private:
    void addDevice(const SyncPreview::Device &device, bool deletionsHeldBack);
    void replaceSelected();
    void selectionChanged();

    std::unique_ptr<Ui::CDlgSyncPreview> m_ui;
    int m_uploads = 0;
    int m_replacements = 0;
    int m_deletions = 0;
    int m_refused = 0;
    const SyncPreview m_preview;
    // Each kept file's row: which device and which of its kept files.
    QHash<QTreeWidgetItem *, QPair<int, int>> m_keptRows;
    QVector<QPair<int, int>> m_confirmed;
    QString m_summaryTail; // the summary's lines after the counts
};
