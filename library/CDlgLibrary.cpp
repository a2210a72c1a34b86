/*
 * A non-modal window over the program library of one folder: it lists the programs, the revisions
 * of the chosen one, its approvals in force and their history, shows one revision's text or the
 * differences of two, and adds files, approves, withdraws, releases to ticked devices and groups
 * and edits groups. Each library or catalogue read and write is posted to a DatabaseWorker, and
 * its answer is handled back on this object. The counters m_programRead and m_viewRead let an
 * answer be dropped when a newer choice has replaced it, and m_writing keeps a second write from
 * starting while one runs. m_wanted carries the program to select from reload into showPrograms,
 * and signals such as programsShown and textShown tell when each answer is on screen.
 */
#include "library/CDlgLibrary.h"
#include "ui_CDlgLibrary.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CatalogueStore.h"
#include "edit/CompareRowsModel.h"
#include "edit/CopyComparison.h"
#include "edit/EditLog.h"
#include "edit/LineDiff.h"
#include "library/CDlgLibraryGroups.h"
#include "library/CDlgLibraryRelease.h"
#include "library/CDlgLibraryService.h"
#include "library/LibraryMatrix.h"
#include "library/LibraryReviewPanel.h"
#include "library/ProgramLibrary.h"
#include "library/RevisionDiffView.h"
#include "platform/MessageBox.h"
#include "platform/ThreadStop.h"
#include "store/DatabaseWorker.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QHeaderView>
#include <QInputDialog>
#include <QPair>
#include <QThread>

#include <algorithm>

namespace {

// A revision's text beyond this is not shown whole: a view of hundreds of MiB would stall the
// window, and the compare view shows the differences of any size.
constexpr int kTextShownBytes = 4 * 1024 * 1024;

// A device item's address (Qt::UserRole + 1), a group item's members' U-codes.
constexpr int kMembersRole = Qt::UserRole + 2;

// Column indices of treeRevisions and treeApproved; kNumberRole holds a revision's number on its
// number cell, so a selection is read without parsing the label.
enum RevisionColumn { ColNumber, ColTime, ColHost, ColUser, ColComment, ColSource, ColHash };
enum ApprovedColumn { ColDevice, ColRevision, ColFolder };
constexpr int kNumberRole = Qt::UserRole;

// Local time, to the second, of milliseconds since the epoch.
QString timeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The host id stands in when a row carries no host name.
QString hostText(const QString &hostName, const QString &hostId)
{
    return hostName.isEmpty() ? hostId : hostName;
}

} // namespace

// Filled on the worker by loadProgram; error holds the first step that failed, and the lists after
// it stay empty.
struct CDlgLibrary::ProgramView
{
    QString name;
    LibraryError error;
    QVector<LibraryRevision> revisions;
    QVector<LibraryApproval> history;
    QVector<LibraryApproval> inForce;
};

// Filled on the worker by loadText: binary leaves text empty, and cut says that only the first
// kTextShownBytes were decoded.
struct CDlgLibrary::TextView
{
    LibraryError error;
    QString label;
    QString text;
    bool binary = false;
    bool cut = false;
};

