// "待审核": revisions collected from machines are listed with their differences from the
// revision approved for the machine; approving (for the machine, or for others too) and setting
// aside reach the library and take them off the list; the library window holds the panel.
#include "support/TestSettings.h"

#include "library/CDlgLibrary.h"
#include "library/LibraryReviewPanel.h"
#include "library/ProgramLibrary.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The device chooser is answered by the test.
class Panel : public LibraryReviewPanel
{
public:
    using LibraryReviewPanel::LibraryReviewPanel;
    QStringList others;

protected:
    bool askTargets(const LibraryRevision &, QStringList *targets) override
    {
        *targets = others;
        return true;
    }
};

template<typename T> T *child(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

QStringList rows(QTreeWidget *tree)
{
    QStringList texts;
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = tree->topLevelItem(row);
        texts << QStringList{item->text(0), item->text(1), item->text(2), item->text(4)}.join(
            QLatin1Char(' '));
    }
    return texts;
}

} // namespace

class TestLibraryReview : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pendingShownWithDifferences();
    void approveForMachineAndOthers();
    void setAside();
    void libraryWindowHoldsThePanel();

private:
    QString writeFile(const QByteArray &bytes);
    // O1234 r1 approved for K7P; r2 collected from K7P, r3 from C6F, both pending.
    void fillLibrary();
    // Waits for the list and the selected one's differences.
    bool shown(Panel &panel, QSignalSpy &pending, QSignalSpy &diff);

    TestSettings m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestLibraryReview::init()
{
    m_settings.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("library"));
}

