#pragma once

#include "link/Result.h"

#include <QString>

// Writes one downloaded file below a folder the user chose, so that nothing outside it is
// ever touched: a folder on the way that is a symbolic link is refused, and a link in the
// file's own place is replaced as a directory entry, never written through (a link planted in
// the folder would otherwise have the download replace the file it points to). The bytes go
// to a temporary file beside the target, which takes the target's place only on commit(); a
// failed or cancelled download leaves the old copy as it was, and nothing partial behind.
//
// Failures come as Results worded by ResultCode: LocalSymlink, LocalDiskFull, LocalReadOnly,
// LocalPermission, LocalNameTooLong, LocalFailed. systemError() keeps the system's own words
// for the log.
class LocalFileWriter
{
public:
    LocalFileWriter() = default;
    ~LocalFileWriter();
    LocalFileWriter(const LocalFileWriter &) = delete;
    LocalFileWriter &operator=(const LocalFileWriter &) = delete;

    // root is taken as given (the user chose it); relative is the path below it, its folders
    // made where missing. A root that is empty stands for the folder of relative's file.
    Result open(const QString &root, const QString &relative);
    Result write(const char *data, qint64 length);
    Result commit();
    // Removes the temporary file; the target stays as it was.
    void cancel();

    // Makes the folders of relative (a path ending in "/" is a folder itself) below root,
    // following no link.
    static Result makeFolders(const QString &root, const QString &relative);

    QString systemError() const { return m_systemError; }

private:
    Result fail(int error, const char *what);

    int m_folder = -1; // the target's folder, opened without following links
    int m_file = -1;   // the temporary file
    QByteArray m_name;
    QByteArray m_temporaryName;
    QString m_systemError;
};
