#pragma once

#include "link/BroadCastFindDevRetDef.h"
#include "link/Result.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CdlgFormat;
}
class CBorcastFindIp;
class ExchangeQueue;

// Formats the card of a CF card head: finds the device first (its address may have changed
// since it was catalogued), then sends FORMAT and shows the outcome in the status label.
// The search and the command run off the GUI thread, so the dialog keeps answering; leaving
// it drops the outcome shown, while the worker still waits for the device's answer and
// journals what happened to the card (CardFormat).
class CdlgFormat : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kSearchLimitMs = 4999;

    explicit CdlgFormat(QWidget *parent = nullptr);
    ~CdlgFormat() override;

    // A fixed-IP device is looked for at its catalogued address, any other by its U-code.
    void setDevice(bool isStatic, const QString &ipOrUcode);
    // The device named at the top, in the title and in the confirmation (DeviceIdentity).
    void setDeviceIdentity(const QString &identity);
    // The U-code the journal records the format under (a fixed-IP device's is not in
    // setDevice's arguments).
    void setDeviceCode(const QString &code) { m_deviceCode = code; }

public slots:
    void UdpSended(int elapsed);
    void UdpDone(const BroadCastFindDevRetDef &result);
    // Esc: the search must end before the dialog goes.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_formatButton_clicked();
    void on_doneButton_clicked();

private:
    // Ends the search and drops a format outcome still to come.
    void stopFinder();
    void finishAttempt(const QString &status);
    static QString formatOutcome(const Result &code);

    std::unique_ptr<Ui::CdlgFormat> m_ui;
    CBorcastFindIp *m_finder = nullptr;
    ExchangeQueue *m_queue = nullptr;
    QString m_devIp;
    QString m_devUcode;
    QString m_deviceCode;
    bool m_isStatic = false;
    QString m_identity;
    // Set while a search of the current finder may still deliver a result worth acting on.
    bool m_searching = false;
};
