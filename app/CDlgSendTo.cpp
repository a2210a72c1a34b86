/*
 * Keeps the devices it was given and a file list without duplicates, and ties each list row to a
 * device by its index. Selecting a row loads that device's remembered folder into the folder line.
 * Accepting writes the normalised folder back to the chosen device's settings and then closes.
 * While a fleet monitor is set, each row also shows the device's state and tooltip, refreshed on
 * every status change.
 */
#include "app/CDlgSendTo.h"

#include "fleet/FleetMonitor.h"
#include "platform/RegistrySettings.h"
#include "platform/TerminalText.h"
#include "ui_CDlgSendTo.h"

#include <QFileInfo>
#include <QPushButton>

namespace {

const char kSendFolderKey[] = "SendFolder";

} // namespace

CDlgSendTo::CDlgSendTo(const QList<UdiskDevDef> &devices, const QStringList &files, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgSendTo>()), m_devices(devices)
{
    m_ui->setupUi(this);
    addFiles(files);
    // Rows are added in m_devices order, so a row number indexes m_devices everywhere else in the
    // dialog.
    for (const UdiskDevDef &device : qAsConst(m_devices))
        m_ui->listDevices->addItem(TerminalText::shown(device.displayLabel(false)));
    // Connected before the first row is selected, so setCurrentRow(0) below already loads that
    // device's folder.
    connect(m_ui->listDevices, &QListWidget::currentRowChanged, this, &CDlgSendTo::showFolderOf);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgSendTo::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &CDlgSendTo::reject);
    // With no devices the dialog can only be cancelled.
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!m_devices.isEmpty());
    if (!m_devices.isEmpty())
        m_ui->listDevices->setCurrentRow(0);
}

CDlgSendTo::~CDlgSendTo() = default;

void CDlgSendTo::setFleetMonitor(const FleetMonitor *fleet)
{
    // Drops the old monitor's connections so that only one monitor updates the rows.
    if (m_fleet)
        disconnect(m_fleet, nullptr, this, nullptr);
    m_fleet = fleet;
    if (m_fleet)
        connect(m_fleet, &FleetMonitor::statusChanged, this, &CDlgSendTo::showStates);
    // Also runs with a null monitor, which sets the row texts back to the plain labels but leaves
    // the last tooltips in place.
    showStates();
}

void CDlgSendTo::showStates()
{
    for (int row = 0; row < m_devices.size(); ++row) {
        const UdiskDevDef &device = m_devices.at(row);
        QString text = TerminalText::shown(device.displayLabel(false));
        if (m_fleet) {
            const DeviceStatus status = m_fleet->status(device.uid);
            text += QStringLiteral("  —  ") + DeviceStatus::stateTitle(status.state);
            m_ui->listDevices->item(row)->setToolTip(status.toolTip());
        }
        m_ui->listDevices->item(row)->setText(text);
    }
}

void CDlgSendTo::addFiles(const QStringList &files)
{
    for (const QString &file : files) {
        if (!m_files.contains(file))
            m_files.append(file);
    }
    showFiles();
}

void CDlgSendTo::showFiles()
{
    QStringList names;
    bool folders = false;
    for (const QString &file : qAsConst(m_files)) {
        // lastIndexOf gives -1 when there is no '/', so "a.txt" stays whole, while "/x/y.txt"
        // gives "y.txt".
        QString name = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
        if (QFileInfo(file).isDir()) {
            name += QLatin1Char('/');
            folders = true;
        }
        names.append(name);
    }
    // The heading mentions folders only when at least one path is a folder at the moment it is
    // shown.
    const QString count = folders ? tr("发送 %1 个文件和文件夹：") : tr("发送 %1 个文件：");
    m_ui->labelFiles->setText(count.arg(m_files.size()) +
                              names.join(tr("，", "between file names")));
}

QString CDlgSendTo::deviceText() const
{
    const QListWidgetItem *item = m_ui->listDevices->currentItem();
    return item ? item->text() : QString();
}

bool CDlgSendTo::selectDevice(const QString &udiskUid)
{
    for (int row = 0; row < m_devices.size(); ++row) {
        if (m_devices.at(row).udiskUid == udiskUid) {
            m_ui->listDevices->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void CDlgSendTo::setFolder(const QString &folder)
{
    m_ui->lineFolder->setText(folder);
}

UdiskDevDef CDlgSendTo::device() const
{
    const int row = m_ui->listDevices->currentRow();
    // With no selection (row -1) this returns a default-constructed record.
    return row >= 0 && row < m_devices.size() ? m_devices.at(row) : UdiskDevDef();
}

QString CDlgSendTo::folder() const
{
    // For example " data " becomes "/data/", and an empty text becomes "/".
    QString folder = m_ui->lineFolder->text().trimmed();
    if (!folder.startsWith(QLatin1Char('/')))
        folder.prepend(QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString CDlgSendTo::rememberedFolder(const UdiskDevDef &device)
{
    // A device with no stored folder starts at the root "/".
    return RegistrySettings::open(device.regPath)
        ->value(QLatin1String(kSendFolderKey), QStringLiteral("/"))
        .toString();
}

void CDlgSendTo::accept()
{
    const UdiskDevDef chosen = device();
    // Without a settings path there is nowhere to remember the folder, so the dialog stays open.
    if (chosen.regPath.isEmpty())
        return;
    RegistrySettings::open(chosen.regPath)->setValue(QLatin1String(kSendFolderKey), folder());
    QDialog::accept();
}

void CDlgSendTo::showFolderOf(int row)
{
    if (row >= 0 && row < m_devices.size())
        m_ui->lineFolder->setText(rememberedFolder(m_devices.at(row)));
}
