#pragma once

#include "link/DirEntry.h"
#include "link/Result.h"

#include <QString>
#include <QVector>

#include <functional>

// Checks that a device keeps the files of an upload batch whole: lists every device folder
// that received files once and compares each file's size there with the size that was sent.
// A device that stores fewer bytes than it was sent and still answers "ok" is caught here.
class UploadVerifier
{
public:
    explicit UploadVerifier(const QString &ip);

    void add(const QString &devicePath, qint64 sentSize);
    bool isEmpty() const { return m_files.isEmpty(); }
    int count() const { return m_files.size(); }

    // One result per added file, in the order added: Ok, SizeMismatch (another size, or no
    // such file), or the failure of its folder's listing. Clears the list. Files that do not
    // match are looked up once more after settle() returned true: a device may still be
    // storing the last bytes it took when the listing is asked for. settle() returning false
    // (stopped) keeps the first answer.
    QVector<Result> check(const std::function<bool()> &settle = nullptr);

    // A file's entry in its folder's listing: the same name, else the one name that differs
    // only in case (a FAT device keeps the case of the name it had before). nullptr if none.
    static const DirEntry *findEntry(const DirEntryList &listing, const QString &name);

private:
    struct File
    {
        QString folder;
        QString name;
        qint64 size;
    };

    // Lists each folder of files once and compares.
    QVector<Result> compare(const QVector<File> &files) const;

    QString m_ip;
    QVector<File> m_files;
};
