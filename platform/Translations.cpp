#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

namespace {

// Live as long as the process: the application looks texts up in them until it ends.
struct Catalogues
{
    QTranslator application; // this program's texts
    QTranslator qt;          // Qt's own: buttons, file dialogs
};

Catalogues &catalogues()
{
    static Catalogues installed;
    return installed;
}

bool loadApplicationCatalogue(Language language)
{
    const QString name = QStringLiteral("velkor_") + code(language);
    for (const QString &folder : catalogueFolders()) {
        if (catalogues().application.load(name, folder))
            return true;
    }
    return false;
}

// Installs what loaded; the application's catalogue is either loaded already (the old
// switch's file) or looked up for the language.
Language installLoaded(Language language, bool applicationLoaded)
{
    QCoreApplication::removeTranslator(&catalogues().application);
    QCoreApplication::removeTranslator(&catalogues().qt);
    // Simplified Chinese has a catalogue too, for the few texts whose source is English.
    if (!applicationLoaded)
        applicationLoaded = loadApplicationCatalogue(language);
    if (applicationLoaded)
        QCoreApplication::installTranslator(&catalogues().application);
    if (catalogues().qt.load(QStringLiteral("qtbase_") + code(language),
                             QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&catalogues().qt);
    return language;
}

} // namespace

Language forLocale(const QLocale &locale)
{
    // The system locale is C when LC_ALL, LC_MESSAGES or LANG says "C" or "POSIX": Qt then
    // ignores LANGUAGE, as gettext does, and so does this.
    if (locale.language() == QLocale::C)
        return Language::English;
    return forUiLanguages(locale.uiLanguages(), locale);
}

Language forUiLanguages(const QStringList &uiLanguages, const QLocale &locale)
{
    for (const QString &name : uiLanguages) {
        const QLocale entry(name);
        if (entry.language() == QLocale::English || entry.language() == QLocale::C)
            return Language::English;
        if (entry.language() != QLocale::Chinese)
            continue;
        // Qt reads "zh_Hant" in LANGUAGE as a bare "zh", which would mean mainland China.
        const bool bare = !name.contains(QLatin1Char('-')) && !name.contains(QLatin1Char('_'));
        const QLocale::Script script =
            bare && locale.language() == QLocale::Chinese ? locale.script() : entry.script();
        return script == QLocale::TraditionalChineseScript ? Language::TraditionalChinese
                                                           : Language::SimplifiedChinese;
    }
    return Language::English;
}

QString code(Language language)
{
    switch (language) {
    case Language::SimplifiedChinese:
        return QStringLiteral("zh_CN");
    case Language::TraditionalChinese:
        return QStringLiteral("zh_TW");
    case Language::English:
        return QStringLiteral("en");
    case Language::FollowSystem:
        break;
    }
    return QString();
}

Language fromCode(const QString &text)
{
    for (Language language :
         {Language::SimplifiedChinese, Language::TraditionalChinese, Language::English}) {
        if (text == code(language))
            return language;
    }
    return Language::FollowSystem;
}

QStringList catalogueFolders()
{
    // Relative to the executable, so that a build tree and an installation moved to another
    // prefix find their own: programs in bin/, or in lib/velkor-nav/.
    const QString programs = QCoreApplication::applicationDirPath();
    QStringList folders;
    for (const char *up : {"/../", "/../../"})
        folders.append(QDir::cleanPath(programs + QLatin1String(up) +
                                       QStringLiteral("share/velkor-nav/translations")));
#ifdef VELKOR_TRANSLATIONS_DIR
    if (!folders.contains(QStringLiteral(VELKOR_TRANSLATIONS_DIR)))
        folders.append(QStringLiteral(VELKOR_TRANSLATIONS_DIR));
#endif
    return folders;
}

Language install(Language language)
{
    if (language == Language::FollowSystem)
        language = forLocale(QLocale::system());
    return installLoaded(language, false);
}

Language installForClient(Language chosen)
{
    const QString legacy = QCoreApplication::applicationDirPath() + QStringLiteral("/cht.qm");
    if (QFileInfo(legacy).isFile() && catalogues().application.load(legacy))
        return installLoaded(Language::TraditionalChinese, true);
    return install(chosen);
}

} // namespace Translations
