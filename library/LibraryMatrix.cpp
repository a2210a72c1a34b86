/*
 * Shows a table of devices with library approvals against their programs. refresh() reads the
 * approving devices' U-codes on the library's database worker, then the catalogue on its own
 * worker, and showDevices() builds one row per code and hands the devices that have an address to
 * FleetProgramStatus. Each deviceChecked report fills that device's row through showDevice(),
 * adding a program column the first time a program is seen; finished updates the count and emits
 * refreshed(). m_reading covers the two reads and the status object's isRunning() covers the
 * device checks, so refresh() does not start a second refresh while one runs.
 */
#include "library/LibraryMatrix.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CatalogueStore.h"
#include "fleet/DeviceProber.h"
#include "fleet/FleetMonitor.h"
#include "library/FleetProgramStatus.h"
#include "library/LibraryDatabase.h"
#include "library/ProgramName.h"
#include "store/DatabaseWorker.h"
#include "ui_LibraryMatrix.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidgetItem>

namespace {

// Devices talked to at once stay within what the fleet probe allows itself.
static_assert(FleetProgramStatus::kMaxAtOnce <= DeviceProber::kMaxOpenChecks);

QString libraryDatabase(const QString &folder)
{
    return LibraryDatabase::of(folder);
}

// Results that mean the device gave no answer at all.
bool silent(const Result &code)
{
    // These codes read as no reply in the state column; any other failure reads as an error.
    return code == ResultCode::NotSent || code == ResultCode::NoReply ||
           code == ResultCode::ConnectionReset || code == ResultCode::Stalled;
}

} // namespace

LibraryMatrix::LibraryMatrix(const QString &libraryFolder, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::LibraryMatrix>()), m_folder(libraryFolder),
      m_status(new FleetProgramStatus(this))
{
    m_ui->setupUi(this);
    // Only the state column exists before the first refresh; program columns are added by
    // columnOf().
    m_ui->tableMatrix->setColumnCount(1);
    m_ui->tableMatrix->setHorizontalHeaderLabels({tr("读取")});
    m_ui->tableMatrix->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_ui->buttonRefreshMatrix, &QPushButton::clicked, this, &LibraryMatrix::refresh);
    connect(m_status, &FleetProgramStatus::deviceChecked, this, &LibraryMatrix::showDevice);
    connect(m_status, &FleetProgramStatus::finished, this, [this] {
        // m_rows holds every row of the refresh, including devices with no known address, so the
        // count covers those too.
        m_ui->labelMatrixState->setText(tr("已读取 %1 台设备").arg(m_rows.size()));
        emit refreshed();
    });
}

LibraryMatrix::~LibraryMatrix() = default;

bool LibraryMatrix::isRefreshing() const
{
    // m_reading is cleared only when showDevices() runs, so this stays true from the first
    // database read until the device checks end.
    return m_reading || m_status->isRunning();
}

QColor LibraryMatrix::stateColor(DeviceProgramStatus::State state)
{
    switch (state) {
    case DeviceProgramStatus::State::Current:
        return QColor(0xc6, 0xef, 0xce);
    case DeviceProgramStatus::State::Outdated:
        return QColor(0xff, 0xeb, 0x9c);
    case DeviceProgramStatus::State::Modified:
        return QColor(0xf8, 0xcb, 0xad);
    case DeviceProgramStatus::State::Missing:
        return QColor(0xff, 0xc7, 0xce);
    case DeviceProgramStatus::State::Unknown:
        break;
    }
    return QColor(0xe0, 0xe0, 0xe0);
}

void LibraryMatrix::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later showings keep the table as it is; only the button refreshes it.
    if (!m_shownOnce) {
        m_shownOnce = true;
        refresh();
    }
}

void LibraryMatrix::refresh()
{
    if (isRefreshing())
        return;
    m_reading = true;
    m_ui->buttonRefreshMatrix->setEnabled(false);
    m_ui->labelMatrixState->setText(tr("正在读取程序库…"));
    // The U-codes are read first and the catalogue only once they arrive; the second post's result
    // carries both into showDevices().
    DatabaseWorker::of(libraryDatabase(m_folder))
        ->post(
            this,
            [database = libraryDatabase(m_folder)] {
                QStringList codes;
                LibraryDatabase(database).devicesWithApprovals(&codes);
                return codes;
            },
            [this](const QStringList &codes) {
                // The catalogue in use may be a plant database: read on its own worker.
                DatabaseWorker::of(CatalogueStore::database())
                    ->post(
                        this, [] { return CUdiskMgr().loadCatalogue(); },
                        [this, codes](const QList<UdiskDevDef> &catalogue) {
                            showDevices(codes, catalogue);
                        });
            });
}

