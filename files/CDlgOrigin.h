#pragma once

#include "files/DeviceCopyOrigin.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgOrigin;
}

// "来源…" of a device file: where its bytes came from, as the journal of this PC knows it.
// The dialog asks a DeviceCopyOrigin, which reads the copy back on a worker of its own, and
// shows the uploads of the same content (time, PC, action, local file) when the answer
// comes; closing it early drops the question.
class CDlgOrigin : public QDialog
{
    Q_OBJECT
public:
    CDlgOrigin(const QString &ip, const QString &devicePath, QWidget *parent = nullptr);
    ~CDlgOrigin() override;

    QString statusText() const;
    // The rows shown, one "time|PC|action|local file" text each.
    QStringList rows() const;
    // The program library's revisions of the same bytes ("O1234 r3, approved for K7P by …"),
    // one a line; empty when none.
    QString libraryText() const;

signals:
    // The answer is shown (with the library's, when the copy could be read).
    void shown();

private:
    void showAnswer(const DeviceCopyOrigin::Answer &answer);
    // Asks the library which revisions hold these bytes, on the library's worker.
    void findInLibrary(const DeviceCopyOrigin::Answer &answer);

    std::unique_ptr<Ui::CDlgOrigin> m_ui;
    DeviceCopyOrigin *m_origin;
    QString m_devicePath;
};
