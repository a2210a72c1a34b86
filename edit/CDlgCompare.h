#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>

namespace Ui {
class CDlgCompare;
}
class CompareRowsModel;
class QThread;

// The outcome of comparing a device copy with a local file: "相同", "不同" with the first
// differing byte for binary files, or the differing lines of text files side by side (device
// copy on the left) with a little context.
//
// Text files are compared on a thread of the dialog's own, with a progress bar; "取消" (or
// closing the dialog) stops the comparison. compared() follows once the rows are shown, or
// at once for files that are the same or binary.
class CDlgCompare : public QDialog
{
    Q_OBJECT
public:
    CDlgCompare(const QString &devicePath, const QString &localPath, const QByteArray &deviceCopy,
                const QByteArray &localCopy, QWidget *parent = nullptr);
    ~CDlgCompare() override;

    QString summary() const;
    int rowCount() const;
    bool isComparing() const;

    void reject() override;

signals:
    void compared();

private:
    struct Work;

    void showRows();
    void stopWork();
    void joinThread();

    std::unique_ptr<Ui::CDlgCompare> m_ui;
    CompareRowsModel *m_model;
    QString m_names;
    std::shared_ptr<Work> m_work;
    QThread *m_thread = nullptr;
    QTimer m_progressTimer;
};
