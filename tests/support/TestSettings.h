#pragma once

#include "platform/RegistrySettings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

// Points every settings object of the test process at a fresh temporary folder, so that no
// test reads or writes the user's own catalogue. The home folder moves there too: the
// journal and what it knows of each device's copies live under it, and a run must not
// inherit them from the one before (nor hand them on to the programs it starts).
class TestSettings
{
public:
    TestSettings()
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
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
