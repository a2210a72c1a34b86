#include "platform/RegistrySettings.h"

#include <QCoreApplication>

namespace RegistrySettings {

QString organizationName()
{
    return QStringLiteral("tarmeld");
}
QString applicationName()
{
    return QStringLiteral("VelkorBrowser");
}
QString organizationDomain()
{
    return QStringLiteral("velkor-nav.example");
}

QString applicationKeyPath()
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\tarmeld\\VelkorBrowser");
}

QString catalogueKeyPath()
{
    return applicationKeyPath() + QStringLiteral("\\devs");
}

void applyIdentity()
{
    QCoreApplication::setOrganizationName(organizationName());
    QCoreApplication::setOrganizationDomain(organizationDomain());
    QCoreApplication::setApplicationName(applicationName());
}

std::unique_ptr<QSettings> openApplicationKey()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       organizationName(), applicationName());
}

std::unique_ptr<QSettings> open(const QString &registryPath)
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(registryPath, QSettings::NativeFormat);
#else
    auto settings = openApplicationKey();
    const QString root = applicationKeyPath();
    if (registryPath.compare(root, Qt::CaseInsensitive) == 0)
        return settings;
    if (registryPath.startsWith(root + QLatin1Char('\\'), Qt::CaseInsensitive)) {
        QString group = registryPath.mid(root.size() + 1);
        group.replace(QLatin1Char('\\'), QLatin1Char('/'));
        settings->beginGroup(group);
    }
    return settings;
#endif
}

} // namespace RegistrySettings
