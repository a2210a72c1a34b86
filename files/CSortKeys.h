#pragma once

#include <QString>

// The browser's sort keys of one device, kept under the device's own settings location:
// "isSortByName" (1 by name, 0 by date; default 0) and "sortDir" (1 ascending, 0 descending;
// default 1). A key missing when the keys are loaded is written back with its default.
class CSortKeys
{
public:
    enum class Key { ByName, Ascending };

    void load(const QString &regPath);
    bool byName() const { return m_byName; }
    bool ascending() const { return m_ascending; }
    // Stores the value; false (and nothing written) when it is already in force.
    bool choose(Key key, bool value);

private:
    QString m_regPath;
    bool m_byName = false;
    bool m_ascending = true;
};
