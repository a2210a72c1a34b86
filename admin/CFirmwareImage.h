#pragma once

#include <QCoreApplication>
#include <QString>

class QIODevice;

// A firmware image file for a device: which file a device type takes, where the client looks
// for it, and the check of its header before it is sent.
class CFirmwareImage
{
    Q_DECLARE_TR_FUNCTIONS(CFirmwareImage)

public:
    static constexpr int kHeaderBytes = 17940;
    static constexpr quint32 kMagic = 0x19870923;
    static constexpr qint32 kMaxHeaderValue = 100;

    // The most a device takes: a larger image gets no data port.
    static constexpr qint64 kMaxImageBytes = 64 * 1024 * 1024;

    // Results of check(): one for each reason an image is refused, each with its own words
    // (refusalText).
    enum Check {
        Ok = 0,
        CannotOpen = -1, // exists, but may not be read
        TooShort = -2,   // cut short: not even its header is whole
        BadHeader = -3,
        Missing = -4,
        Folder = -5,
        NotRegular = -6, // a FIFO, socket or device node: never opened for reading
        Empty = -7,
        TooLarge = -8,
        ChecksumMismatch = -9, // its checksum file names other content: cut short or damaged
    };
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

    // Looks at the image before anything is sent: a special file is refused without being
    // opened in a way that can block, a regular one is read whole, hashed, and its header
    // checked; where a checksum file lies beside it ("<image>.sha256", as sha256sum writes
    // it), the content must match it. Reads the whole file: never on a GUI thread.
    int check();
    // The user's words for a result of check() other than Ok.
    static QString refusalText(int check);
    // After a successful check(): the image's size in bytes and SHA-256 (32 bytes).
    qint64 size() const { return m_size; }
    QByteArray sha256() const { return m_sha256; }
    // The image as check() read it: what is sent, so that a file changed since is not.
    QByteArray bytes() const { return m_bytes; }
    // Whether a checksum file beside the image confirmed it.
    bool checksumConfirmed() const { return m_checksumConfirmed; }
    // "大小：… 字节  SHA-256：…", shown before sending so the user can compare it with the
    // maker's; with a word on whether a checksum file confirmed it.
    QString summaryText() const;
    // A warning, or an empty text, about a size the device type may not take: an image that
    // is nothing but its header.
    QString sizeWarning() const;
    QString path() const { return m_path; }
    // The image's version times 100, and as shown to the user ("1.23", "2"); valid after a
    // successful check().
    qint32 versionTimes100() const { return m_version; }
    QString versionText() const;

private:
    int readWhole(QIODevice &file);

    QString m_path;
    qint32 m_version = 0;
    qint64 m_size = -1;
    QByteArray m_sha256;
    QByteArray m_bytes;
    bool m_checksumConfirmed = false;
};
