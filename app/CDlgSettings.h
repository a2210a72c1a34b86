#pragma once

#include <QDialog>
#include <memory>

class Preferences;

namespace Ui {
class CDlgSettings;
}

// "设置": the user's own choices, one tab page per subject. Each page shows its part of
// Preferences when the dialog opens and stores it when the user confirms; the client reads
// them at its next start.
class CDlgSettings : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSettings(QWidget *parent = nullptr);
    ~CDlgSettings() override;

    void accept() override;

private:
    void showLanguage(const Preferences &preferences);
    void storeLanguage(Preferences &preferences) const;

    std::unique_ptr<Ui::CDlgSettings> m_ui;
};
