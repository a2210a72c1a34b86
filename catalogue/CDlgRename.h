#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgRename;
}

// Asks for a new name; the caller sets the window title.
class CDlgRename : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgRename(QWidget *parent = nullptr);
    ~CDlgRename() override;

    // The name offered, selected for typing over: whole, or for a file without its
    // extension (a program's number changes far more often than its type).
    enum class Selection { Whole, BaseName };
    void setName(const QString &name, Selection selection = Selection::Whole);
    // What was tried last and failed, offered instead of the old name (selected whole).
    void setRetry(const QString &typed);
    // The text as accepted with "确定".
    QString name() const { return m_name; }

    // Test seam: the next exec() returns at once, accepted with this name (or rejected for
    // an empty one), without showing the dialog.
    static void setNextAnswer(const QString &name);
    // The text the last dialog answered that way offered (test seam).
    static QString lastOffered();
    int exec() override;

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    std::unique_ptr<Ui::CDlgRename> m_ui;
    QString m_name;
};
