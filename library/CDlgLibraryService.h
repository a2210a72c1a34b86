#pragma once

#include "library/MachineRequestService.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

class FleetMonitor;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The request service while the client runs: answers the programs requested at the machines'
// controls and collects the copies changed there, for every catalogued device with approvals
// (those approved for later too: the approvals are read again each minute), with its log. The
// service works on threads of its own; this window only shows its lines. Closing the window
// hides it: the service goes on until stopped.
class CDlgLibraryService : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgLibraryService(const QString &libraryFolder, QWidget *parent = nullptr);
    ~CDlgLibraryService() override;

    bool isServing() const;
    // Where devices whose address the router hands out were last found; without it they are
    // told as having no address.
    void setFleet(FleetMonitor *fleet);

signals:
    // Every line added to the log, as shown.
    void logged(const QString &line);

private:
    // The devices with approvals and their addresses, read on the workers; error empty when read.
    void readDevices(
        const std::function<void(const QString &error,
                                 const QVector<MachineRequestService::Device> &devices)> &done);
    void startService();
    void stopService();
    void serviceEnded();
    void log(const QString &device, const QString &text);
    void showState();

    QString m_folder;
    QPointer<FleetMonitor> m_fleet;
    MachineRequestService *m_service;
    QLabel *m_state;
    QPlainTextEdit *m_log;
    QPushButton *m_start;
    QTimer *m_follow;        // reads the approvals again while serving
    bool m_starting = false; // devices being read before the service starts
    bool m_stopping = false;
};
