#pragma once

#include "library/LibraryRevision.h"

#include <QVector>
#include <QWidget>

#include <memory>

class RevisionDiffView;
class DatabaseWorker;
class QLabel;
class QPushButton;
class QTableView;
class QThread;
class QTreeWidget;

// "待审核": the revisions collected from machines that wait for review, each with its
// differences from the revision approved for its machine (the compare view's rows); the user
// approves one for that machine, or for other devices and groups too, or sets it aside.
//
// Every read and write runs on the library's DatabaseWorker, the comparison of lines on a
// thread of its own; the panel posts and redraws on the answer.
class LibraryReviewPanel : public QWidget
{
    Q_OBJECT
public:
    explicit LibraryReviewPanel(const QString &folder, QWidget *parent = nullptr);
    ~LibraryReviewPanel() override;

    // Reads the pending revisions afresh, keeping the one selected.
    void reload();
    int pendingCount() const { return m_pending.size(); }
    // Selects a pending revision (once listed); false when it is not listed.
    bool select(const QString &program, int number);

    void approveForMachine();
    // Asks which other devices and groups, then approves for the machine and those.
    void approveForOthers();
    void setAside();

signals:
    void pendingShown(int count);
    void diffShown();
    // A review was written (approvals may have changed); text is its outcome in words.
    void reviewed(const QString &text);
    // An outcome or an error was put in the message line.
    void messageShown(const QString &text);

protected:
    // Read afresh each time it is shown: a release or a collection elsewhere may have added.
    void showEvent(QShowEvent *event) override;
    // Seam: tests answer this instead of the chooser. The targets ticked (U-codes, or
    // LibraryApproval::groupTarget() of a group), besides the machine; false when cancelled.
    virtual bool askTargets(const LibraryRevision &revision, QStringList *targets);

private:
    struct DiffView;

    DatabaseWorker *worker() const;
    void showMessage(const QString &text);
    void showPending(const QVector<LibraryRevision> &pending);
    void selectionChanged();
    const LibraryRevision *selected() const;
    void loadDiff(const LibraryRevision &revision);
    void fillDiff(const DiffView &view);
    void approve(const QStringList &targets);
    void setButtons();

    QString m_folder;
    QTreeWidget *m_tree;
    QLabel *m_labelDiff;
    QTableView *m_tableDiff;
    QLabel *m_labelMessage;
    QPushButton *m_buttonApprove;
    QPushButton *m_buttonApproveOthers;
    QPushButton *m_buttonSetAside;
    RevisionDiffView *m_diff; // the pending revision against the approved one
    QVector<LibraryRevision> m_pending;
    QString m_wantedProgram; // selected again once the list comes
    int m_wantedNumber = 0;
    quint64 m_read = 0; // the latest diff asked for: older answers are dropped
    bool m_writing = false;
    int m_reading = 0; // readings of the list on their way
};
