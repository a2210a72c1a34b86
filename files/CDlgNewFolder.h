#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgNewFolder;
}

// Asks for the name of a new device folder; "日期命名" proposes one made of the current
// local date and time.
class CDlgNewFolder : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgNewFolder(QWidget *parent = nullptr);
    ~CDlgNewFolder() override;

    // The text as accepted with "确定".
    QString folderName() const { return m_name; }

    // "yyyy-MM-dd-hh-mm-ss_ddd" of the given local time.
    static QString dateName(const QDateTime &when);

private slots:
    void on_nameEdit_textChanged(const QString &text);
    void on_pushButtonDate_clicked();
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    std::unique_ptr<Ui::CDlgNewFolder> m_ui;
    QString m_name;
};
