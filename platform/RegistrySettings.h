#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// Stands in for the per-user registry. Callers name keys by their registry path
// ("HKEY_CURRENT_USER\Software\tarmeld\VelkorBrowser\devs\{...}"); on Windows the path is
// opened as it stands, elsewhere it becomes a group inside the application's one native
// settings file, so the same paths reach the same keys on every platform.
namespace RegistrySettings {

QString organizationName(); // "tarmeld"
QString applicationName();  // "VelkorBrowser"
QString organizationDomain();
QString applicationKeyPath(); // HKEY_CURRENT_USER\Software\tarmeld\VelkorBrowser
QString catalogueKeyPath();   // applicationKeyPath() + "\devs"

// Sets the application's organisation, domain and name, so that a default-constructed
// QSettings opens the application key.
void applyIdentity();

// Opens the key at a registry path at or below the application key.
std::unique_ptr<QSettings> open(const QString &registryPath);

// The application key itself (what a default-constructed QSettings opens after applyIdentity).
std::unique_ptr<QSettings> openApplicationKey();

} // namespace RegistrySettings
