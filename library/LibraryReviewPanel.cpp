/*
 * Lists revisions waiting for review, each with the revision approved for its machine, and shows
 * the differences between the selected pending revision and that approved one. Every library read
 * and write is posted to the database worker of the library folder, and its result is handled back
 * on this widget. reload() rebuilds the list and reselects the previously selected revision, and
 * each selection change starts a diff read tagged by the m_read counter so that a result for an
 * older selection is dropped. Approving or setting aside sets m_writing, which disables the
 * buttons until the write returns, and then reloads the list.
 */
#include "library/LibraryReviewPanel.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CatalogueStore.h"
#include "edit/CompareRowsModel.h"
#include "edit/CopyComparison.h"
#include "edit/EditLog.h"
#include "edit/LineDiff.h"
#include "library/LibraryApproval.h"
#include "library/LibraryDatabase.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramName.h"
#include "library/RevisionDiffView.h"
#include "platform/ThreadStop.h"
#include "store/DatabaseWorker.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column order of the pending list; the ColProgram cell also carries each row's index into
// m_pending under Qt::UserRole.
enum PendingColumn { ColProgram, ColRevision, ColMachine, ColTime, ColApproved, ColComment };

// Milliseconds since the epoch, shown in local time to the second.
QString timeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// The pending revision against the one approved for its machine.
struct LibraryReviewPanel::DiffView
{
    // Failed when the approvals or the approved revision could not be read; the comparison is then
    // left empty.
    LibraryError error;
    int approved = 0; // the revision approved for the machine; 0 when none
    // Filled only when an approved revision exists and was read without error.
    RevisionDiffView::Comparison comparison;
};

LibraryReviewPanel::LibraryReviewPanel(const QString &folder, QWidget *parent)
    : QWidget(parent), m_folder(folder), m_tree(new QTreeWidget(this)),
      m_labelDiff(new QLabel(this)), m_tableDiff(new QTableView(this)),
      m_labelMessage(new QLabel(this)),
      m_buttonApprove(new QPushButton(tr("批准用于该机床"), this)),
      m_buttonApproveOthers(new QPushButton(tr("也批准用于其他设备…"), this)),
      m_buttonSetAside(new QPushButton(tr("搁置"), this)), m_diff(nullptr)
{
    setObjectName(QStringLiteral("reviewPanel"));
    m_tree->setObjectName(QStringLiteral("treePending"));
    m_labelDiff->setObjectName(QStringLiteral("labelReviewDiff"));
    m_tableDiff->setObjectName(QStringLiteral("tableReviewDiff"));
    m_labelMessage->setObjectName(QStringLiteral("labelReviewMessage"));
    m_buttonApprove->setObjectName(QStringLiteral("buttonReviewApprove"));
    m_buttonApproveOthers->setObjectName(QStringLiteral("buttonReviewApproveOthers"));
    m_buttonSetAside->setObjectName(QStringLiteral("buttonReviewSetAside"));

    m_tree->setRootIsDecorated(false);
    m_tree->setHeaderLabels(
        {tr("程序"), tr("版本"), tr("机床"), tr("收回时间"), tr("批准版本"), tr("说明")});
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The diff view draws into m_labelDiff and m_tableDiff; its shown signal is relayed as
    // diffShown.
    m_diff = new RevisionDiffView(m_labelDiff, m_tableDiff, this);
    connect(m_diff, &RevisionDiffView::shown, this, &LibraryReviewPanel::diffShown);
    m_labelDiff->setWordWrap(true);
    m_labelMessage->setWordWrap(true);

    auto *diffBox = new QWidget(this);
    auto *diffLayout = new QVBoxLayout(diffBox);
    diffLayout->setContentsMargins(0, 0, 0, 0);
    diffLayout->addWidget(m_labelDiff);
    diffLayout->addWidget(m_tableDiff, 1);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_tree);
    splitter->addWidget(diffBox);
    splitter->setStretchFactor(1, 3);
    // The differences are what is reviewed: most of the height is theirs.
    splitter->setSizes({120, 360});
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_buttonApprove);
    buttons->addWidget(m_buttonApproveOthers);
    buttons->addWidget(m_buttonSetAside);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_labelMessage);

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this,
            &LibraryReviewPanel::selectionChanged);
    connect(m_buttonApprove, &QPushButton::clicked, this, &LibraryReviewPanel::approveForMachine);
    connect(m_buttonApproveOthers, &QPushButton::clicked, this,
            &LibraryReviewPanel::approveForOthers);
    connect(m_buttonSetAside, &QPushButton::clicked, this, &LibraryReviewPanel::setAside);
    setButtons();
    // The first reload is posted at construction, so the panel fills without being shown;
    // m_reading then holds showEvent() off until that reload returns.
    reload();
}

