#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgAbout;
}

// The about box; oem.ini's /main/about replaces the description.
class CDlgAbout : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgAbout(QWidget *parent = nullptr);
    ~CDlgAbout() override;

    QString descriptionText() const;

private slots:
    void on_okButton_clicked();

private:
    std::unique_ptr<Ui::CDlgAbout> m_ui;
};
