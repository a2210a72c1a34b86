#pragma once

#include <QString>
#include <QStringList>

class QLocale;

// The interface languages and the catalogues that make them. The texts in the code are
// Simplified Chinese (but for velkorctl's help, English, which velkor_zh_CN.qm translates);
// Traditional Chinese and English come from the application's catalogues, and Qt's own texts (buttons, file dialogs) from Qt's catalogue of the same language.
namespace Translations {

enum class Language { FollowSystem, SimplifiedChinese, TraditionalChinese, English };

// The language the locale asks for: its first UI language (LANGUAGE, then LC_ALL,
// LC_MESSAGES, LANG) that has a catalogue; English when none has, and for the C and POSIX
// locales.
Language forLocale(const QLocale &locale);
// The same from the UI languages themselves (as QLocale::uiLanguages() gives them) and the
// locale's own script, which a bare "zh" in the list follows.
Language forUiLanguages(const QStringList &uiLanguages, const QLocale &locale);

// "zh_CN", "zh_TW" or "en"; empty for FollowSystem. The key the user's choice is stored as.
QString code(Language language);
// FollowSystem for anything that is not a code.
Language fromCode(const QString &code);

// Folders searched for the application's catalogues (velkor_zh_CN.qm, velkor_zh_TW.qm,
// velkor_en.qm), in order: share/velkor-nav/translations under the executable's prefix (a
// build tree's bin/, or an installation's bin/ or lib/velkor-nav/), then the data folder the
// build was configured to install into.
QStringList catalogueFolders();

// Installs the application's catalogue and Qt's for the language (FollowSystem: for the
// system locale) and returns the language in force. A second call replaces the first's.
Language install(Language language);

// The client's start: a "cht.qm" beside the executable, the switch of old installations,
// is installed as the Traditional Chinese catalogue whatever the locale or the user's choice;
// without it, install(chosen).
Language installForClient(Language chosen);

} // namespace Translations
