#pragma once

#include "files/ItemDef.h"

#include <QHash>
#include <QObject>
#include <QVector>

class FileListModel;

// The 程序库 column of a page's details view: for each file of the folder listed, whether the
// library has a program of its name, the revision the device's copy is (as far as the library
// read it back before: nothing is read from the device here), whether a revision is approved
// for the device in this folder and the copy's state against it. Looked up on the library's
// DatabaseWorker after each listing; the column is there only while the library has programs.
class LibraryStateColumn : public QObject
{
    Q_OBJECT
public:
    explicit LibraryStateColumn(FileListModel *model, QObject *parent = nullptr);

    // After a listing of the device of deviceCode (its U-code), in the library of libraryFolder.
    void lookUp(const QString &libraryFolder, const QString &deviceCode,
                const QVector<ItemDef> &items);

    struct Lookup
    {
        bool hasPrograms = false;
        QHash<QString, QString> texts; // by file name as listed
        // How the column sorts, by file name: what wants attention first (changed at the
        // machine, outdated, approved but not read back), then current, not approved, and
        // files the library does not know.
        QHash<QString, int> ranks;
    };
    // The lookup itself, on the thread that calls it; blocks on the library's database.
    static Lookup look(const QString &libraryFolder, const QString &deviceCode,
                       const QVector<ItemDef> &items);

signals:
    // The column shows the lookup of the latest listing.
    void shown();

private:
    FileListModel *m_model;
    quint64 m_generation = 0;
};
