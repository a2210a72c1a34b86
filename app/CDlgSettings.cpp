/*
 * Builds the settings tabs and fills each one from a single Preferences read when the dialog is
 * constructed; nothing is written back until the user confirms. Confirming first settles the plant
 * page. If the page is ready, everything is stored at once. Otherwise the page is brought forward
 * and its check is handed storeAll. storeAll stores the plant page before the language and the
 * editor, so a failed plant store leaves every preference unchanged and keeps the dialog open.
 */
#include "app/CDlgSettings.h"

#include "app/PlantSettingsPage.h"
#include "platform/FileDialog.h"
#include "platform/Preferences.h"
#include "ui_CDlgSettings.h"

using Translations::Language;

CDlgSettings::CDlgSettings(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgSettings>()),
      m_plant(new PlantSettingsPage(this))
{
    m_ui->setupUi(this);
    m_ui->tabPages->addTab(m_plant, tr("工厂数据库"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgSettings::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &CDlgSettings::reject);
    connect(m_ui->pushBrowseEditor, &QPushButton::clicked, this, &CDlgSettings::chooseEditor);
    // The command line and its browse button are enabled or disabled with the command radio
    // button.
    connect(m_ui->radioCommand, &QRadioButton::toggled, m_ui->lineEditCommand,
            &QWidget::setEnabled);
    connect(m_ui->radioCommand, &QRadioButton::toggled, m_ui->pushBrowseEditor,
            &QWidget::setEnabled);
    const Preferences preferences;
    showLanguage(preferences);
    showEditor(preferences);
}

CDlgSettings::~CDlgSettings() = default;

void CDlgSettings::accept()
{
    if (m_plant->readyToStore()) {
        storeAll();
        return;
    }
    // A plant database is kept once it answers; if it does not, its page says why and the
    // dialog stays open.
    m_ui->tabPages->setCurrentWidget(m_plant);
    // storeAll is handed to the page's check here rather than called directly.
    m_plant->checkThen([this] { storeAll(); });
}

void CDlgSettings::storeAll()
{
    if (!m_plant->store()) {
        m_ui->tabPages->setCurrentWidget(m_plant);
        return;
    }
    Preferences preferences;
    storeLanguage(preferences);
    storeEditor(preferences);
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
    // Picks the entry whose item data equals the stored language number; a number with no entry
    // gives -1, which leaves no entry selected.
    combo->setCurrentIndex(combo->findData(int(preferences.language())));
}

void CDlgSettings::storeLanguage(Preferences &preferences) const
{
    // Reads back the number stored as item data, so the order of the entries does not matter.
    preferences.setLanguage(Language(m_ui->comboLanguage->currentData().toInt()));
}

void CDlgSettings::showEditor(const Preferences &preferences)
{
    const QString command = preferences.editorCommand();
    m_ui->lineEditCommand->setText(command);
    m_ui->radioCommand->setChecked(!command.isEmpty());
    m_ui->radioDesktop->setChecked(command.isEmpty());
    // Set directly because toggled fires only on a change: with no command the command button
    // stays unchecked, and no signal would disable the line.
    m_ui->lineEditCommand->setEnabled(!command.isEmpty());
    m_ui->pushBrowseEditor->setEnabled(!command.isEmpty());
}

void CDlgSettings::storeEditor(Preferences &preferences) const
{
    // A command left empty is the desktop's choice.
    preferences.setEditorCommand(m_ui->radioCommand->isChecked() ? m_ui->lineEditCommand->text()
                                                                 : QString());
}

void CDlgSettings::chooseEditor()
{
    const QString program =
        FileDialog::getOpenFileName(this, tr("选择编辑器"), QString(), tr("任意文件 (*.*)"));
    // A cancelled file dialog leaves the current command as it is.
    if (program.isEmpty())
        return;
    // Quoted when it holds a space, so that the command splits as the user reads it.
    m_ui->lineEditCommand->setText(program.contains(QLatin1Char(' '))
                                       ? QLatin1Char('"') + program + QLatin1Char('"')
                                       : program);
}