LibraryReviewPanel::~LibraryReviewPanel()
{
    // The diff view is stopped while this panel's members and children still exist.
    m_diff->stop();
}

void LibraryReviewPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Not while a reading is on its way (the first, made with the panel).
    if (!event->spontaneous() && m_reading == 0)
        reload();
}

DatabaseWorker *LibraryReviewPanel::worker() const
{
    return DatabaseWorker::of(LibraryDatabase::of(m_folder));
}

void LibraryReviewPanel::showMessage(const QString &text)
{
    m_labelMessage->setText(text);
    emit messageShown(text);
}

void LibraryReviewPanel::setButtons()
{
    const bool one = selected() != nullptr && !m_writing;
    m_buttonApprove->setEnabled(one);
    m_buttonApproveOthers->setEnabled(one);
    m_buttonSetAside->setEnabled(one);
}

void LibraryReviewPanel::reload()
{
    // The selection is remembered before reading so the new list can select the same program and
    // number again; with nothing selected, the last remembered one is kept.
    if (const LibraryRevision *revision = selected()) {
        m_wantedProgram = revision->program;
        m_wantedNumber = revision->number;
    }
    struct Listing
    {
        LibraryError error;
        QVector<LibraryRevision> pending;
        QVector<int> approved; // for each, the revision approved for its machine; 0 for none
    };
    // A counter rather than a flag, since several reloads can be outstanding at once.
    ++m_reading;
    worker()->post(
        this,
        [folder = m_folder] {
            Listing listing;
            ProgramLibrary library(folder);
            listing.error = library.pending(&listing.pending);
            QHash<QString, QVector<LibraryDatabase::Approved>> byDevice;
            for (const LibraryRevision &revision : qAsConst(listing.pending)) {
                // Approvals are read once per device; after the first failure no more are read,
                // later devices get 0, and listing.error keeps that failure.
                if (!listing.error.failed() && !byDevice.contains(revision.device))
                    listing.error =
                        library.database().approvedFor(revision.device, &byDevice[revision.device]);
                int approved = 0;
                for (const LibraryDatabase::Approved &entry : byDevice.value(revision.device)) {
                    // Program names are compared by ProgramName::key; if several entries match,
                    // the last one wins.
                    if (ProgramName::key(entry.program) == ProgramName::key(revision.program))
                        approved = entry.revision;
                }
                // listing.approved stays index-aligned with listing.pending, one entry per
                // revision.
                listing.approved.append(approved);
            }
            return listing;
        },
        [this](const Listing &listing) {
            --m_reading;
            // An error is shown, but whatever was listed is still displayed.
            if (listing.error.failed())
                showMessage(listing.error.text());
            m_pending = listing.pending;
            // Signals are blocked while the tree is cleared and refilled, so selectionChanged()
            // runs once, explicitly, below rather than for every intermediate change.
            const QSignalBlocker blocker(m_tree);
            m_tree->clear();
            QTreeWidgetItem *wanted = nullptr;
            for (int i = 0; i < m_pending.size(); ++i) {
                const LibraryRevision &r = m_pending.at(i);
                const int approved = listing.approved.value(i);
                auto *item = new QTreeWidgetItem(
                    m_tree,
                    {r.program, r.label(), r.device, timeText(r.timeMs),
                     approved > 0 ? QStringLiteral("r%1").arg(approved) : tr("无"), r.comment});
                item->setData(ColProgram, Qt::UserRole, i);
                // An exact match on program and number, whereas select() compares programs by
                // ProgramName::key.
                if (r.program == m_wantedProgram && r.number == m_wantedNumber)
                    wanted = item;
            }
            // The comment column is not sized to its contents.
            for (int column = ColProgram; column < ColComment; ++column)
                m_tree->resizeColumnToContents(column);
            // When the remembered revision is no longer pending, the first row is selected
            // instead.
            if (!wanted && m_tree->topLevelItemCount() > 0)
                wanted = m_tree->topLevelItem(0);
            if (wanted)
                wanted->setSelected(true);
            selectionChanged();
            emit pendingShown(m_pending.size());
        });
}