void LibraryMatrix::showDevices(const QStringList &codes, const QList<UdiskDevDef> &catalogue)
{
    m_reading = false;
    m_ui->buttonRefreshMatrix->setEnabled(true);
    QTableWidget *table = m_ui->tableMatrix;
    table->setRowCount(0);
    // Dropping back to one column removes the previous refresh's program columns, matching
    // m_columns being cleared below.
    table->setColumnCount(1);
    m_rows.clear();
    m_columns.clear();
    QVector<FleetProgramStatus::Device> devices;
    for (const QString &code : codes) {
        QString name = code;
        QString ip;
        // Every matching catalogue entry is visited, so a later match overrides the name and
        // address set by an earlier one; shortcut entries are skipped.
        for (const UdiskDevDef &entry : catalogue) {
            if (entry.isShortcut || entry.udiskUid.compare(code, Qt::CaseInsensitive) != 0)
                continue;
            if (!entry.name.isEmpty() && entry.name.compare(code, Qt::CaseInsensitive) != 0)
                name = QStringLiteral("%1 (%2)").arg(entry.name, code);
            // A static entry's address is used as is; otherwise, or when it is empty, the fleet
            // monitor's current address for the entry's uid is tried if a fleet was set.
            ip = entry.isStatic ? entry.ip : QString();
            if (ip.isEmpty() && m_fleet)
                ip = m_fleet->status(entry.uid).address;
        }
        const int row = table->rowCount();
        table->insertRow(row);
        m_rows.insert(code, row);
        table->setVerticalHeaderItem(row, new QTableWidgetItem(name));
        auto *state = new QTableWidgetItem(ip.isEmpty() ? tr("地址未知") : tr("正在读取…"));
        table->setItem(row, kStateColumn, state);
        // Devices with no address get a row saying so but are not handed to the status checks.
        if (!ip.isEmpty())
            devices.append({code, ip});
    }
    m_ui->labelMatrixState->setText(tr("正在读取 %1 台设备…").arg(devices.size()));
    m_status->start(m_folder, devices);
}

int LibraryMatrix::columnOf(const QString &name)
{
    // Columns are keyed by ProgramName::key, so names with the same key share one column whose
    // header keeps the first name seen.
    const QString key = ProgramName::key(name);
    if (const auto found = m_columns.constFind(key); found != m_columns.cend())
        return *found;
    QTableWidget *table = m_ui->tableMatrix;
    const int column = table->columnCount();
    table->insertColumn(column);
    table->setHorizontalHeaderItem(column, new QTableWidgetItem(name));
    m_columns.insert(key, column);
    return column;
}

void LibraryMatrix::showDevice(const QString &code, const DeviceProgramStatus::Report &report)
{
    // A code not among this refresh's rows is dropped.
    const int row = m_rows.value(code, -1);
    if (row < 0)
        return;
    QTableWidget *table = m_ui->tableMatrix;
    QTableWidgetItem *state = table->item(row, kStateColumn);
    if (!report.ok()) {
        // A failed device result code takes precedence over the library error for the tooltip.
        const QString why =
            report.code.failed() ? ResultCode::text(report.code) : report.error.text();
        state->setText(silent(report.code) ? tr("无应答") : tr("出错"));
        state->setToolTip(why);
    } else {
        state->setText(tr("已读取"));
        state->setToolTip(QString());
    }
    for (const DeviceProgramStatus::Program &program : report.programs) {
        auto *cell = new QTableWidgetItem(DeviceProgramStatus::stateText(program.state));
        // The state is also stored as an int under Qt::UserRole so it can be read back from the
        // cell.
        cell->setData(Qt::UserRole, int(program.state));
        cell->setBackground(stateColor(program.state));
        // The foreground is fixed because the background is always one set by stateColor().
        cell->setForeground(QColor(Qt::black));
        QStringList tip;
        // A revision number of 0 means none, so that part of the tooltip is left out.
        if (program.approvedRevision > 0)
            tip << tr("批准 r%1").arg(program.approvedRevision);
        if (program.deviceRevision > 0)
            tip << tr("设备上 r%1").arg(program.deviceRevision);
        if (!program.group.isEmpty())
            tip << tr("来自设备组 %1").arg(program.group);
        cell->setToolTip(tip.join(QStringLiteral("，")));
        table->setItem(row, columnOf(program.name), cell);
    }
    emit deviceShown(code);
}
