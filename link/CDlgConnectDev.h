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
//
// When another device answers at the address (not one whose record names another address),
// the strip offers what the user may choose: to search for the catalogued U-code (fixed
// addresses only) and, once it answers elsewhere, to point the entry there
// (readdressChosen); to add the other device as an entry of its own (addOtherChosen); to
// list the other device's files read-only (browseOtherChosen). The strip changes nothing
// itself: its owner confirms and acts.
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
    // The catalogue entry now names this fixed address: checks go there from now on.
    void setAddress(const QString &ip);

signals:
    void SendRet(int result, const QString &ip);
    // Another device answers where the catalogued one was expected (the check failed with
    // its words): answered is its record, for an offer to update the catalogue.
    void WrongDevice(const BroadCastFindDevRetDef &answered);
    // The catalogued device answers at found.ip, and the user chose to point its entry there.
    void readdressChosen(const BroadCastFindDevRetDef &found);
    void addOtherChosen(const BroadCastFindDevRetDef &other);
    void browseOtherChosen(const BroadCastFindDevRetDef &other);

public slots:
    void on_retryButton_clicked();
    void UdpDone(const BroadCastFindDevRetDef &result);
    void UdpSended(int elapsed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void stopSearch();
    // Stops both searches in bounded time; renewFinders() gives the next ones objects of their
    // own, so that they never wait for the last to end.
    void retireFinders();
    void renewFinders();
    void fail(const QString &text);
    void offerChoices(const BroadCastFindDevRetDef &other);
    void hideOffers();
    void searchCatalogued();
    void codeSearchReport(int elapsed);
    void codeSearchDone(const BroadCastFindDevRetDef &result);

    std::unique_ptr<Ui::CDlgConnectDev> ui;
    QString m_udiskUid;
    QString m_ip;
    QString m_typeCode;
    CBorcastFindIp *m_find = nullptr;
    // Searches the catalogued U-code after a mismatch at its fixed address.
    CBorcastFindIp *m_codeFind = nullptr;
    int m_codeProgress = 0;
    BroadCastFindDevRetDef m_other; // who answered instead
    BroadCastFindDevRetDef m_found; // the catalogued device, where it answers now
    int m_progress = 0;
    bool m_isStatic = false;
    bool m_configured = false;
    int m_timeLimit = 0;
    bool m_retried = false;
    bool m_searching = false;
};