// What the comparing thread reads and fills; read here once it has ended.
CDlgLibrary::CDlgLibrary(const QString &folder, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgLibrary>()), m_folder(folder), m_diff(nullptr)
{
    m_ui->setupUi(this);
    setModal(false);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_ui->textRevision->setFont(fixed);
    // Draws into the diff label and table of the form; shown reports back once a comparison is on
    // screen.
    m_diff = new RevisionDiffView(m_ui->labelDiff, m_ui->tableDiff, this);
    connect(m_diff, &RevisionDiffView::shown, this, &CDlgLibrary::diffShown);
    m_ui->splitterMain->setStretchFactor(1, 3);

    connect(m_ui->listPrograms, &QListWidget::currentTextChanged, this,
            [this](const QString &name) {
                // showPrograms blocks this signal while it refills the list and sets
                // m_loadingProgram through loadProgram, so choosing the program being loaded posts
                // no second read.
                if (!name.isEmpty() && name != m_loadingProgram)
                    loadProgram();
            });
    connect(m_ui->treeRevisions, &QTreeWidget::itemSelectionChanged, this,
            &CDlgLibrary::revisionSelectionChanged);
    connect(m_ui->buttonAdd, &QPushButton::clicked, this, [this] { addFiles(); });
    connect(m_ui->buttonApprove, &QPushButton::clicked, this, &CDlgLibrary::approveSelected);
    connect(m_ui->buttonWithdraw, &QPushButton::clicked, this, &CDlgLibrary::withdrawSelected);
    connect(m_ui->buttonRelease, &QPushButton::clicked, this, &CDlgLibrary::releaseToTicked);
    connect(m_ui->buttonGroups, &QPushButton::clicked, this, &CDlgLibrary::editGroups);
    // Refresh reads the catalogue and the program list again; the review panel is tied to the same
    // button further down.
    connect(m_ui->buttonRefresh, &QPushButton::clicked, this, [this] {
        loadDevices();
        reload();
    });
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->buttonServeRequests, &QPushButton::clicked, this, [this] {
        // One service for the client: it outlives this window, beside it under the same parent.
        QWidget *owner = parentWidget() ? parentWidget() : this;
        auto *service =
            owner->findChild<CDlgLibraryService *>(QString(), Qt::FindDirectChildrenOnly);
        if (!service)
            service = new CDlgLibraryService(m_folder, owner);
        // The fleet of the matrix tab is passed on each press, so the service follows its latest
        // state.
        if (auto *matrix = findChild<LibraryMatrix *>())
            service->setFleet(matrix->fleet());
        service->show();
        service->raise();
        service->activateWindow();
    });
    m_ui->tabsProgram->addTab(new LibraryMatrix(m_folder, this), tr("设备 × 程序"));
    auto *review = new LibraryReviewPanel(m_folder, this);
    const int reviewTab = m_ui->tabsProgram->addTab(review, tr("待审核"));
    // The tab title carries the count of pending reviews, and drops it at zero.
    connect(review, &LibraryReviewPanel::pendingShown, this, [this, reviewTab](int count) {
        m_ui->tabsProgram->setTabText(reviewTab,
                                      count > 0 ? tr("待审核 (%1)").arg(count) : tr("待审核"));
    });
    // An approval there is the program's history here too.
    connect(review, &LibraryReviewPanel::reviewed, this, [this] { reload(); });
    connect(m_ui->buttonRefresh, &QPushButton::clicked, review, &LibraryReviewPanel::reload);

    // Both are posted, so the lists fill once their answers arrive, not before the constructor
    // returns.
    loadDevices();
    reload();
}

CDlgLibrary::~CDlgLibrary()
{
    // Stops the diff view before the form and its tables go away.
    m_diff->stop();
}

DatabaseWorker *CDlgLibrary::worker() const
{
    // One thread for the library's folder: its reads and changes are made one at a time, in
    // the order they were asked.
    return DatabaseWorker::of(LibraryDatabase::of(m_folder));
}

void CDlgLibrary::showMessage(const QString &text)
{
    m_ui->labelMessage->setText(text);
    emit messageShown(text);
}

// Add, approve and withdraw are disabled while a write runs; their handlers also check m_writing,
// since addFiles with files can be called without the button.
void CDlgLibrary::setWriting(bool writing)
{
    m_writing = writing;
    m_ui->buttonAdd->setEnabled(!writing);
    m_ui->buttonApprove->setEnabled(!writing);
    m_ui->buttonWithdraw->setEnabled(!writing);
}

