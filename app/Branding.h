#pragma once

#include <QString>

class QSettings;

// Branding and identity read at start-up.
namespace Branding {

// The single-instance channel's id: a second start of the client finds the first by it.
QString instanceId();

// "Velkor Nav v0.9r"
QString versionTitle();
// The version title, followed by "[" + /main/title + "]" when oem.ini (in the working
// directory) sets a non-empty title.
QString windowTitle();
// /main/about of oem.ini, or an empty text.
QString aboutText();
// Creates the host identity (36 characters, upper case, no braces) unless a value of that
// length is stored already; returns the value in force.
QString ensureHostIdentity(QSettings &settings);

} // namespace Branding
