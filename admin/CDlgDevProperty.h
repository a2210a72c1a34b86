#pragma once

#include "admin/UdiskInfoDef.h"
#include "admin/UdiskVerDef.h"
#include "catalogue/UdiskDevDef.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgDevProperty;
}
class ExchangeQueue;

// Shows what a device reports about itself (INFO and VER). Fields whose query failed read
// "获取错误"; nothing is saved. The queries run on a worker of the dialog's own: the dialog
// answers the user meanwhile, and closing it drops the answers still outstanding.
class CDlgDevProperty : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgDevProperty(QWidget *parent = nullptr);
    // Returns at once, whatever the device does; no result reaches the form after it.
    ~CDlgDevProperty() override;

    // Starts both queries, INFO first, and returns at once; every field says "正在获取..."
    // until its query's answer is in. The caller then runs exec().
    void loadDevice(const QString &ip);
    // The catalogued device the dialog shows, and the address it answers at: named at the
    // top and in the title, and its U-code and address stay readable when it is silent.
    void setDevice(const UdiskDevDef &device, const QString &address);

signals:
    // Both answers are shown (once per loadDevice).
    void loaded();

private slots:
    void on_pushButtonOk_clicked();

private:
    // What a field reads when its query failed.
    static QString failedText();
    void showWaiting();
    void showInfo(int result, const UdiskInfoDef &info);
    void showVersion(int result, const UdiskVerDef &version);

    std::unique_ptr<Ui::CDlgDevProperty> m_ui;
    ExchangeQueue *m_queue = nullptr;
    QString m_knownUcode;
    QString m_knownAddress;
};
