#pragma once

#include <QString>

// Branding and identity read at start-up.
namespace Branding {

// The single-instance channel's id: a second start of the client finds the first by it.
QString instanceId();

// "Velkor Nav v0.9r"
QString versionTitle();
// The branding file "oem.ini" in the application's configuration folders, the user's
// (~/.config/tarmeld/VelkorBrowser/) before the system's (/etc/xdg/tarmeld/VelkorBrowser/);
// empty when there is none. Never the working folder: the folder a program starts in
// should not change what it shows.
QString oemFile();
// The version title, followed by "[" + /main/title + "]" when oem.ini sets a non-empty title.
QString windowTitle();
// /main/about of oem.ini, or an empty text.
QString aboutText();

} // namespace Branding
