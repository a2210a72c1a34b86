/*
 * Edits the library's device groups: the constructor builds three lists, then posts a read of the
 * catalogue's devices and a read of the groups. Every group read and write goes to the library's
 * DatabaseWorker, and the window redraws from the answer. Each write ends in written(), which
 * clears the busy state, shows the outcome, marks the group written as the one to reselect and
 * reads all groups again. m_groups holds the last groups read, and the members list is drawn from
 * it by row, so m_groups and the groups list are filled together. m_wanted carries the group to
 * reselect across one read.
 */
#include "library/CDlgLibraryGroups.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CatalogueStore.h"
#include "library/LibraryApproval.h"
#include "library/LibraryDatabase.h"
#include "library/ProgramLibrary.h"
#include "store/DatabaseWorker.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The upper-case U-code of a catalogue item, kept apart from its shown text, which may add the
// device's name.
constexpr int kCodeRole = Qt::UserRole;

// Three letters and digits, as the devices' U-codes are written (no 0, E, I or O).
bool isUcode(const QString &text)
{
    // Function-local static, so the pattern is compiled once and shared by every call.
    static const QRegularExpression pattern(QStringLiteral("^[A-DF-HJ-NP-Z1-9]{3}$"));
    return pattern.match(text).hasMatch();
}

} // namespace

// The widgets are children of the dialog, so Qt deletes them with it; the header's raw pointers
// own nothing.
CDlgLibraryGroups::CDlgLibraryGroups(const QString &folder, QWidget *parent)
    : QDialog(parent), m_folder(folder), m_listGroups(new QListWidget(this)),
      m_listMembers(new QListWidget(this)), m_listKnown(new QListWidget(this)),
      m_lineGroup(new QLineEdit(this)), m_lineCodes(new QLineEdit(this)),
      m_buttonAdd(new QPushButton(tr("加入设备组(&A)"), this)),
      m_buttonRemove(new QPushButton(tr("移出设备组(&R)"), this)), m_labelMessage(new QLabel(this))
{
    setWindowTitle(tr("设备组"));
    m_listGroups->setObjectName(QStringLiteral("listGroups"));
    m_listMembers->setObjectName(QStringLiteral("listMembers"));
    m_listMembers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listKnown->setObjectName(QStringLiteral("listKnown"));
    m_listKnown->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lineGroup->setObjectName(QStringLiteral("lineGroup"));
    m_lineGroup->setPlaceholderText(tr("设备组名称（新的名称即新建）"));
    m_lineCodes->setObjectName(QStringLiteral("lineCodes"));
    m_lineCodes->setPlaceholderText(tr("U码，多个用空格分开"));
    m_buttonAdd->setObjectName(QStringLiteral("buttonAdd"));
    m_buttonRemove->setObjectName(QStringLiteral("buttonRemove"));
    m_labelMessage->setObjectName(QStringLiteral("labelMessage"));
    // Plain text, so U-codes, group names and library errors are shown as typed and never read as
    // rich text.
    m_labelMessage->setTextFormat(Qt::PlainText);
    m_labelMessage->setWordWrap(true);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("设备组："), this), 0, 0);
    grid->addWidget(new QLabel(tr("成员："), this), 0, 1);
    grid->addWidget(new QLabel(tr("设备列表中的设备："), this), 0, 2);
    grid->addWidget(m_listGroups, 1, 0);
    grid->addWidget(m_listMembers, 1, 1);
    grid->addWidget(m_listKnown, 1, 2);
    grid->addWidget(m_lineGroup, 2, 0);
    grid->addWidget(m_buttonRemove, 2, 1);
    grid->addWidget(m_lineCodes, 2, 2);
    grid->addWidget(m_buttonAdd, 3, 2);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_labelMessage);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // Picking a group copies its name into the name field, so Add goes to the group shown unless
    // another name is typed; with no current item, only the members are redrawn.
    connect(m_listGroups, &QListWidget::currentRowChanged, this, [this] {
        if (const QListWidgetItem *item = m_listGroups->currentItem())
            m_lineGroup->setText(item->text());
        showMembers();
    });
    connect(m_buttonAdd, &QPushButton::clicked, this, &CDlgLibraryGroups::addMembers);
    connect(m_buttonRemove, &QPushButton::clicked, this, &CDlgLibraryGroups::removeMembers);

    // Both reads are posted, not waited for: the two lists fill as their answers come, on two
    // different workers, in no fixed order.
    loadKnownDevices();
    reload();
}

