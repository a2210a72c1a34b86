#include "app/CDlgSettings.h"

#include "platform/Preferences.h"
#include "ui_CDlgSettings.h"

using Translations::Language;

CDlgSettings::CDlgSettings(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgSettings>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgSettings::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &CDlgSettings::reject);
    const Preferences preferences;
    showLanguage(preferences);
}

CDlgSettings::~CDlgSettings() = default;

void CDlgSettings::accept()
{
    Preferences preferences;
    storeLanguage(preferences);
    QDialog::accept();
}

void CDlgSettings::showLanguage(const Preferences &preferences)
{
    QComboBox *combo = m_ui->comboLanguage;
    combo->addItem(tr("跟随系统"), int(Language::FollowSystem));
    // Each language by its own name, so that a reader finds it whatever the interface speaks.
    combo->addItem(QStringLiteral("简体中文"), int(Language::SimplifiedChinese));
    combo->addItem(QStringLiteral("繁體中文"), int(Language::TraditionalChinese));
    combo->addItem(QStringLiteral("English"), int(Language::English));
    combo->setCurrentIndex(combo->findData(int(preferences.language())));
}

void CDlgSettings::storeLanguage(Preferences &preferences) const
{
    preferences.setLanguage(Language(m_ui->comboLanguage->currentData().toInt()));
}
