#pragma once

#include "setup/PlantSetup.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class PlantSettingsPage;
}

// The settings' "工厂数据库" page: which database this PC uses and whether it answers, the
// choice between this PC's files and a plant database, a test of a connection address, and
// copying this PC's data into that database. Everything that waits for a database runs on
// that database's worker (DatabaseWorker); the page shows it is busy meanwhile.
class PlantSettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit PlantSettingsPage(QWidget *parent = nullptr);
    ~PlantSettingsPage() override;

    // Whether the choice may be kept as it stands: this PC's files, the choice the dialog
    // found, or an address that answered a check here.
    bool readyToStore() const;
    // Checks the address chosen on a worker; answered() runs if it answers, else the page
    // says why.
    void checkThen(std::function<void()> answered);
    // Keeps the choice in the settings; false with why on the page.
    bool store();

private:
    void showStatus(const PlantSetup::Status &status);
    void copy();
    void enableInputs();
    QString chosenUri() const;
    bool chosenIsKept() const;
    // work() on the worker of database, done() here once it is back; the inputs wait
    // meanwhile.
    template<typename Work, typename Done> void post(const QString &database, Work work, Done done);

    std::unique_ptr<Ui::PlantSettingsPage> m_ui;
    int m_pending = 0; // jobs posted and not answered
    PlantSetup::Choice m_configured;
    QString m_answered; // the last address that answered a check on this page
};
