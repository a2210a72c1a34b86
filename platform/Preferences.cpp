#include "platform/Preferences.h"

#include "platform/RegistrySettings.h"

namespace {

const QString kLanguageKey = QStringLiteral("language");
const QString kEditorKey = QStringLiteral("EditorCommand");

} // namespace

Preferences::Preferences() : m_settings(RegistrySettings::openApplicationKey()) {}

Preferences::~Preferences() = default;

Translations::Language Preferences::language() const
{
    return Translations::fromCode(m_settings->value(kLanguageKey).toString());
}

void Preferences::setLanguage(Translations::Language language)
{
    // Following the system is the absence of a choice: nothing stays behind to outlive it.
    if (language == Translations::Language::FollowSystem)
        m_settings->remove(kLanguageKey);
    else
        m_settings->setValue(kLanguageKey, Translations::code(language));
    m_settings->sync();
}

QString Preferences::editorCommand() const
{
    return m_settings->value(kEditorKey).toString().trimmed();
}

void Preferences::setEditorCommand(const QString &command)
{
    // The desktop's choice is the absence of one, as with the language.
    if (command.trimmed().isEmpty())
        m_settings->remove(kEditorKey);
    else
        m_settings->setValue(kEditorKey, command.trimmed());
    m_settings->sync();
}
