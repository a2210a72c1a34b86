/*
 * Shows a SyncPreview as a tree, with one top item per device and coloured groups of file rows,
 * and sums each device's counts into the summary label as it goes. Rows of files the mirror keeps
 * are the only selectable rows. Each is mapped to its device's position and to its index among
 * that device's kept files. Confirming one in replaceSelected moves that pair into m_confirmed.
 * After the dialog closes, confirmedReplacements and confirmedDeletions look those pairs up again
 * in the preview copy held in m_preview.
 */
#include "sync/CDlgSyncPreview.h"

#include "catalogue/DeviceIdentity.h"
#include "journal/DeviceCopies.h"
#include "link/FatNames.h"
#include "link/ResultCode.h"
#include "platform/MessageBox.h"
#include "platform/TerminalText.h"
#include "ui_CDlgSyncPreview.h"

#include <QPushButton>

CDlgSyncPreview::CDlgSyncPreview(const SyncPreview &preview, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgSyncPreview>()), m_preview(preview)
{
    m_ui->setupUi(this);
    connect(m_ui->pushButtonStart, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->pushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->pushButtonReplaceKept, &QPushButton::clicked, this,
            &CDlgSyncPreview::replaceSelected);
    connect(m_ui->changesTree, &QTreeWidget::itemSelectionChanged, this,
            &CDlgSyncPreview::selectionChanged);
    // The counters, including m_refused read just below, are filled only by addDevice, so every
    // device must be added before the summary is built.
    for (const SyncPreview::Device &device : preview.devices)
        addDevice(device, preview.deletionsHeldBack);
    if (m_refused > 0)
        m_summaryTail +=
            QLatin1Char('\n') + tr("另有 %1 个文件无法上传，原因见上。").arg(m_refused);
    if (preview.deletionsHeldBack)
        m_summaryTail +=
            QLatin1Char('\n') + tr("目录中没有找到任何文件，第一轮不删除U盘上的文件。");
    // The tail is kept apart so that replaceSelected can rebuild the counts and append the same
    // lines again.
    m_ui->labelSummary->setText(summaryText() + m_summaryTail);
    // Deleting is the step that cannot be undone: it is never the default.
    m_ui->pushButtonCancel->setFocus();
}

CDlgSyncPreview::~CDlgSyncPreview() = default;

QString CDlgSyncPreview::summaryText() const
{
    // With no replacements, the shorter sentence leaves the replacement count out: 2 uploads, 0
    // replacements and 3 deletions show only the upload and deletion counts.
    QString text = m_replacements > 0
                       ? tr("共上传 %1 个文件，替换 %2 个文件，删除 %3 个文件。")
                             .arg(m_uploads)
                             .arg(m_replacements)
                             .arg(m_deletions)
                       : tr("共上传 %1 个文件，删除 %2 个文件。").arg(m_uploads).arg(m_deletions);
    // m_confirmed holds both confirmed replacements and confirmed deletions, so this one count
    // covers both.
    if (!m_confirmed.isEmpty())
        text += tr("另确认替换或删除 %1 个保留的文件。").arg(m_confirmed.size());
    return text;
}

void CDlgSyncPreview::addDevice(const SyncPreview::Device &device, bool deletionsHeldBack)
{
    auto *top = new QTreeWidgetItem(m_ui->changesTree);
    // Device and group rows are never selectable, so only the kept-file rows made selectable below
    // can enable the replace button.
    top->setFlags(top->flags() & ~Qt::ItemIsSelectable);
    const QString identity = DeviceIdentity::text(device.device, device.device.ip);
    // A device whose listing failed, or which shows no change, returns before the counters at the
    // end, so it adds nothing to the totals.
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
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        item->setText(0, title);
        item->setForeground(0, color);
        for (const QString &text : texts) {
            auto *file = new QTreeWidgetItem(item);
            file->setText(0, text);
            file->setToolTip(0, text);
            file->setForeground(0, color);
            file->setFlags(file->flags() & ~Qt::ItemIsSelectable);
        }
        // Returned so that the caller can make the kept rows selectable afterwards.
        return item;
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
    // Held deletions are listed in grey and, because of the Hold check near the end, are left out
    // of m_deletions. Only unheld deletions are shown in red and counted. The empty-folder note
    // appears only when this device has no deletions at all.
    if (!device.deletions.isEmpty() && device.hold != SyncPreview::Hold::None)
        group(
            tr("暂不删除 %1 个文件：%2；监视开始后会再问您")
                .arg(device.deletions.size())
                .arg(SyncPreview::holdText(device.hold, device.deletions.size(), device.mirrored)),
            shownNames(device.deletions), QColor(96, 96, 96));
    else if (!device.deletions.isEmpty())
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
        QTreeWidgetItem *rows =
            group(tr("保留设备上的 %1 个文件").arg(texts.size()), texts, QColor(96, 96, 96));
        // Each may be picked to confirm its replacement by name.
        const int index = int(&device - m_preview.devices.constData());
        // i follows device.kept order, because texts was built from it in that order, so (index,
        // i) finds the same Kept again through at() in replaceSelected and in both confirmed
        // lists.
        for (int i = 0; i < rows->childCount(); ++i) {
            rows->child(i)->setFlags(rows->child(i)->flags() | Qt::ItemIsSelectable);
            m_keptRows.insert(rows->child(i), qMakePair(index, i));
        }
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
    if (device.hold == SyncPreview::Hold::None)
        m_deletions += device.deletions.size();
    m_refused += device.refused.size();
    // Expands the device and each of its groups so that every row is visible without clicking.
    m_ui->changesTree->expandItem(top);
    for (int i = 0; i < top->childCount(); ++i)
        m_ui->changesTree->expandItem(top->child(i));
}

