#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgFileInfo;
}

// Shows the name, folder and size of one device entry; titled with the entry's name.
class CDlgFileInfo : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgFileInfo(QWidget *parent = nullptr);
    ~CDlgFileInfo() override;

    void setEntry(const QString &name, const QString &folder, qint64 size, bool isFile);
    QString text() const;

    // The byte count with the list's unit thresholds but up to six significant digits, so
    // that 1536 bytes read "1.5KB".
    static QString sizeText(qint64 bytes);
    static QString infoText(const QString &name, const QString &folder, qint64 size, bool isFile);

private slots:
    void on_pushButtonOk_clicked();

private:
    std::unique_ptr<Ui::CDlgFileInfo> m_ui;
};
