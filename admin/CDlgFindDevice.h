#pragma once

#include "catalogue/UdiskDevDef.h"
#include "link/AnsweringDevice.h"
#include "link/BroadCastFindDevRetDef.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgFindDevice;
}
class CBorcastFindIp;

// Finds a catalogued device on the LAN before a dialog talks to it: a fixed-IP device at its
// catalogued address (connection mode), any other by its U-code (broadcast). Shows a small
// cancellable "正在查找设备..." box meanwhile.
class CDlgFindDevice : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kSearchLimitMs = 4999;

    // The device's current address in *ip, or false when it was not found (after a "错误"
    // box saying why) or the user cancelled (no box).
    static bool locate(QWidget *parent, const UdiskDevDef &record, QString *ip);

    explicit CDlgFindDevice(QWidget *parent = nullptr);
    ~CDlgFindDevice() override;

    // Starts the search; exec() then ends Accepted with foundIp(), or Rejected with
    // errorText() (empty when cancelled).
    void start(const UdiskDevDef &record);
    QString foundIp() const { return m_foundIp; }
    QString errorText() const { return m_errorText; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void RecvSended(int elapsed);
    void RecvFindIpRet(const BroadCastFindDevRetDef &result);
    void on_pushButtonCancel_clicked();

private:
    void stopFinder();
    void fail(const QString &text);

    std::unique_ptr<Ui::CDlgFindDevice> m_ui;
    CBorcastFindIp *m_finder = nullptr;
    bool m_isStatic = false;
    QString m_devIp;
    AnsweringDevice::Expected m_expected;
    QString m_foundIp;
    QString m_errorText;
};
