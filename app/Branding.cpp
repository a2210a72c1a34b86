#include "app/Branding.h"

#include <QSettings>
#include <QUuid>

namespace {

const QString kVersionTitle = QStringLiteral("Velkor Nav v0.9r");

QString oemValue(const QString &key)
{
    QSettings oem(QStringLiteral("oem.ini"), QSettings::IniFormat);
    oem.setIniCodec("UTF-8");
    return oem.value(key).toString();
}

} // namespace

namespace Branding {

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

QString ensureHostIdentity(QSettings &settings)
{
    const QString key = QStringLiteral("host_uuid");
    QString value = settings.value(key, QString()).toString();
    if (value.length() != 36) {
        value = QUuid::createUuid()
                    .toString()
                    .remove(QLatin1Char('{'))
                    .remove(QLatin1Char('}'))
                    .toUpper();
        settings.setValue(key, value);
    }
    return value;
}

} // namespace Branding
