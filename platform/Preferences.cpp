#include "platform/Preferences.h"

#include "platform/RegistrySettings.h"

namespace {

const QString kLanguageKey = QStringLiteral("language");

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