// Reads the catalogue on its worker, then rebuilds the device list and, through addGroups, appends
// the groups.
void CDlgLibrary::loadDevices()
{
    // The catalogue in use may be a plant database: read on its worker, never here.
    DatabaseWorker::of(CatalogueStore::database())
        ->post(
            this, [] { return CUdiskMgr().loadCatalogue(); },
            [this](const QList<UdiskDevDef> &catalogue) {
                // What is ticked stays ticked when the catalogue is read again.
                QStringList ticked;
                // Codes of every ticked row, groups included, so ticks on devices and on groups
                // both survive the rebuild.
                for (int row = 0; row < m_ui->listDevices->count(); ++row) {
                    const QListWidgetItem *item = m_ui->listDevices->item(row);
                    if (item->checkState() == Qt::Checked)
                        ticked << item->data(Qt::UserRole).toString();
                }
                m_ui->listDevices->clear();
                QStringList codes;
                for (const UdiskDevDef &device : catalogue) {
                    // Codes are compared in upper case: a shortcut, an empty code or a code
                    // already listed adds no row.
                    const QString code = device.udiskUid.toUpper();
                    if (device.isShortcut || code.isEmpty() || codes.contains(code))
                        continue;
                    codes << code;
                    // The name and code together, unless the name is empty or equals the code
                    // ignoring case; then the code alone.
                    auto *item = new QListWidgetItem(
                        device.name.isEmpty() || device.name.compare(code, Qt::CaseInsensitive) == 0
                            ? code
                            : QStringLiteral("%1 (%2)").arg(device.name, code),
                        m_ui->listDevices);
                    item->setData(Qt::UserRole, code);
                    // The address releaseToTicked hands to the release dialog.
                    item->setData(Qt::UserRole + 1, device.ip);
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                    item->setCheckState(ticked.contains(code) ? Qt::Checked : Qt::Unchecked);
                }
                addGroups(ticked);
            });
}

// Groups are read on the library's worker and appended after the devices; devicesShown is emitted
// only here, so it marks both parts.
void CDlgLibrary::addGroups(const QStringList &ticked)
{
    // After the devices: an approval for a group covers its members, later ones too.
    worker()->post(
        this,
        [folder = m_folder] {
            // Each group's name with its members: a release to a ticked group goes to them.
            QVector<QPair<QString, QStringList>> groups;
            ProgramLibrary library(folder);
            QStringList names;
            library.database().groups(&names);
            for (const QString &name : qAsConst(names)) {
                QStringList members;
                library.database().groupMembers(name, &members);
                groups.append({name, members});
            }
            return groups;
        },
        [this, ticked](const QVector<QPair<QString, QStringList>> &groups) {
            for (const auto &[name, members] : groups) {
                // A group's row holds its target under UserRole, where approvals and releases read
                // it, and its members under kMembersRole.
                const QString target = LibraryApproval::groupTarget(name);
                auto *item = new QListWidgetItem(tr("设备组 %1").arg(name), m_ui->listDevices);
                item->setData(Qt::UserRole, target);
                item->setData(kMembersRole, members);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(ticked.contains(target) ? Qt::Checked : Qt::Unchecked);
            }
            emit devicesShown();
        });
}

void CDlgLibrary::reload()
{
    // A name set by showProgram is kept; otherwise the current program, so a reload keeps the
    // selection.
    if (m_wanted.isEmpty())
        m_wanted = currentProgram();
    worker()->post(
        this,
        [folder = m_folder] {
            QStringList names;
            const LibraryError error = ProgramLibrary(folder).programs(&names);
            return std::make_pair(error, names);
        },
        [this](const std::pair<LibraryError, QStringList> &answer) {
            // The error is shown, and the names read are still listed.
            if (answer.first.failed())
                showMessage(answer.first.text());
            showPrograms(answer.second);
        });
}

void CDlgLibrary::showProgram(const QString &name)
{
    m_wanted = name;
    reload();
}

QString CDlgLibrary::currentProgram() const
{
    const QListWidgetItem *item = m_ui->listPrograms->currentItem();
    return item ? item->text() : QString();
}

void CDlgLibrary::showPrograms(const QStringList &names)
{
    // Taken once: a later reload without showProgram falls back to the current row.
    const QString wanted = m_wanted;
    m_wanted.clear();
    {
        // Blocked so that refilling posts no loadProgram per row; the one read follows after the
        // blocker.
        const QSignalBlocker blocker(m_ui->listPrograms);
        m_ui->listPrograms->clear();
        m_ui->listPrograms->addItems(names);
        // Matched ignoring case; when several names match, the last one stays selected, and
        // without a match the first row is chosen.
        for (int row = 0; row < names.size(); ++row) {
            if (names.at(row).compare(wanted, Qt::CaseInsensitive) == 0)
                m_ui->listPrograms->setCurrentRow(row);
        }
        if (!m_ui->listPrograms->currentItem() && !names.isEmpty())
            m_ui->listPrograms->setCurrentRow(0);
    }
    emit programsShown();
    // An empty list clears the revisions, approvals and history with an empty ProgramView.
    if (!m_ui->listPrograms->currentItem()) {
        m_loadingProgram.clear();
        fillProgram(ProgramView());
        return;
    }
    loadProgram();
}