// Returns false when no listed revision matches; the program is compared by ProgramName::key and
// the number exactly.
bool LibraryReviewPanel::select(const QString &program, int number)
{
    for (int row = 0; row < m_tree->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_tree->topLevelItem(row);
        const LibraryRevision &r = m_pending.at(item->data(ColProgram, Qt::UserRole).toInt());
        if (ProgramName::key(r.program) == ProgramName::key(program) && r.number == number) {
            // One change of selection: no empty one between.
            m_tree->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

const LibraryRevision *LibraryReviewPanel::selected() const
{
    const QList<QTreeWidgetItem *> items = m_tree->selectedItems();
    if (items.isEmpty())
        return nullptr;
    const int index = items.constFirst()->data(ColProgram, Qt::UserRole).toInt();
    // The stored index is checked against m_pending, so an item out of step with it yields nullptr
    // rather than a bad reference.
    return index >= 0 && index < m_pending.size() ? &m_pending.at(index) : nullptr;
}

void LibraryReviewPanel::selectionChanged()
{
    setButtons();
    // Bumping m_read makes any diff still being read for the previous selection be discarded when
    // it arrives.
    ++m_read;
    // The old diff is cleared at once so it never shows beside the new selection.
    m_diff->clear(QString());
    const LibraryRevision *revision = selected();
    if (!revision) {
        // With no selection, the label says nothing is pending when the list is empty and stays
        // blank otherwise.
        m_labelDiff->setText(m_pending.isEmpty() ? tr("没有待审核的版本") : QString());
        emit diffShown();
        return;
    }
    loadDiff(*revision);
}

void LibraryReviewPanel::loadDiff(const LibraryRevision &revision)
{
    // The counter's value at the time of the request, compared when the result comes back.
    const quint64 read = m_read;
    m_labelDiff->setText(tr("正在比较…"));
    worker()->post(
        this,
        [folder = m_folder, revision] {
            ProgramLibrary library(folder);
            DiffView view;
            QVector<LibraryDatabase::Approved> approved;
            view.error = library.database().approvedFor(revision.device, &approved);
            for (const LibraryDatabase::Approved &entry : qAsConst(approved)) {
                if (ProgramName::key(entry.program) == ProgramName::key(revision.program))
                    view.approved = entry.revision;
            }
            // No approved revision means there is nothing to compare against; fillDiff() reports
            // that case itself.
            if (view.error.failed() || view.approved == 0)
                return view;
            LibraryRevision base;
            view.error = library.revision(revision.program, view.approved, &base);
            if (!view.error.failed())
                view.comparison = RevisionDiffView::read(library, base, revision);
            return view;
        },
        [this, read](const DiffView &view) {
            // A result for a selection that has since changed is ignored.
            if (read == m_read)
                fillDiff(view);
        });
}

void LibraryReviewPanel::fillDiff(const DiffView &view)
{
    if (view.error.failed()) {
        m_diff->clear(view.error.text());
        emit diffShown();
        return;
    }
    // Checked after the error, so a failed approvals read is reported as the failure and not as
    // nothing approved.
    if (view.approved == 0) {
        m_diff->clear(tr("该机床没有批准的版本，无可比较"));
        emit diffShown();
        return;
    }
    m_diff->show(view.comparison);
}

void LibraryReviewPanel::approveForMachine()
{
    // The same path as approveForOthers(), but with an empty target list.
    approve({});
}

void LibraryReviewPanel::approveForOthers()
{
    const LibraryRevision *revision = selected();
    if (!revision)
        return;
    QStringList targets;
    if (!askTargets(*revision, &targets))
        return;
    // The machine first, then the others ticked.
    targets.removeAll(revision->device);
    targets.prepend(revision->device);
    approve(targets);
}

void LibraryReviewPanel::approve(const QStringList &targets)
{
    const LibraryRevision *revision = selected();
    // m_writing refuses a second write while one is outstanding.
    if (!revision || m_writing)
        return;
    m_writing = true;
    setButtons();
    struct Approved
    {
        LibraryError error;
        QVector<LibraryApproval> approvals;
    };
    worker()->post(
        this,
        [folder = m_folder, program = revision->program, number = revision->number, targets] {
            Approved done;
            QVector<bool> changed;
            done.error = ProgramLibrary(folder).approvePending(program, number, targets,
                                                               &done.approvals, &changed);
            return done;
        },
        [this, program = revision->program, label = revision->label()](const Approved &done) {
            m_writing = false;
            if (done.error.failed()) {
                showMessage(done.error.text());
                setButtons();
                // After a failure the list is reloaded to show what the library now holds.
                reload();
                return;
            }
            QStringList devices;
            // The message names the devices of the approvals the write returned.
            for (const LibraryApproval &approval : done.approvals)
                devices << approval.device;
            const QString text =
                tr("%1 %2 已批准用于 %3").arg(program, label, devices.join(QStringLiteral("、")));
            showMessage(text);
            emit reviewed(text);
            // On success the buttons are not reset here; they stay disabled until the reload's
            // selectionChanged() calls setButtons().
            reload();
        });
}

void LibraryReviewPanel::setAside()
{
    const LibraryRevision *revision = selected();
    if (!revision || m_writing)
        return;
    m_writing = true;
    setButtons();
    struct SetAside
    {
        LibraryError error;
        LibraryRevision revision;
    };
    worker()->post(
        this,
        [folder = m_folder, program = revision->program, number = revision->number] {
            SetAside done;
            // The set-aside revision is returned, and the message is built from it rather than
            // from the selection.
            done.error = ProgramLibrary(folder).setAside(program, number, &done.revision);
            return done;
        },
        [this](const SetAside &done) {
            m_writing = false;
            if (done.error.failed()) {
                showMessage(done.error.text());
                setButtons();
                reload();
                return;
            }
            const QString text =
                tr("%1 %2 已搁置，仍在程序库中").arg(done.revision.program, done.revision.label());
            showMessage(text);
            emit reviewed(text);
            reload();
        });
}

// Returns false on Cancel, leaving targets untouched; on OK, targets holds the checked items'
// U-codes and group targets in list order, possibly none.
bool LibraryReviewPanel::askTargets(const LibraryRevision &revision, QStringList *targets)
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("批准 %1 %2").arg(revision.program, revision.label()));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel(tr("除 %1 外，还要批准用于哪些设备和设备组？").arg(revision.device), &dialog));
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("listReviewTargets"));
    layout->addWidget(list);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Each entry is added unchecked and checkable, with its target kept under Qt::UserRole.
    const auto add = [list](const QString &text, const QString &target) {
        auto *item = new QListWidgetItem(text, list);
        item->setData(Qt::UserRole, target);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    };
    // Read on the workers; the list fills while the dialog is open.
    DatabaseWorker::of(CatalogueStore::database())
        ->post(
            list, [] { return CUdiskMgr().loadCatalogue(); },
            [add, machine = revision.device](const QList<UdiskDevDef> &catalogue) {
                // Seeded with the machine so it is not offered again, and used to skip catalogue
                // entries whose upper-cased U-code repeats.
                QStringList codes{machine};
                for (const UdiskDevDef &device : catalogue) {
                    const QString code = device.udiskUid.toUpper();
                    if (device.isShortcut || code.isEmpty() || codes.contains(code))
                        continue;
                    codes << code;
                    add(device.name.isEmpty() ? code
                                              : QStringLiteral("%1 (%2)").arg(device.name, code),
                        code);
                }
            });
    // Groups are read on the library's worker while the catalogue is read on the catalogue's; both
    // post against list, which lives only for this call, and rows appear in whichever order the
    // results come.
    worker()->post(
        list,
        [folder = m_folder] {
            QStringList names;
            ProgramLibrary(folder).database().groups(&names);
            return names;
        },
        [add](const QStringList &names) {
            for (const QString &name : names)
                add(tr("设备组 %1").arg(name), LibraryApproval::groupTarget(name));
        });
    // exec() runs a local event loop, which lets the posted results fill the list while the dialog
    // is open.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    targets->clear();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            targets->append(list->item(row)->data(Qt::UserRole).toString());
    }
    return true;
}