QString TestLibraryReview::writeFile(const QByteArray &bytes)
{
    static int serial = 0;
    const QString path = m_dir->filePath(QStringLiteral("in%1").arg(++serial));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestLibraryReview::fillLibrary()
{
    ProgramLibrary library(m_folder);
    LibraryRevision revision;
    bool added = false;
    QVERIFY(!library
                 .addFile(writeFile("O1234\nG1 X10 F100\nM30\n"), QString(),
                          LibraryRevision::Source::File, &revision, &added, QStringLiteral("O1234"))
                 .failed());
    LibraryApproval approval;
    QVERIFY(!library
                 .approve(QStringLiteral("O1234"), 1, QStringLiteral("K7P"), QStringLiteral("/NC/"),
                          &approval, &added)
                 .failed());
    const struct
    {
        const char *device;
        QByteArray bytes;
    } collected[] = {{"K7P", "O1234\nG1 X10 F80\nM30\n"}, {"C6F", "O1234\nG1 X11 F100\nM30\n"}};
    for (const auto &copy : collected) {
        QVERIFY(!library
                     .addMachineCopy(writeFile(copy.bytes), QStringLiteral("O1234"),
                                     QLatin1String(copy.device), QStringLiteral("collected"),
                                     &revision, &added)
                     .failed());
        QVERIFY(added);
        QVERIFY(revision.isPending());
    }
}

bool TestLibraryReview::shown(Panel &panel, QSignalSpy &pending, QSignalSpy &diff)
{
    panel.show();
    return (pending.count() > 0 || pending.wait()) && (diff.count() > 0 || diff.wait());
}

// Each pending revision with its machine and the revision approved there; the one selected is
// compared with that revision, line by line; a machine with no approval has nothing to compare.
void TestLibraryReview::pendingShownWithDifferences()
{
    fillLibrary();
    Panel panel(m_folder);
    QSignalSpy pending(&panel, &LibraryReviewPanel::pendingShown);
    QSignalSpy diff(&panel, &LibraryReviewPanel::diffShown);
    QVERIFY(shown(panel, pending, diff));
    QCOMPARE(pending.constFirst().constFirst().toInt(), 2);
    auto *tree = child<QTreeWidget>(panel, "treePending");
    QCOMPARE(rows(tree),
             (QStringList{QStringLiteral("O1234 r2 K7P r1"), QStringLiteral("O1234 r3 C6F 无")}));
    auto *table = child<QTableView>(panel, "tableReviewDiff");
    QVERIFY2(child<QLabel>(panel, "labelReviewDiff")
                 ->text()
                 .contains(QStringLiteral("O1234 r1 → O1234 r2")),
             qPrintable(child<QLabel>(panel, "labelReviewDiff")->text()));
    const QAbstractItemModel *model = table->model();
    bool changed = false;
    for (int row = 0; row < model->rowCount(); ++row) {
        changed |= model->index(row, 1).data().toString() == QLatin1String("G1 X10 F100") &&
                   model->index(row, 3).data().toString() == QLatin1String("G1 X10 F80");
    }
    QVERIFY(changed);

    diff.clear();
    QVERIFY(panel.select(QStringLiteral("O1234"), 3));
    QVERIFY(diff.count() > 0 || diff.wait());
    QCOMPARE(child<QLabel>(panel, "labelReviewDiff")->text(),
             QStringLiteral("该机床没有批准的版本，无可比较"));
    QCOMPARE(model->rowCount(), 0);
}

// Approved for its machine alone, then one approved for its machine and another device and a
// group: the approvals are in the history, the revisions approved and off the list.
void TestLibraryReview::approveForMachineAndOthers()
{
    fillLibrary();
    ProgramLibrary library(m_folder);
    int members = 0;
    QVERIFY(!library.database()
                 .addToGroup(QStringLiteral("Cell"), {QStringLiteral("R3S")}, &members)
                 .failed());
    Panel panel(m_folder);
    QSignalSpy pending(&panel, &LibraryReviewPanel::pendingShown);
    QSignalSpy diff(&panel, &LibraryReviewPanel::diffShown);
    QSignalSpy reviewed(&panel, &LibraryReviewPanel::reviewed);
    QVERIFY(shown(panel, pending, diff));

    pending.clear();
    child<QPushButton>(panel, "buttonReviewApprove")->click();
    QVERIFY(reviewed.wait());
    QCOMPARE(reviewed.takeFirst().constFirst().toString(),
             QStringLiteral("O1234 r2 已批准用于 K7P"));
    QVERIFY(pending.count() > 0 || pending.wait());
    QCOMPARE(rows(child<QTreeWidget>(panel, "treePending")),
             QStringList{QStringLiteral("O1234 r3 C6F 无")});

    panel.others = QStringList{QStringLiteral("J9X"), QStringLiteral("@CELL")};
    pending.clear();
    child<QPushButton>(panel, "buttonReviewApproveOthers")->click();
    QVERIFY(reviewed.wait());
    QCOMPARE(reviewed.takeFirst().constFirst().toString(),
             QStringLiteral("O1234 r3 已批准用于 C6F、J9X、@CELL"));
    QVERIFY(pending.count() > 0 || pending.wait());
    QCOMPARE(child<QTreeWidget>(panel, "treePending")->topLevelItemCount(), 0);
    QCOMPARE(child<QLabel>(panel, "labelReviewDiff")->text(), QStringLiteral("没有待审核的版本"));
    QVERIFY(!child<QPushButton>(panel, "buttonReviewApprove")->isEnabled());

    QVector<LibraryApproval> inForce;
    QVERIFY(!library.approvalsInForce(QStringLiteral("O1234"), &inForce).failed());
    QStringList approved;
    for (const LibraryApproval &a : inForce)
        approved << QStringLiteral("%1 r%2 %3").arg(a.device).arg(a.revision).arg(a.folder);
    // Those without an approval of their own take the folder the machine's copy lives in.
    QCOMPARE(approved, (QStringList{QStringLiteral("K7P r2 /NC/"), QStringLiteral("C6F r3 /"),
                                    QStringLiteral("J9X r3 /"), QStringLiteral("@CELL r3 /")}));
    QVector<LibraryRevision> revisions;
    QVERIFY(!library.revisions(QStringLiteral("O1234"), &revisions).failed());
    QCOMPARE(revisions.at(1).review, QString::fromLatin1(LibraryRevision::kApproved));
    QCOMPARE(revisions.at(2).review, QString::fromLatin1(LibraryRevision::kApproved));
    QVERIFY(revisions.at(2).reviewedTimeMs > 0);
    QCOMPARE(revisions.at(2).reviewedBy, ProgramLibrary::thisUser());
}

// Set aside: it stays in the library, reviewed, approved nowhere. An approval that cannot be
// written leaves it pending.
void TestLibraryReview::setAside()
{
    fillLibrary();
    {
        ProgramLibrary library(m_folder);
        QVector<LibraryApproval> approvals;
        QVector<bool> changed;
        QCOMPARE(library
                     .approvePending(QStringLiteral("O1234"), 2, {QStringLiteral("@NOPE")},
                                     &approvals, &changed)
                     .text(),
                 QStringLiteral("没有设备组 NOPE"));
        LibraryRevision revision;
        QVERIFY(!library.revision(QStringLiteral("O1234"), 2, &revision).failed());
        QVERIFY(revision.isPending());
        QCOMPARE(revision.reviewedBy, QString());
    }
    Panel panel(m_folder);
    QSignalSpy pending(&panel, &LibraryReviewPanel::pendingShown);
    QSignalSpy diff(&panel, &LibraryReviewPanel::diffShown);
    QSignalSpy reviewed(&panel, &LibraryReviewPanel::reviewed);
    QVERIFY(shown(panel, pending, diff));
    child<QPushButton>(panel, "buttonReviewSetAside")->click();
    QVERIFY(reviewed.wait());
    QCOMPARE(reviewed.takeFirst().constFirst().toString(),
             QStringLiteral("O1234 r2 已搁置，仍在程序库中"));
    ProgramLibrary library(m_folder);
    LibraryRevision revision;
    QVERIFY(!library.revision(QStringLiteral("O1234"), 2, &revision).failed());
    QCOMPARE(revision.review, QString::fromLatin1(LibraryRevision::kSetAside));
    QCOMPARE(revision.sourceLabel(), QStringLiteral("从机床收回 K7P"));
    QVector<LibraryApproval> inForce;
    QVERIFY(!library.approvalsInForce(QStringLiteral("O1234"), &inForce).failed());
    QCOMPARE(inForce.size(), 1);
    QCOMPARE(inForce.constFirst().revision, 1);
    // Reviewed once: a second answer is refused in words.
    QVector<LibraryApproval> approvals;
    QVector<bool> changed;
    QCOMPARE(library.approvePending(QStringLiteral("O1234"), 2, {}, &approvals, &changed).text(),
             QStringLiteral("程序 O1234 的版本 r2 不在待审核中"));
}

// The library window shows the panel as a tab of its own, with the count waiting, read afresh
// when the tab is opened.
void TestLibraryReview::libraryWindowHoldsThePanel()
{
    fillLibrary();
    CDlgLibrary window(m_folder);
    auto *panel = child<LibraryReviewPanel>(window, "reviewPanel");
    QSignalSpy pending(panel, &LibraryReviewPanel::pendingShown);
    window.show();
    QVERIFY(pending.count() > 0 || pending.wait());
    auto *tabs = child<QTabWidget>(window, "tabsProgram");
    QCOMPARE(tabs->tabText(tabs->indexOf(panel)), QStringLiteral("待审核 (2)"));

    // Collected meanwhile (by a release, or the service): shown once the tab is opened.
    LibraryRevision revision;
    bool added = false;
    QVERIFY(!ProgramLibrary(m_folder)
                 .addMachineCopy(writeFile("O1234\nG1 X12 F100\nM30\n"), QStringLiteral("O1234"),
                                 QStringLiteral("R3S"), QString(), &revision, &added)
                 .failed());
    pending.clear();
    tabs->setCurrentWidget(panel);
    QVERIFY(pending.count() > 0 || pending.wait());
    QCOMPARE(tabs->tabText(tabs->indexOf(panel)), QStringLiteral("待审核 (3)"));
}

QTEST_MAIN(TestLibraryReview)
#include "tst_library_review.moc"
