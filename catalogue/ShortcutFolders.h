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

// Earlier versions kept the shortcuts in "devs" under the working folder. When that folder
// holds shortcut files of this client (devs/{catalogue key}/shortcuts/*.sc), copies them into
// root(), once per settings store, keeping any file of the same name already there. The old
// folder is left as it is, and a "devs" folder that holds no shortcut files is not touched
// and does not count as the one adoption. Returns how many files were copied.
int adoptLegacyFolder(const QString &workingFolder);

} // namespace ShortcutFolders
