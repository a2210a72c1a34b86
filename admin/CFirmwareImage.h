#pragma once

#include <QString>

// A firmware image file for a device: which file a device type takes, where the client looks
// for it, and the check of its header before it is sent.
class CFirmwareImage
{
public:
    static constexpr int kHeaderBytes = 17940;
    static constexpr quint32 kMagic = 0x19870923;
    static constexpr qint32 kMaxHeaderValue = 100;

    // Results of check().
    enum Check { Ok = 0, CannotOpen = -1, TooShort = -2, BadHeader = -3 };

    // The image file name for a type number, or an empty text for 255 (unknown device).
    static QString fileName(int typeNumber);
    // The folders searched for images, each ending in "/", in order: "apps" in the user's
    // data folder (~/.local/share/tarmeld/VelkorBrowser/apps/), in the system's data folders
    // (/usr/local/share/..., /usr/share/...: images an administrator puts there for every
    // user), and last beside the executable, where earlier versions kept them. A test's
    // override replaces them all.
    static QStringList folders();
    // The first of folders(): where the user puts images, and where a missing one is said to
    // be expected.
    static QString userFolder();
    static void setFolderOverride(const QString &folder);
    // The type's image in the first folder that has it, else its place in userFolder(); an
    // empty text for 255.
    static QString pathFor(int typeNumber);
    // Empty when the type code a device reports takes the same image as the catalogued type
    // number; otherwise the warning that says which types disagree.
    static QString typeMismatch(const QString &reportedCode, int typeNumber);

    explicit CFirmwareImage(const QString &path);

    int check();
    QString path() const { return m_path; }
    // The image's version times 100, and as shown to the user ("1.23", "2"); valid after a
    // successful check().
    qint32 versionTimes100() const { return m_version; }
    QString versionText() const;

private:
    QString m_path;
    qint32 m_version = 0;
};
