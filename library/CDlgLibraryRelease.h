#pragma once

#include "library/ProgramRelease.h"

#include <QDialog>
#include <QVector>

#include <memory>

namespace Ui {
class CDlgLibraryRelease;
}
class QThread;
class QTimer;

// Sending the approved revisions to devices from the library's window: the plan of each
// device first (what will be sent, replaced, held and why), then, on 发送, a question naming
// each copy changed at the machine (kept unless the user says replace), then the release on
// a thread of its own, with progress and 停止 (after the file in hand, whose upload is cut so
// that the device never completes it). The window waits on nothing: the worker's progress and
// end are looked at by a timer.
class CDlgLibraryRelease : public QDialog
{
    Q_OBJECT
public:
    struct Target
    {
        QString code; // U-code
        QString name; // as the catalogue lists it
        QString ip;   // where the catalogue last saw it
    };

    CDlgLibraryRelease(const QString &libraryFolder, const QVector<Target> &targets,
                       QWidget *parent = nullptr);
    ~CDlgLibraryRelease() override;

    bool isBusy() const { return m_thread != nullptr; }

    // Asks about each modified copy, then sends what the plans say.
    void send();
    void stop();

signals:
    // The plans are shown.
    void planShown();
    // The release ended (done, stopped or refused) and its results are shown.
    void released();

private:
    struct Work;

    void start(bool releasing);
    void poll();
    void showPlans();
    void showOutcomes();

    std::unique_ptr<Ui::CDlgLibraryRelease> m_ui;
    QVector<Target> m_targets;
    std::shared_ptr<Work> m_work;
    QThread *m_thread = nullptr;
    QTimer *m_poll;
    bool m_releasing = false;
};
