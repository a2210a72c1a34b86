#pragma once

#include "platform/RegistrySettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

// Points every settings object of the test process at a fresh temporary folder, so that no
// test reads or writes the user's own catalogue.
class TestSettings
{
public:
    TestSettings()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        RegistrySettings::applyIdentity();
    }

    QString path() const { return m_dir.path(); }

    // Empties the store between test functions.
    void clear() { RegistrySettings::openApplicationKey()->clear(); }

private:
    QTemporaryDir m_dir;
};
