/*
 * Builds DeviceConfig values from a comma-separated argument or from an INI file with one section
 * per device. Both paths pass each key and value through apply(), which parses and range-checks
 * them and hands keys it doesn't know to the link profile. Each finished config then goes through
 * validate(). The first bad key, value or missing field fills the error string and returns false.
 */
#include "DeviceConfig.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>

// A positive capacityMb wins. Otherwise an A6 type (one with a card) reports 1959 and any other
// type reports 3800.
qint64 DeviceConfig::capacity() const
{
    if (capacityMb > 0)
        return capacityMb;
    return hasCard() ? 1959 : 3800;
}

// Trims and parses the value, and writes out only if it lies within [min, max]. For example, " 42
// " with 0..9999 gives 42, while "abc" or 10000 leaves *out untouched and returns false.
static bool toInt(const QString &value, int min, int max, int *out)
{
    bool ok = false;
    const int v = value.trimmed().toInt(&ok);
    if (!ok || v < min || v > max)
        return false;
    *out = v;
    return true;
}

// A switch given bare ("populate") or as 1, true or yes.
static bool isOn(const QString &value)
{
    // An empty value counts as on, and a bare key from fromArgument arrives as an empty QString.
    // Any other text, such as "0" or "no", turns the switch off.
    const QString v = value.trimmed().toLower();
    return v.isEmpty() || v == QLatin1String("1") || v == QLatin1String("true") ||
           v == QLatin1String("yes");
}

bool DeviceConfig::apply(const QString &key, const QString &value, QString *error)
{
    // Keys match without regard to case or surrounding blanks. Identity and path values are
    // trimmed, but free-text values such as hardware or remark are kept exactly as given.
    const QString k = key.trimmed().toLower();
    bool ok = true;
    if (k == QLatin1String("code")) {
        code = value.trimmed();
    } else if (k == QLatin1String("type")) {
        type = value.trimmed();
    } else if (k == QLatin1String("mode")) {
        ok = toInt(value, 0, 9999, &mode);
    } else if (k == QLatin1String("addr") || k == QLatin1String("address")) {
        address = value.trimmed();
    } else if (k == QLatin1String("root")) {
        root = value.trimmed();
    } else if (k == QLatin1String("hardware")) {
        hardware = value;
    } else if (k == QLatin1String("software")) {
        software = value;
    } else if (k == QLatin1String("remark")) {
        remark = value;
    } else if (k == QLatin1String("wifi")) {
        wifi = value;
    } else if (k == QLatin1String("extra")) {
        extra = value;
    } else if (k == QLatin1String("signal")) {
        ok = toInt(value, -1000, 1000, &signal);
    } else if (k == QLatin1String("capacity")) {
        int mb = 0;
        // toInt writes an int, so the value goes through a local first. A rejected value still
        // sets capacityMb to 0 (the type's default size), although apply then returns false.
        ok = toInt(value, 1, 1 << 30, &mb);
        capacityMb = mb;
    } else if (k == QLatin1String("format_delay")) {
        ok = toInt(value, 0, 600000, &formatDelayMs);
    } else if (k == QLatin1String("populate")) {
        populate = isOn(value);
    } else if (k == QLatin1String("nocase")) {
        nocase = isOn(value);
    } else if (k == QLatin1String("notimes")) {
        noTimes = isOn(value);
    } else if (k == QLatin1String("write_rate")) {
        ok = toInt(value, 0, 1 << 30, &writeRateKBps);
    } else {
        // The link profile gets every other key. known says whether it recognised the key and ok
        // says whether the value was good, so an unrecognised key is reported as unknown rather
        // than as a bad value.
        bool known = false;
        ok = link.apply(k, value, &known);
        if (!known) {
            *error = QStringLiteral("unknown device key \"%1\"").arg(key);
            return false;
        }
    }
    // *error is written only on failure, so a successful call leaves it as it was.
    if (!ok)
        *error = QStringLiteral("bad value for %1: \"%2\"").arg(key, value);
    return ok;
}

bool DeviceConfig::validate(QString *error) const
{
    // A U-code holding one of these characters would be mistaken for a field delimiter in records
    // such as the search datagram "#code,host:0$".
    static const QString separators = QStringLiteral("#,:$ \n");
    if (code.isEmpty()) {
        *error = QStringLiteral("a device needs code=");
        return false;
    }
    for (const QChar c : code) {
        if (separators.contains(c)) {
            *error = QStringLiteral("U-code \"%1\" contains a separator").arg(code);
            return false;
        }
    }
    QHostAddress host;
    // Only a literal IPv4 address passes. An IPv6 address or a host name is rejected.
    if (!host.setAddress(address) || host.protocol() != QAbstractSocket::IPv4Protocol) {
        *error = QStringLiteral("device %1 needs addr= with an IPv4 address").arg(code);
        return false;
    }
    if (root.isEmpty()) {
        *error = QStringLiteral("device %1 needs root=").arg(code);
        return false;
    }
    // The default type "A1" passes. An empty type, or one holding ',' or '$', is refused.
    if (type.isEmpty() || type.contains(QLatin1Char(',')) || type.contains(QLatin1Char('$'))) {
        *error = QStringLiteral("device %1 has a bad type code").arg(code);
        return false;
    }
    return true;
}

bool DeviceConfig::fromArgument(const QString &argument, DeviceConfig *out, QString *error)
{
    DeviceConfig config;
    // Empty parts are skipped, and values can't contain commas. For example, "code=K7P,populate"
    // becomes apply("code", "K7P") and apply("populate", QString()), which turns populate on.
    const QStringList parts = argument.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // A bare key ("populate") is a switch.
        const int eq = part.indexOf(QLatin1Char('='));
        // For a bare key eq is -1, and left(-1) gives the whole part. "addr=" gives the key "addr"
        // with an empty value.
        if (!config.apply(part.left(eq), eq < 0 ? QString() : part.mid(eq + 1), error))
            return false;
    }
    if (!config.validate(error))
        return false;
    *out = config;
    return true;
}

bool DeviceConfig::fromIni(const QString &path, QList<DeviceConfig> *out, QString *error)
{
    // Checked first so that a missing or unreadable file is reported as such, not later as a file
    // that describes no device.
    if (!QFileInfo(path).isReadable()) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    if (ini.status() != QSettings::NoError) {
        *error = QStringLiteral("%1 is not a valid INI file").arg(path);
        return false;
    }
    const QStringList groups = ini.childGroups();
    for (const QString &group : groups) {
        DeviceConfig config;
        // The section name is only the default code; a code= key inside the section replaces it
        // through apply().
        config.code = group;
        ini.beginGroup(group);
        QStringList keys = ini.childKeys();
        // A link profile first, so that latency= and the like change one of its values
        // (QSettings lists keys in alphabetical order).
        if (keys.removeAll(QStringLiteral("link")) > 0)
            keys.prepend(QStringLiteral("link"));
        for (const QString &key : keys) {
            // QSettings splits unquoted values at commas into lists.
            const QString value = ini.value(key).toStringList().join(QLatin1Char(','));
            if (!config.apply(key, value, error)) {
                *error = QStringLiteral("[%1] %2").arg(group, *error);
                return false;
            }
        }
        ini.endGroup();
        if (!config.validate(error))
            return false;
        // Configs are appended section by section, so a failure in a later section returns false
        // with the earlier configs already in out.
        out->append(config);
    }
    // Checked after the loop, so a readable file with no sections still fails.
    if (groups.isEmpty()) {
        *error = QStringLiteral("%1 describes no device").arg(path);
        return false;
    }
    return true;
}
