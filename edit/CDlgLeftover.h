#pragma once

#include "edit/EditSession.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgLeftover;
}

// One copy that an edit left behind with changes never uploaded (the client ended during
// the edit): which device file it is, when it was changed and where it lies, and the choice
// of 上传, 打开 or 丢弃. Closed otherwise, it is offered again at the next start.
class CDlgLeftover : public QDialog
{
    Q_OBJECT
public:
    // exec()'s answer; Later when the dialog was closed without a choice.
    enum Choice { Later = QDialog::Rejected, Upload = 2, Open = 3, Discard = 4 };

    explicit CDlgLeftover(const EditSession::Leftover &leftover, QWidget *parent = nullptr);
    ~CDlgLeftover() override;

private:
    std::unique_ptr<Ui::CDlgLeftover> m_ui;
};
