#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVector>

// One action on a device as the transfer journal keeps it. A caller fills what it knows;
// the journal stamps the time (when left invalid) and this PC's host id.
struct JournalRecord
{
    // The stored names of these are part of the database: append, never reorder.
    enum class Action {
        Upload,
        Download,
        Delete,
        Rename,
        NewFolder,
        Format,
        FirmwareUpdate,
        SyncUpload,
        SyncDeletion,
        EditUpload, // a local copy of a device file, uploaded back on save
        Compare,    // a device copy read and compared with a local file
        EmptyFile,  // an empty file created on the device
        Mode,       // the U-disk mode set (the mode asked for is in the result text)
        Replug,     // the emulated disk re-plugged
    };
    static constexpr int kActionCount = 14;

    enum class Verified {
        NotChecked,        // nothing was compared (downloads, deletions, verification off)
        Matched,           // the device's size equals the local size
        Mismatched,        // the device holds another size than was sent
        ContentMatched,    // the device copy, read back, has the content that was sent
        ContentMismatched, // the device copy, read back, has other bytes than were sent
        Overwritten,       // another transfer wrote the same device file meanwhile
    };

    qint64 id = 0; // the record's row in the journal; 0 until it is stored
    // Empty for most records. An action noted as begun before its outcome is known gives both
    // records one uid: the outcome then takes the begun record's place, keeping its time.
    QString uid;
    QDateTime time; // UTC
    QString hostId;
    // The host name the PC's programs last gave with hostId; filled by the reads that name
    // PCs, empty when that PC never gave one.
    QString hostName;
    QString deviceCode; // U-code
    QString deviceAddress;
    Action action = Action::Upload;
    QString devicePath;
    QString localPath;
    qint64 size = -1; // bytes; -1 when it does not apply
    int resultCode = 0;
    QString resultText;
    qint64 durationMs = 0;
    Verified verified = Verified::NotChecked;
    // SHA-256 of the bytes that travelled (32 bytes); empty when none did, and in records
    // written before the journal kept it.
    QByteArray sha256;

    bool failed() const { return resultCode != 0; }
    // How the record names its PC: by host name where one is known.
    QString pcName() const { return hostName.isEmpty() ? hostId : hostName; }

    // The result code of a file left as it was on purpose (ResultCode::Skipped).
    static constexpr int kSkippedCode = -1060;
    // The result code of an action that began, its outcome to follow (ResultCode::Begun): in
    // the same record where both have one uid, else (older builds) in a record of its own.
    static constexpr int kBegunCode = -1050;

    // The words the database, the CSV export and velkorctl use ("upload", "sync-deletion").
    static QString actionName(Action action);
    static bool actionFromName(const QString &name, Action *action);
    // What the journal window shows ("上传", "同步删除").
    static QString actionTitle(Action action);
    static QString verifiedName(Verified verified);
    static Verified verifiedFromName(const QString &name);
    static QString verifiedTitle(Verified verified);

    static void registerMetaType();
};
using JournalRecordList = QVector<JournalRecord>;

Q_DECLARE_METATYPE(JournalRecord)
