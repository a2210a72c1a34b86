#pragma once

#include <QString>

class MirrorPromises;

#include <sys/types.h>

// Whether the watched folder is still the one the mirror began with, before a cycle deletes
// anything on the devices because of what the folder lacks. A network share that is no
// longer mounted leaves the empty directory underneath, often with a file or two: that
// must not wipe every machine. The folder is known by a marker file the mirror writes there
// (hidden, so never mirrored) and by the file system it was on at the monitor's first cycle.
class SyncFolderGuard
{
public:
    static constexpr char kMarkerName[] = ".velkor-sync";

    enum class Verdict {
        Trusted,
        MarkerMissing,   // mirrored before, but the marker is gone
        OtherFileSystem, // not on the file system it was on at the first cycle
    };

    // folder ends in "/".
    explicit SyncFolderGuard(const QString &folder);

    // mirroredBefore: whether this PC mirrored the folder before (the journal's database
    // says so); a folder never mirrored gets its marker now.
    Verdict check(bool mirroredBefore);
    // What check() would say of a monitor's first cycle now, writing nothing: a preview's.
    Verdict peek(bool mirroredBefore) const;
    bool hasMarker() const;
    // Whether this PC mirrored the folder before: its marker is there, or the journal's
    // database says so.
    bool mirroredBefore(MirrorPromises &promises) const;

private:
    QString m_folder;
    bool m_deviceKnown = false;
    dev_t m_device = 0;
};
