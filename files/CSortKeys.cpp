/*
 * Loads a device's two browser sort preferences from its settings location and writes each change
 * back at once. load() must come first: it stores the path that choose() reopens for every write,
 * and it fills both fields, writing a default for any key the location lacks.
 */
#include "files/CSortKeys.h"

#include "platform/RegistrySettings.h"

namespace {

const char kSortByNameKey[] = "isSortByName";
const char kSortDirKey[] = "sortDir";

// -1 marks a missing key, since a stored key only ever holds 0 or 1. On a fresh device, sortDir
// reads -1, gets 1 written back and returns true.
bool readOrDefault(QSettings &settings, const char *key, int fallback)
{
    int value = settings.value(QLatin1String(key), -1).toInt();
    if (value == -1) {
        value = fallback;
        settings.setValue(QLatin1String(key), value);
    }
    return value != 0;
}

} // namespace

void CSortKeys::load(const QString &regPath)
{
    m_regPath = regPath;
    auto settings = RegistrySettings::open(regPath);
    m_byName = readOrDefault(*settings, kSortByNameKey, 0);
    m_ascending = readOrDefault(*settings, kSortDirKey, 1);
}

// Picks the field by key. An unchanged value returns false before the settings are opened, and
// sync() flushes a real change before returning.
bool CSortKeys::choose(Key key, bool value)
{
    bool &field = key == Key::ByName ? m_byName : m_ascending;
    if (field == value)
        return false;
    field = value;
    auto settings = RegistrySettings::open(m_regPath);
    settings->setValue(QLatin1String(key == Key::ByName ? kSortByNameKey : kSortDirKey),
                       value ? 1 : 0);
    settings->sync();
    return true;
}
