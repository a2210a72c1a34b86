#pragma once

#include "link/BroadCastFindDevRetDef.h"

#include <QWidget>

#include <memory>

class CBorcastFindIp;
namespace Ui {
class CDlgConnectDev;
}

// The strip at the top of a device page that makes sure the device answers and learns its
// current address before the page lists anything. One line of status text over a progress
// bar, and a retry button once a check has failed.
//
// SendRet(0, address) is emitted once per successful check. A failed check shows its
// reason and the retry button; nothing is retried by itself.
class CDlgConnectDev : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgConnectDev(QWidget *parent = nullptr);
    ~CDlgConnectDev() override;

    // Only the first call counts. timeLimitMs is counted search time, not wall time.
    void setDevice(int timeLimitMs, const QString &udiskUid, const QString &ip, bool isStatic);
    // The type code the catalogue records ("A1"); a device of another type fails the check.
    void setExpectedType(const QString &typeCode);
    void startCheck();
    void showText(const QString &text);

signals:
    void SendRet(int result, const QString &ip);
    // Another device answers where the catalogued one was expected (the check failed with
    // its words): answered is its record, for an offer to update the catalogue.
    void WrongDevice(const BroadCastFindDevRetDef &answered);

public slots:
    void on_pushButton_clicked();
    void UdpDone(const BroadCastFindDevRetDef &result);
    void UdpSended(int elapsed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void stopSearch();
    void fail(const QString &text);

    std::unique_ptr<Ui::CDlgConnectDev> ui;
    QString m_udiskUid;
    QString m_ip;
    QString m_typeCode;
    CBorcastFindIp *m_find = nullptr;
    int m_progress = 0;
    bool m_isStatic = false;
    bool m_configured = false;
    int m_timeLimit = 0;
    bool m_retried = false;
    bool m_searching = false;
};