void CDlgSyncPreview::selectionChanged()
{
    const QList<QTreeWidgetItem *> selected = m_ui->changesTree->selectedItems();
    // Enabled only when exactly one row is selected and it is still in m_keptRows; a confirmed row
    // is removed from that map, so it cannot be confirmed twice.
    m_ui->pushButtonReplaceKept->setEnabled(selected.size() == 1 &&
                                            m_keptRows.contains(selected.first()));
}

void CDlgSyncPreview::replaceSelected()
{
    const QList<QTreeWidgetItem *> selected = m_ui->changesTree->selectedItems();
    // Checked again here instead of relying on the button's enabled state.
    if (selected.size() != 1 || !m_keptRows.contains(selected.first()))
        return;
    QTreeWidgetItem *row = selected.first();
    const QPair<int, int> at = m_keptRows.value(row);
    const SyncPreview::Device &device = m_preview.devices.at(at.first);
    const SyncPreview::Kept &kept = device.kept.at(at.second);
    const QString name = TerminalText::shown(kept.devicePath.mid(1));
    const QString identity = DeviceIdentity::text(device.device, device.device.ip);
    // In the replace question, %1 appears twice and both take the file name; the delete question
    // fills the same three arguments.
    const QString question =
        kept.replacing
            ? tr("用监视目录中的 %1 替换设备 %2 上的 %1？\n设备上的这个文件不是监视目录原样发送的"
                 "（%3），替换后无法恢复。")
                  .arg(name, identity, MirrorOwnership::reasonText(kept.verdict))
            : tr("从设备 %2 删除 %1？\n监视目录中已没有这个文件；设备上的这个文件不是监视目录原样"
                 "发送的（%3），删除后无法恢复。")
                  .arg(name, identity, MirrorOwnership::reasonText(kept.verdict));
    // Nothing is confirmed by a key pressed by chance: "No" is the default and Esc.
    if (MessageBox::ask(this, windowTitle(), question,
                        {{QMessageBox::Yes, kept.replacing ? tr("替换") : tr("删除")},
                         {QMessageBox::No, tr("保留")}},
                        QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // Removing the row from m_keptRows and clearing its selectable flag ends its use, so
    // selectionChanged no longer enables the button for it.
    m_confirmed.append(at);
    m_keptRows.remove(row);
    row->setText(0, (kept.replacing ? tr("%1：确认替换") : tr("%1：确认删除")).arg(name));
    row->setForeground(0, kept.replacing ? QColor(160, 80, 0) : QColor(192, 0, 0));
    row->setFlags(row->flags() & ~Qt::ItemIsSelectable);
    row->setSelected(false);
    m_ui->pushButtonReplaceKept->setEnabled(false);
    // Recomputes the counts with the newly confirmed file included and appends the same tail
    // again.
    m_ui->labelSummary->setText(summaryText() + m_summaryTail);
}

QVector<CSyncThread::ConfirmedReplacement> CDlgSyncPreview::confirmedReplacements() const
{
    QVector<CSyncThread::ConfirmedReplacement> confirmed;
    // Every confirmed pair is returned, deletions as well as replacements, each with its device's
    // uid and device path.
    for (const QPair<int, int> &at : m_confirmed) {
        const SyncPreview::Device &device = m_preview.devices.at(at.first);
        const QString &path = device.kept.at(at.second).devicePath;
        CSyncThread::ConfirmedReplacement replacement;
        replacement.uid = device.device.uid;
        replacement.devicePath = path;
        // shown and shownKnown are set only when FatNames::find locates the path in device.root;
        // otherwise they keep the struct's defaults.
        if (const DirEntry *entry = FatNames::find(device.root, path.mid(1), false)) {
            replacement.shownKnown = true;
            replacement.shown = *entry;
        }
        // Looked up by DeviceCopies::pathKey of the path; a path with no entry gets the
        // container's default value.
        replacement.sha256 = device.readSha256.value(DeviceCopies::pathKey(path));
        confirmed.append(replacement);
    }
    return confirmed;
}

QHash<QString, QStringList> CDlgSyncPreview::confirmedDeletions() const
{
    // Starts from the preview's own deletions and adds each kept file confirmed for deleting under
    // its device's uid; operator[] adds an empty list for a uid not yet present.
    QHash<QString, QStringList> confirmed = m_preview.confirmedDeletions();
    for (const QPair<int, int> &at : m_confirmed) {
        const SyncPreview::Device &device = m_preview.devices.at(at.first);
        const SyncPreview::Kept &kept = device.kept.at(at.second);
        if (!kept.replacing)
            confirmed[device.device.uid].append(kept.devicePath);
    }
    return confirmed;
}
