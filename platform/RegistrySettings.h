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

// A settings file that could not be read: its path, why, and the copy kept of it.
struct FileProblem
{
    QString file;
    QString reason; // in the user's words
    QString copy;   // empty when not even a copy could be made
    bool isNull() const { return file.isEmpty(); }
};

// Checks a settings file as it stands: one that cannot be opened, does not parse, holds
// bytes no settings file has, or yields nothing at all though not empty, is copied aside
// ("FILE.broken-yyyyMMdd-HHmmss") before anything may write to it, and reported.
FileProblem checkFile(const QString &path);
// checkFile() of the application's own file, once per process, before the first
// openApplicationKey() or open() returns: nothing this process writes can replace the
// user's file unseen. The window and velkorctl say what it found.
const FileProblem &applicationFileProblem();
// "设置文件 FILE 无法读取：REASON。…" for the user.
QString problemText(const FileProblem &problem);

// Opens the key at a registry path at or below the application key.
std::unique_ptr<QSettings> open(const QString &registryPath);

// The application key itself (what a default-constructed QSettings opens after applyIdentity).
std::unique_ptr<QSettings> openApplicationKey();

} // namespace RegistrySettings
