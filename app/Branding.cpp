/*
 * Builds the window title and about text from a fixed version title and the optional oem.ini,
 * which is found, opened and read as UTF-8 again on every call.
 */
#include "app/Branding.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kVersionTitle = QStringLiteral("Velkor Nav v0.9r");

QString oemValue(const QString &key)
{
    const QString path = Branding::oemFile();
    // With no oem.ini found the value is empty, so windowTitle falls back to the bare version
    // title and the about box keeps its own description.
    if (path.isEmpty())
        return QString();
    QSettings oem(path, QSettings::IniFormat);
    oem.setIniCodec("UTF-8");
    return oem.value(key).toString();
}

} // namespace

namespace Branding {

QString oemFile()
{
    return QStandardPaths::locate(QStandardPaths::AppConfigLocation, QStringLiteral("oem.ini"));
}

QString instanceId()
{
    return QStringLiteral("gbxty_nh");
}

QString versionTitle()
{
    return kVersionTitle;
}

QString windowTitle()
{
    const QString title = oemValue(QStringLiteral("/main/title"));
    if (title.isEmpty())
        return kVersionTitle;
    return kVersionTitle + QLatin1Char('[') + title + QLatin1Char(']');
}

QString aboutText()
{
    return oemValue(QStringLiteral("/main/about"));
}

} // namespace Branding
