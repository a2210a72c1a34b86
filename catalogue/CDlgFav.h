#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgFav;
}

// Asks for the path and the name of a new shortcut.
class CDlgFav : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgFav(QWidget *parent = nullptr);
    ~CDlgFav() override;

    // toWidgets: members -> line edits; otherwise line edits -> members.
    void transferData(bool toWidgets);

    QString m_path;
    QString m_name;

private slots:
    void on_pushButtonAdd_clicked();
    void on_pushButtonCancel_clicked();

private:
    std::unique_ptr<Ui::CDlgFav> m_ui;
};
