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
};
