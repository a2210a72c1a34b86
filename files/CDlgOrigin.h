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

signals:
    // The answer is shown.
    void shown();

private:
    void showAnswer(const DeviceCopyOrigin::Answer &answer);

    std::unique_ptr<Ui::CDlgOrigin> m_ui;
    DeviceCopyOrigin *m_origin;
    QString m_devicePath;
};
