#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgDevProperty;
}

// Shows what a device reports about itself (INFO and VER). Fields whose query failed read
// "获取错误"; nothing is saved.
class CDlgDevProperty : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgDevProperty(QWidget *parent = nullptr);
    ~CDlgDevProperty() override;

    // Runs both queries on this thread and fills the form; then the caller runs exec().
    void loadDevice(const QString &ip);

private slots:
    void on_pushButtonOk_clicked();

private:
    std::unique_ptr<Ui::CDlgDevProperty> m_ui;
};
