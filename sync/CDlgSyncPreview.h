#pragma once

#include "sync/SyncPreview.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgSyncPreview;
}

// "同步预览": per device, the files the monitor's first cycle would upload and delete, and the
// ones it would refuse to send with why, before anything happens. Accepting it ("确认并开始监视")
// confirms those deletions; "取消" and Esc leave every device as it is.
class CDlgSyncPreview : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSyncPreview(const SyncPreview &preview, QWidget *parent = nullptr);
    ~CDlgSyncPreview() override;

    // "上传 2 个，删除 3 个文件" over all devices, as the summary line says it.
    QString summaryText() const;

private:
    void addDevice(const SyncPreview::Device &device, bool deletionsHeldBack);

    std::unique_ptr<Ui::CDlgSyncPreview> m_ui;
    int m_uploads = 0;
    int m_replacements = 0;
    int m_deletions = 0;
    int m_refused = 0;
};
