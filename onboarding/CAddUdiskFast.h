#pragma once

#include "link/BroadCastFindDevRetDef.h"

#include <QDialog>

#include <memory>

class CBorcastFindIp;
class QLabel;
class QPushButton;
namespace Ui {
class CAddUdiskFast;
}

// Adds a device that is already on the network to the catalogue: by its U-code (tab 0,
// found by broadcast) or by its fixed address (tab 1). Both tabs share one search, so only
// one runs at a time; it is stopped before the dialog goes, however it is closed.
class CAddUdiskFast : public QDialog
{
    Q_OBJECT
public:
    enum Tab { TabUdiskUid = 0, TabIp = 1 };

    explicit CAddUdiskFast(QWidget *parent = nullptr);
    ~CAddUdiskFast() override;

    void done(int result) override;

signals:
    // A device was written to the catalogue (the value is not used).
    void RefreshDevList(int);

public slots:
    void on_doneButton_clicked();
    void on_uidEdit_textEdited(const QString &arg1);
    void on_uidEdit_textChanged(const QString &arg1);
    void on_addByUidButton_clicked();
    void on_addByIpButton_clicked();
    void on_ipEdit_textChanged(const QString &arg1);
    void on_tabWidget_currentChanged(int index);
    void FindProgress(int elapsed);
    void FindRet(const BroadCastFindDevRetDef &result);

private:
    void stopSearch();
    // Stops the search in bounded time; the next one gets an object of its own and does not
    // wait for the last to end.
    void retireFinder();
    void renewFinder();
    void resetTab(int tab);
    void startSearch(int tab, const QString &target, bool broadcastMode);
    void showSearching(int tab);
    bool &running(int tab) { return tab == TabUdiskUid ? m_uidRunning : m_ipRunning; }
    QLabel *statusLabel(int tab) const;
    QPushButton *addButton(int tab) const;

    std::unique_ptr<Ui::CAddUdiskFast> ui;
    CBorcastFindIp *m_find = nullptr;
    bool m_uidRunning = false;
    bool m_ipRunning = false;
    int m_dots = 0;
    int m_tab = TabUdiskUid;
    int m_checks = 0; // the catalogue look-ups asked for; only the last one's answer counts
};