DatabaseWorker *CDlgLibraryGroups::worker() const
{
    // The library window's thread: changes here come in order with its own.
    return DatabaseWorker::of(LibraryDatabase::of(m_folder));
}

void CDlgLibraryGroups::loadKnownDevices()
{
    // Shortcuts, entries without a U-code and repeats of a code already listed are skipped, so
    // each U-code is listed once: entries "ab1" and "AB1" give one item, AB1.
    DatabaseWorker::of(CatalogueStore::database())
        ->post(
            this, [] { return CUdiskMgr().loadCatalogue(); },
            [this](const QList<UdiskDevDef> &catalogue) {
                m_listKnown->clear();
                QStringList codes;
                for (const UdiskDevDef &device : catalogue) {
                    const QString code = device.udiskUid.toUpper();
                    if (device.isShortcut || code.isEmpty() || codes.contains(code))
                        continue;
                    codes << code;
                    // The name is shown only when it adds something: an empty name, or "ab1" for
                    // code AB1, shows just "AB1"; a name "Lathe" shows "Lathe (AB1)".
                    auto *item = new QListWidgetItem(
                        device.name.isEmpty() || device.name.compare(code, Qt::CaseInsensitive) == 0
                            ? code
                            : QStringLiteral("%1 (%2)").arg(device.name, code),
                        m_listKnown);
                    item->setData(kCodeRole, code);
                }
                emit knownDevicesShown();
            });
}

void CDlgLibraryGroups::reload()
{
    // Only when no group is already wanted, so the group set by written() wins over the current
    // selection.
    if (m_wanted.isEmpty() && m_listGroups->currentItem())
        m_wanted = m_listGroups->currentItem()->text();
    worker()->post(
        this,
        [folder = m_folder] {
            ProgramLibrary library(folder);
            Groups groups;
            QStringList names;
            LibraryError error = library.database().groups(&names);
            // The loop stops at the first error: a group whose members failed to read is still
            // listed, the later ones are not, and the window shows the error and draws what was
            // read.
            for (const QString &name : qAsConst(names)) {
                if (error.failed())
                    break;
                QStringList members;
                error = library.database().groupMembers(name, &members);
                groups.append({name, members});
            }
            return std::make_pair(error, groups);
        },
        [this](const std::pair<LibraryError, Groups> &answer) {
            if (answer.first.failed())
                showMessage(answer.first.text());
            showGroups(answer.second);
        });
}

void CDlgLibraryGroups::showGroups(const Groups &groups)
{
    m_groups = groups;
    // The wish is taken and cleared first, so it serves this one read only.
    const QString wanted = m_wanted;
    m_wanted.clear();
    {
        // Signals are blocked while rebuilding, so currentRowChanged neither redraws the members
        // nor rewrites the name field for each row; the name is matched ignoring case, and with no
        // match no row is current and the members list stays empty.
        const QSignalBlocker blocker(m_listGroups);
        m_listGroups->clear();
        for (int row = 0; row < groups.size(); ++row) {
            m_listGroups->addItem(groups.at(row).first);
            if (groups.at(row).first.compare(wanted, Qt::CaseInsensitive) == 0)
                m_listGroups->setCurrentRow(row);
        }
    }
    showMembers();
    emit groupsShown();
}

