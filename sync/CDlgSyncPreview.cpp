#include "sync/CDlgSyncPreview.h"

#include "catalogue/DeviceIdentity.h"
#include "link/ResultCode.h"
#include "platform/TerminalText.h"
#include "ui_CDlgSyncPreview.h"

#include <QPushButton>

CDlgSyncPreview::CDlgSyncPreview(const SyncPreview &preview, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgSyncPreview>())
{
    m_ui->setupUi(this);
    connect(m_ui->pushButtonStart, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->pushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (const SyncPreview::Device &device : preview.devices)
        addDevice(device, preview.deletionsHeldBack);
    QString summary = summaryText();
    if (m_refused > 0)
        summary += QLatin1Char('\n') + tr("另有 %1 个文件无法上传，原因见上。").arg(m_refused);
    if (preview.deletionsHeldBack)
        summary += QLatin1Char('\n') + tr("目录中没有找到任何文件，第一轮不删除U盘上的文件。");
    m_ui->labelSummary->setText(summary);
    // Deleting is the step that cannot be undone: it is never the default.
    m_ui->pushButtonCancel->setFocus();
}

CDlgSyncPreview::~CDlgSyncPreview() = default;

QString CDlgSyncPreview::summaryText() const
{
    if (m_replacements > 0)
        return tr("共上传 %1 个文件，替换 %2 个文件，删除 %3 个文件。")
            .arg(m_uploads)
            .arg(m_replacements)
            .arg(m_deletions);
    return tr("共上传 %1 个文件，删除 %2 个文件。").arg(m_uploads).arg(m_deletions);
}

void CDlgSyncPreview::addDevice(const SyncPreview::Device &device, bool deletionsHeldBack)
{
    auto *top = new QTreeWidgetItem(m_ui->treeWidget);
    const QString identity = DeviceIdentity::text(device.device, device.device.ip);
    if (device.listing.failed()) {
        top->setText(0, tr("%1：无法读取设备上的文件（%2）。本次监视不会删除这台设备上的文件。")
                            .arg(identity, ResultCode::text(device.listing)));
        top->setForeground(0, QColor(192, 0, 0));
        return;
    }
    if (!device.shows()) {
        top->setText(0, tr("%1：已是最新，不做改动。").arg(identity));
        return;
    }
    top->setText(0, identity);
    // texts: what each row shows, whole in its tool tip where the row elides it.
    const auto group = [top](const QString &title, const QStringList &texts, const QColor &color) {
        auto *item = new QTreeWidgetItem(top);
        item->setText(0, title);
        item->setForeground(0, color);
        for (const QString &text : texts) {
            auto *file = new QTreeWidgetItem(item);
            file->setText(0, text);
            file->setToolTip(0, text);
            file->setForeground(0, color);
        }
    };
    // Names come from devices and folders: one that holds a line feed or a right-to-left
    // override must not show as another file.
    const auto shownNames = [](const QStringList &paths) {
        QStringList names;
        for (const QString &path : paths)
            names.append(TerminalText::shown(path.mid(1)));
        return names;
    };
    if (!device.uploads.isEmpty())
        group(tr("上传 %1 个文件").arg(device.uploads.size()), shownNames(device.uploads),
              QColor(0, 96, 0));
    // Each one puts the PC's file over a program the machine holds now.
    if (!device.replacements.isEmpty())
        group(tr("替换设备上的 %1 个文件").arg(device.replacements.size()),
              shownNames(device.replacements), QColor(160, 80, 0));
    if (!device.deletions.isEmpty())
        group(tr("删除 %1 个文件").arg(device.deletions.size()), shownNames(device.deletions),
              QColor(192, 0, 0));
    else if (deletionsHeldBack)
        group(tr("不删除文件（目录是空的）"), {}, QColor(96, 96, 96));
    if (!device.refused.isEmpty()) {
        QStringList texts;
        for (const SyncPreview::Refusal &refusal : device.refused)
            texts.append(tr("%1：%2").arg(TerminalText::shown(refusal.devicePath.mid(1)),
                                          ResultCode::text(refusal.code)));
        group(tr("无法上传 %1 个文件").arg(texts.size()), texts, QColor(160, 80, 0));
    }
    // What the mirror does not own stays: shown, so that nobody takes it for a deletion.
    if (!device.kept.isEmpty()) {
        QStringList texts;
        for (const SyncPreview::Kept &kept : device.kept)
            texts.append(tr("%1：%2").arg(TerminalText::shown(kept.devicePath.mid(1)),
                                          MirrorOwnership::reasonText(kept.verdict)));
        group(tr("保留设备上的 %1 个文件").arg(texts.size()), texts, QColor(96, 96, 96));
    }
    if (!device.otherMirrors.isEmpty()) {
        QStringList folders;
        for (const QString &folder : device.otherMirrors)
            folders.append(TerminalText::shown(folder));
        group(tr("也由其他监视目录同步：只替换和删除本目录发送的文件"), folders,
              QColor(96, 96, 96));
    }
    m_uploads += device.uploads.size();
    m_replacements += device.replacements.size();
    m_deletions += device.deletions.size();
    m_refused += device.refused.size();
    m_ui->treeWidget->expandItem(top);
    for (int i = 0; i < top->childCount(); ++i)
        m_ui->treeWidget->expandItem(top->child(i));
}
