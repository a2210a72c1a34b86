#pragma once

#include <QFileDialog>
#include <QStringList>

// File and folder choosers of the client. Tests queue the next answer with setNextAnswer
// (an empty string answers "cancelled") instead of driving a native dialog.
class FileDialog
{
public:
    static QString getExistingDirectory(QWidget *parent, const QString &caption,
                                        const QString &dir);
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);

    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    static void setNextAnswer(const QString &path);

    // The name filter the last file chooser was given, as this platform reads it.
    static QString lastFilter();
    // Filters are written the Windows way, where "*.*" matches every file. Elsewhere "*.*"
    // leaves out names without a dot (an NC program "O1234"), so it becomes "*".
    static QString platformFilter(const QString &filter);
};
