#pragma once

#include "library/LibraryApproval.h"
#include "library/LibraryRevision.h"

#include <QDialog>
#include <QVector>

#include <memory>

namespace Ui {
class CDlgLibrary;
}
class RevisionDiffView;
class DatabaseWorker;
class QThread;

// "程序库": the programs of the library with their revisions, a revision's text, the
// differences of two revisions (the compare view's rows), and approving a revision for
// catalogued devices or withdrawing an approval, with the program's approval history; 发布…
// sends the approved revisions to the ticked devices (CDlgLibraryRelease).
//
// Every read and write of the library runs on the library's DatabaseWorker; the window posts
// and redraws on the answer. Outcomes and errors are shown in a line under the lists, in the
// library's own words (LibraryError).
class CDlgLibrary : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgLibrary(const QString &folder, QWidget *parent = nullptr);
    ~CDlgLibrary() override;

    // Reads the programs afresh, keeping the one selected.
    void reload();
    // Selects the program (once listed) and shows its revisions and approvals.
    void showProgram(const QString &name);
    QString currentProgram() const;
    // Whether a write (adding, approving, withdrawing) is still to finish.
    bool isWriting() const { return m_writing; }

    // Asks for files and a comment, then adds the files as revisions.
    void addFiles();
    void addFiles(const QStringList &files, const QString &comment);
    void approveSelected();
    void withdrawSelected();
    // Sends the approved revisions to the ticked devices, after showing the plan.
    void releaseToTicked();
    // Opens the groups' window (one at a time); the device list follows its changes.
    void editGroups();

signals:
    void programsShown();
    // The selected program's revisions and approvals are shown.
    void programShown();
    void textShown();
    void diffShown();
    void devicesShown();
    // An outcome or an error was put in the message line.
    void messageShown(const QString &text);

protected:
    // Seams: tests answer these instead of dialogs.
    virtual QStringList askFiles();
    // The revisions' comment (may be empty); false when the user cancels.
    virtual bool askComment(QString *comment);

private:
    // A question with the action's own word on its button (MessageBox: tests answer it).
    bool confirm(const QString &title, const QString &question, const QString &action);
    struct ProgramView;
    struct TextView;

    DatabaseWorker *worker() const;
    void showMessage(const QString &text);
    void setWriting(bool writing);
    void loadDevices();
    void addGroups(const QStringList &ticked);
    void showPrograms(const QStringList &names);
    void loadProgram();
    void fillProgram(const ProgramView &view);
    void revisionSelectionChanged();
    QVector<int> selectedRevisions() const;
    void loadText(int number);
    void loadDiff(int older, int newer);
    void approvalsWritten(const QStringList &lines);

    std::unique_ptr<Ui::CDlgLibrary> m_ui;
    QString m_folder;
    RevisionDiffView *m_diff;  // the two revisions selected
    QString m_wanted;          // the program to select once the list comes
    QString m_loadingProgram;  // the program whose revisions were asked for last
    QString m_shownProgram;    // the program whose revisions are shown
    quint64 m_programRead = 0; // the latest read of a program: older answers are dropped
    quint64 m_viewRead = 0;    // the same for a text or a diff
    bool m_writing = false;
};
