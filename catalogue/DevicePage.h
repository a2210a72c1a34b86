#pragma once

#include "catalogue/UdiskDevDef.h"

// What the tree panel and the main window ask of an open device page, without knowing the
// page's class.
class DevicePage
{
public:
    virtual ~DevicePage() = default;
    // False when the record belongs to another catalogue entry (compared by uid). Otherwise
    // true, and for a shortcut record the page moves to the shortcut's path.
    virtual bool openShortcut(const UdiskDevDef &record) = 0;
};
