#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QList>
#include <QStringList>

// Which device a word on a command line means: an IPv4 address as it stands, a catalogue
// name (exact, then a unique prefix ignoring case) or a U-code. A U-code of a fixed-IP
// device resolves to its catalogued address; any other U-code is looked for by the
// add-device dialog's broadcast search, since the router hands out its address.
class DeviceResolver
{
public:
    enum class Kind {
        Address,    // ip is the device's address
        Search,     // udiskUid is to be looked for on the network (match() only)
        Ambiguous,  // candidates: the devices the word could mean
        Unknown,    // candidates: every catalogued device
        NotFound,   // the search found nothing; errorText says why
        BadAddress, // written as an address, but not one a device can have; errorText says why
    };

    struct Result
    {
        Kind kind = Kind::Unknown;
        QString ip;
        QString udiskUid; // with Search; with Address too when the word named a U-code or device
        QString typeCode; // the catalogued type's code ("A1"), when the word named a device
        QStringList candidates; // display labels ("name[ip:U-code]", "name[U-code]") by name
        QString errorText;
    };

    // Decides from the catalogue alone; never touches the network.
    static Result match(const QList<UdiskDevDef> &catalogue, const QString &text);
    // match(), then the broadcast search when a U-code is left to look for. Runs a local
    // event loop for up to the dialog's search time: for programs without windows.
    static Result resolve(const QList<UdiskDevDef> &catalogue, const QString &text);
};
