#pragma once

#include <QString>

// Where the shortcut files of catalogued devices live: one folder per device, named after its
// catalogue key, under the application data folder. Not under the working folder: a desktop
// launch starts elsewhere than a terminal one, and the shortcuts must be the same for both.
namespace ShortcutFolders {

// The application data folder + "/devs/".
QString root();
// root() + the device's catalogue key.
QString deviceFolder(const QString &regGroup);

// Removes every device's "shortcuts" folder with its files; false when one stays behind.
bool clearAll();

// Moves a "devs" folder left in workingFolder by earlier versions into root(), once per
// settings store: later starts, from any folder, leave such folders alone. Device folders
// already in root() are kept; the old copy of such a folder stays where it was.
void adoptLegacyFolder(const QString &workingFolder);

} // namespace ShortcutFolders
