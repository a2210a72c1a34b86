#pragma once

#include <QDialog>
#include <memory>

class PlantSettingsPage;
class Preferences;

namespace Ui {
class CDlgSettings;
}

// "设置": the user's own choices, one tab page per subject. Each page shows its part of
// Preferences when the dialog opens and stores it when the user confirms. The language and
// the database apply at the client's next start, the editor at the next file opened for
// editing. A plant database is kept only once it answered.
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
    void showEditor(const Preferences &preferences);
    void storeEditor(Preferences &preferences) const;
    void chooseEditor();
    void storeAll();

    std::unique_ptr<Ui::CDlgSettings> m_ui;
    PlantSettingsPage *m_plant;
};
