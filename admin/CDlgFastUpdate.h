#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgFastUpdate;
}
class CUpdateThread;

// Sends the firmware image that ships with the client to one device. prepare() reads the
// device's version and checks the image; "开始更新" runs the transfer on CUpdateThread.
class CDlgFastUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgFastUpdate(QWidget *parent = nullptr);
    // Stops a running transfer after its current chunk.
    ~CDlgFastUpdate() override;

    void prepare(const QString &ip, int typeNumber);

public slots:
    void RecvStatus(int status, int value);

private slots:
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    void refuse(const QString &status);

    std::unique_ptr<Ui::CDlgFastUpdate> m_ui;
    CUpdateThread *m_thread = nullptr;
};