void CDlgLibrary::loadProgram()
{
    const QString name = currentProgram();
    m_loadingProgram = name;
    // Each read takes a new number; an answer whose number is no longer current is dropped.
    const quint64 read = ++m_programRead;
    worker()->post(
        this,
        [folder = m_folder, name] {
            ProgramLibrary library(folder);
            ProgramView view;
            view.name = name;
            view.error = library.revisions(name, &view.revisions);
            // Each step runs only after the one before succeeded, so the first error is the one
            // reported.
            if (!view.error.failed())
                view.error = library.approvalHistory(name, &view.history);
            if (!view.error.failed())
                view.error = library.approvalsInForce(name, &view.inForce);
            return view;
        },
        [this, read](const ProgramView &view) {
            if (read != m_programRead)
                return; // another program was chosen meanwhile
            if (view.error.failed())
                showMessage(view.error.text());
            fillProgram(view);
        });
}

void CDlgLibrary::fillProgram(const ProgramView &view)
{
    // The name later reads of text, comparisons, approvals and withdrawals use, whatever the list
    // shows meanwhile.
    m_shownProgram = view.name;
    // The blocker lasts to the end, so clearing and selecting the newest emit nothing and
    // revisionSelectionChanged runs once, explicitly.
    const QSignalBlocker blocker(m_ui->treeRevisions);
    m_ui->treeRevisions->clear();
    // Newest first, as the log prints them.
    for (auto r = view.revisions.crbegin(); r != view.revisions.crend(); ++r) {
        auto *item = new QTreeWidgetItem(m_ui->treeRevisions);
        item->setText(ColNumber, r->label());
        item->setData(ColNumber, kNumberRole, r->number);
        item->setText(ColTime, timeText(r->timeMs));
        item->setText(ColHost, hostText(r->hostName, r->hostId));
        item->setText(ColUser, r->user);
        item->setText(ColComment, r->comment);
        item->setText(ColSource, r->sourceAndReview());
        item->setText(ColHash, r->shortHash());
        // The tooltip carries the whole SHA-256 in hex; the column shows the short form.
        item->setToolTip(ColHash, QString::fromLatin1(r->sha256.toHex()));
    }
    for (int column = 0; column < m_ui->treeRevisions->columnCount(); ++column)
        m_ui->treeRevisions->resizeColumnToContents(column);

    m_ui->treeApproved->clear();
    for (const LibraryApproval &a : view.inForce) {
        auto *item = new QTreeWidgetItem(m_ui->treeApproved);
        item->setText(ColDevice, a.device);
        item->setText(ColRevision, QStringLiteral("r%1").arg(a.revision));
        item->setText(ColFolder, a.folder);
    }
    m_ui->treeHistory->clear();
    // Newest first.
    for (auto a = view.history.crbegin(); a != view.history.crend(); ++a) {
        const bool approving = a->action == LibraryApproval::Action::Approve;
        auto *item = new QTreeWidgetItem(m_ui->treeHistory);
        item->setText(0, timeText(a->timeMs));
        item->setText(1, LibraryApproval::actionText(a->action));
        item->setText(2, a->device);
        // Revision and folder are filled only for approvals; other actions leave them blank.
        item->setText(3, approving ? QStringLiteral("r%1").arg(a->revision) : QString());
        item->setText(4, approving ? a->folder : QString());
        item->setText(5, a->user + QLatin1Char('@') + hostText(a->hostName, a->hostId));
    }
    for (int column = 0; column < m_ui->treeHistory->columnCount(); ++column)
        m_ui->treeHistory->resizeColumnToContents(column);

    if (QTreeWidgetItem *newest = m_ui->treeRevisions->topLevelItem(0))
        newest->setSelected(true);
    revisionSelectionChanged();
    emit programShown();
}