void CDlgLibraryGroups::showMembers()
{
    m_listMembers->clear();
    // A row of -1 (none current) or past m_groups leaves the members list empty.
    const int row = m_listGroups->currentRow();
    if (row >= 0 && row < m_groups.size())
        m_listMembers->addItems(m_groups.at(row).second);
}

void CDlgLibraryGroups::showMessage(const QString &text)
{
    m_labelMessage->setText(text);
    emit messageShown(text);
}

void CDlgLibraryGroups::setWriting(bool writing)
{
    // Both buttons are off while a write is on the worker, so at most one write is in flight; the
    // methods check m_writing too, since they can be called without the buttons.
    m_writing = writing;
    m_buttonAdd->setEnabled(!writing);
    m_buttonRemove->setEnabled(!writing);
}

void CDlgLibraryGroups::addMembers()
{
    if (m_writing)
        return;
    QString problem;
    const QString given = m_lineGroup->text().trimmed();
    // An unusable name comes back empty with the reason in problem; the error shown names both the
    // name given and the reason.
    const QString group = LibraryApproval::normalGroup(given, &problem);
    if (group.isEmpty()) {
        showMessage(LibraryError(LibraryError::GroupUnusable, {given, problem}).text());
        return;
    }
    QStringList codes;
    // Codes come from the catalogue's selection first, then from the typed words, split on runs of
    // whitespace, commas and semicolons, fullwidth forms included.
    for (const QListWidgetItem *item : m_listKnown->selectedItems())
        codes << item->data(kCodeRole).toString();
    static const QRegularExpression separators(QStringLiteral("[\\s,，;；]+"));
    for (const QString &word : m_lineCodes->text().split(separators, Qt::SkipEmptyParts)) {
        const QString code = word.toUpper();
        // Words are upper-cased first, so "ab1" is taken as AB1; one word that isn't a U-code
        // stops the whole add before anything is written.
        if (!isUcode(code)) {
            showMessage(tr("不是 U码：%1").arg(word));
            return;
        }
        if (!codes.contains(code))
            codes << code;
    }
    // Leaves each code once, in the order first seen.
    codes.removeDuplicates();
    if (codes.isEmpty()) {
        showMessage(tr("请选择设备列表中的设备或输入 U码"));
        return;
    }
    setWriting(true);
    worker()->post(
        this,
        [folder = m_folder, group, codes] {
            int added = 0;
            const LibraryError error =
                ProgramLibrary(folder).database().addToGroup(group, codes, &added);
            return error.failed() ? error.text()
                                  : tr("设备组 %1：%2 台设备加入").arg(group).arg(added);
        },
        [this, group](const QString &text) {
            // The inputs are cleared once the answer comes, whether the write failed or not.
            m_lineCodes->clear();
            m_listKnown->clearSelection();
            written(group, text);
        });
}

void CDlgLibraryGroups::removeMembers()
{
    // The members' texts are the stored codes, as showMembers lists them unchanged.
    const QListWidgetItem *current = m_listGroups->currentItem();
    QStringList codes;
    for (const QListWidgetItem *item : m_listMembers->selectedItems())
        codes << item->text();
    if (m_writing || !current)
        return;
    if (codes.isEmpty()) {
        showMessage(tr("请选择要移出的成员"));
        return;
    }
    // The group written is the one current in the list, not whatever the name field holds.
    const QString group = current->text();
    setWriting(true);
    worker()->post(
        this,
        [folder = m_folder, group, codes] {
            int removed = 0;
            const LibraryError error =
                ProgramLibrary(folder).database().removeFromGroup(group, codes, &removed);
            return error.failed() ? error.text()
                                  : tr("设备组 %1：%2 台设备移出").arg(group).arg(removed);
        },
        [this, group](const QString &text) { written(group, text); });
}

// Every write answer, failed or not, ends here, and groupsChanged follows each one.
void CDlgLibraryGroups::written(const QString &group, const QString &text)
{
    setWriting(false);
    showMessage(text);
    m_wanted = group;
    reload();
    emit groupsChanged();
}