// Sorted ascending, so picking r7 then r3 gives {3, 7} and loadDiff compares r3 against r7.
QVector<int> CDlgLibrary::selectedRevisions() const
{
    QVector<int> numbers;
    for (const QTreeWidgetItem *item : m_ui->treeRevisions->selectedItems())
        numbers << item->data(ColNumber, kNumberRole).toInt();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void CDlgLibrary::revisionSelectionChanged()
{
    const QVector<int> numbers = selectedRevisions();
    // Raising the counter drops pending text and comparison answers, and the diff view is stopped
    // too.
    ++m_viewRead; // what was asked for before is no longer wanted
    m_diff->stop();
    // One revision shows its text, leaving the diff tab if it was open; two are compared; none
    // clears the label, and three or more ask for one or two.
    if (numbers.size() == 1) {
        loadText(numbers.first());
        if (m_ui->tabsProgram->currentWidget() == m_ui->tabDiff)
            m_ui->tabsProgram->setCurrentWidget(m_ui->tabText);
        return;
    }
    m_ui->textRevision->clear();
    m_ui->labelText->setText(numbers.isEmpty() ? QString() : tr("选择一个版本查看其内容"));
    if (numbers.size() == 2) {
        loadDiff(numbers.at(0), numbers.at(1));
        m_ui->tabsProgram->setCurrentWidget(m_ui->tabDiff);
        return;
    }
    m_diff->clear(tr("选择两个版本查看其差异"));
}

void CDlgLibrary::loadText(int number)
{
    // The counter as revisionSelectionChanged left it; a newer selection makes this answer stale.
    const quint64 read = m_viewRead;
    m_ui->labelText->setText(tr("正在读取…"));
    m_ui->textRevision->clear();
    worker()->post(
        this,
        [folder = m_folder, name = m_shownProgram, number] {
            ProgramLibrary library(folder);
            TextView view;
            LibraryRevision revision;
            QByteArray bytes;
            view.error = library.revision(name, number, &revision);
            if (!view.error.failed())
                view.error = library.content(revision, &bytes);
            if (view.error.failed())
                return view;
            view.label = revision.program + QLatin1Char(' ') + revision.label();
            view.binary = CopyComparison::looksBinary(bytes);
            // Binary content is never decoded; text over 4 MiB is cut to its first 4 MiB and
            // marked cut.
            if (!view.binary) {
                view.cut = bytes.size() > kTextShownBytes;
                view.text = QString::fromUtf8(bytes.left(kTextShownBytes));
            }
            return view;
        },
        [this, read](const TextView &view) {
            if (read != m_viewRead)
                return;
            if (view.error.failed()) {
                m_ui->labelText->setText(view.error.text());
                showMessage(view.error.text());
            } else if (view.binary) {
                m_ui->labelText->setText(tr("%1：二进制文件，不显示内容").arg(view.label));
            } else {
                m_ui->labelText->setText(view.cut ? tr("%1（只显示前 4 MiB）").arg(view.label)
                                                  : view.label);
                m_ui->textRevision->setPlainText(view.text);
            }
            emit textShown();
        });
}

void CDlgLibrary::loadDiff(int older, int newer)
{
    const quint64 read = m_viewRead;
    m_diff->clear(tr("正在比较…"));
    worker()->post(
        this,
        [folder = m_folder, name = m_shownProgram, older, newer] {
            ProgramLibrary library(folder);
            LibraryRevision revisions[2];
            for (int i = 0; i < 2; ++i) {
                // The first revision that cannot be read ends the work, returned as a comparison
                // that carries only its error.
                const int number = i == 0 ? older : newer;
                if (const LibraryError error = library.revision(name, number, &revisions[i]);
                    error.failed()) {
                    RevisionDiffView::Comparison failed;
                    failed.error = error;
                    return failed;
                }
            }
            // The comparison itself is read on the worker; the diff view only shows it.
            return RevisionDiffView::read(library, revisions[0], revisions[1]);
        },
        [this, read](const RevisionDiffView::Comparison &comparison) {
            if (read != m_viewRead)
                return;
            if (comparison.error.failed())
                showMessage(comparison.error.text());
            m_diff->show(comparison);
        });
}

QStringList CDlgLibrary::askFiles()
{
    return QFileDialog::getOpenFileNames(this, tr("添加到程序库"));
}

bool CDlgLibrary::askComment(QString *comment)
{
    // ok stays false when the dialog is cancelled; an empty comment is accepted.
    bool ok = false;
    *comment = QInputDialog::getText(this, tr("添加到程序库"), tr("版本说明（可不填）："),
                                     QLineEdit::Normal, QString(), &ok);
    return ok;
}

bool CDlgLibrary::confirm(const QString &title, const QString &question, const QString &action)
{
    // Cancel is the default and escape button, so only choosing the action gives true.
    return MessageBox::ask(this, title, question,
                           {{QMessageBox::Yes, action}, {QMessageBox::Cancel, tr("取消")}},
                           QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Yes;
}

void CDlgLibrary::addFiles()
{
    const QStringList files = askFiles();
    // Choosing no file, or cancelling the comment, adds nothing.
    if (files.isEmpty())
        return;
    QString comment;
    if (!askComment(&comment))
        return;
    addFiles(files, comment);
}

void CDlgLibrary::addFiles(const QStringList &files, const QString &comment)
{
    if (m_writing || files.isEmpty())
        return;
    setWriting(true);
    showMessage(tr("正在添加…"));
    worker()->post(
        this,
        [folder = m_folder, files, comment] {
            ProgramLibrary library(folder);
            QStringList lines;
            QString last;
            for (const QString &file : files) {
                LibraryRevision revision;
                bool added = false;
                // added is false when the file equals the newest revision; a failing file is
                // reported and the rest go on.
                const LibraryError error = library.addFile(
                    file, comment, LibraryRevision::Source::File, &revision, &added);
                if (error.failed()) {
                    lines << error.text();
                    continue;
                }
                // The program of the last file added or matched; after the answer, that program is
                // shown, or the list only reloaded if every file failed.
                last = revision.program;
                const QString what = revision.program + QLatin1Char(' ') + revision.label();
                lines << (added ? tr("已添加 %1").arg(what)
                                : tr("%1 与最新版本 %2 相同，未添加")
                                      .arg(QFileInfo(file).fileName(), what));
            }
            return std::make_pair(lines, last);
        },
        [this](const std::pair<QStringList, QString> &answer) {
            setWriting(false);
            showMessage(answer.first.join(QLatin1Char('\n')));
            if (!answer.second.isEmpty())
                showProgram(answer.second);
            else
                reload();
        });
}

void CDlgLibrary::approveSelected()
{
    // Program and selection are read before the guard; approval needs exactly one revision and at
    // least one ticked row.
    const QString name = m_shownProgram;
    const QVector<int> numbers = selectedRevisions();
    if (m_writing || name.isEmpty())
        return;
    if (numbers.size() != 1) {
        showMessage(tr("请选择一个要批准的版本"));
        return;
    }
    QStringList devices;
    for (int row = 0; row < m_ui->listDevices->count(); ++row) {
        const QListWidgetItem *item = m_ui->listDevices->item(row);
        if (item->checkState() == Qt::Checked)
            devices << item->data(Qt::UserRole).toString();
    }
    if (devices.isEmpty()) {
        showMessage(tr("请在设备列表中勾选要批准的设备"));
        return;
    }
    QString folder = m_ui->lineFolder->text().trimmed();
    // An empty folder means the device's root, "/".
    if (folder.isEmpty())
        folder = QStringLiteral("/");
    // Checked here, before asking: a folder no device has is refused in the library's words.
    QString problem;
    // An empty result means the folder is refused, with the reason in problem.
    if (LibraryApproval::normalFolder(folder, &problem).isEmpty()) {
        showMessage(LibraryError(LibraryError::FolderUnusable, {folder, problem}).text());
        return;
    }
    const int number = numbers.first();
    const QString label = QStringLiteral("r%1").arg(number);
    if (!confirm(tr("批准"),
                 tr("批准 %1 %2 用于设备 %3，放在设备文件夹 %4？")
                     .arg(name, label, devices.join(QStringLiteral(", ")), folder),
                 tr("批准")))
        return;
    setWriting(true);
    worker()->post(
        this,
        [folder = m_folder, name, number, devices, target = folder] {
            ProgramLibrary library(folder);
            QStringList lines;
            for (const QString &device : devices) {
                LibraryApproval approval;
                bool changed = false;
                // changed is false when the revision is already approved for that device; each
                // device gets its own line either way.
                const LibraryError error =
                    library.approve(name, number, device, target, &approval, &changed);
                if (error.failed()) {
                    lines << device + QStringLiteral(": ") + error.text();
                    continue;
                }
                lines << (changed ? tr("%1 r%2 已批准用于 %3（%4）")
                                        .arg(approval.program)
                                        .arg(number)
                                        .arg(device, approval.folder)
                                  : tr("%1 r%2 已是 %3 的批准版本，未作更改")
                                        .arg(approval.program)
                                        .arg(number)
                                        .arg(device));
            }
            return lines;
        },
        [this](const QStringList &lines) { approvalsWritten(lines); });
}

void CDlgLibrary::withdrawSelected()
{
    const QString name = m_shownProgram;
    if (m_writing || name.isEmpty())
        return;
    QStringList devices;
    // The devices are those of the selected rows in the approvals in force, read from their device
    // column.
    for (const QTreeWidgetItem *item : m_ui->treeApproved->selectedItems())
        devices << item->text(ColDevice);
    if (devices.isEmpty()) {
        showMessage(tr("请在有效的批准中选择要撤销的设备"));
        return;
    }
    if (!confirm(tr("撤销批准"),
                 tr("撤销 %1 对设备 %2 的批准？").arg(name, devices.join(QStringLiteral(", "))),
                 tr("撤销批准")))
        return;
    setWriting(true);
    worker()->post(
        this,
        [folder = m_folder, name, devices] {
            ProgramLibrary library(folder);
            QStringList lines;
            for (const QString &device : devices) {
                LibraryApproval approval;
                const LibraryError error = library.withdraw(name, device, &approval);
                lines << (error.failed()
                              ? error.text()
                              : tr("%1 已撤销对 %2 的批准").arg(approval.program, device));
            }
            return lines;
        },
        [this](const QStringList &lines) { approvalsWritten(lines); });
}

void CDlgLibrary::approvalsWritten(const QStringList &lines)
{
    setWriting(false);
    showMessage(lines.join(QLatin1Char('\n')));
    // Writes change the approvals in force and their history, so the program is read again.
    reload(); // the approvals in force and the history with the change
}

void CDlgLibrary::releaseToTicked()
{
    // The devices ticked, and the members of the groups ticked (as the catalogue lists them,
    // where it does), each once.
    QHash<QString, const QListWidgetItem *> byCode;
    QStringList codes;
    for (int row = 0; row < m_ui->listDevices->count(); ++row) {
        const QListWidgetItem *item = m_ui->listDevices->item(row);
        const QString code = item->data(Qt::UserRole).toString();
        const bool group = !LibraryApproval::groupOf(code).isEmpty();
        if (!group)
            byCode.insert(code, item);
        if (item->checkState() != Qt::Checked)
            continue;
        // A ticked group adds its members and a ticked device its code, each once, in the order
        // met: device A and group G of A and B give A, B.
        for (const QString &member :
             group ? item->data(kMembersRole).toStringList() : QStringList{code}) {
            if (!codes.contains(member))
                codes << member;
        }
    }
    QVector<CDlgLibraryRelease::Target> targets;
    for (const QString &code : qAsConst(codes)) {
        const QListWidgetItem *item = byCode.value(code);
        // A member absent from the catalogue goes out under its code, with no address.
        targets.append({code, item ? item->text() : code,
                        item ? item->data(Qt::UserRole + 1).toString() : QString()});
    }
    if (targets.isEmpty()) {
        showMessage(tr("请先勾选要发布到的设备。"));
        return;
    }
    // Window-modal through open(), and deleted when closed.
    auto *dialog = new CDlgLibraryRelease(m_folder, targets, this);
    dialog->setObjectName(QStringLiteral("releaseDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void CDlgLibrary::editGroups()
{
    // Found by object name, so a second press raises the open dialog rather than opening another.
    if (auto *open = findChild<CDlgLibraryGroups *>(QStringLiteral("groupsDialog"))) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto *dialog = new CDlgLibraryGroups(m_folder, this);
    dialog->setObjectName(QStringLiteral("groupsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A group change rereads the catalogue, which in turn rebuilds the group rows.
    connect(dialog, &CDlgLibraryGroups::groupsChanged, this, &CDlgLibrary::loadDevices);
    dialog->show();
}
