/*
 * Wraps the QFileDialog choosers, answering from a FIFO of queued strings before any dialog is
 * shown. Each string is used once. The open and save choosers first store their filter, adapted
 * for the platform, so lastFilter() reports it even when the answer came from the queue. The
 * folder chooser leaves the stored filter untouched.
 */
#include "platform/FileDialog.h"

#include <QQueue>
#include <QRegularExpression>

namespace {

QQueue<QString> &answers()
{
    static QQueue<QString> queue;
    return queue;
}

QString &lastFilterText()
{
    static QString filter;
    return filter;
}

} // namespace

QString FileDialog::platformFilter(const QString &filter)
{
#ifdef Q_OS_WIN
    return filter;
#else
    // A pattern "*.*" standing alone among the patterns in parentheses.
    static const QRegularExpression everyFile(QStringLiteral("(?<=[( ])\\*\\.\\*(?=[) ])"));
    // For example, "Programs (*.nc *.*)" becomes "Programs (*.nc *)". A "*.*" that is not preceded
    // by "(" or a space, and followed by ")" or a space, is left as it is.
    QString adapted = filter;
    return adapted.replace(everyFile, QStringLiteral("*"));
#endif
}

QString FileDialog::lastFilter()
{
    return lastFilterText();
}

QString FileDialog::getExistingDirectory(QWidget *parent, const QString &caption,
                                         const QString &dir)
{
    if (!answers().isEmpty())
        return answers().dequeue();
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

QString FileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    // The filter is stored before the queue is checked, so a test's queued answer still records
    // it.
    lastFilterText() = platformFilter(filter);
    if (!answers().isEmpty())
        return answers().dequeue();
    return QFileDialog::getOpenFileName(parent, caption, dir, lastFilterText());
}

QString FileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    lastFilterText() = platformFilter(filter);
    if (!answers().isEmpty())
        return answers().dequeue();
    return QFileDialog::getSaveFileName(parent, caption, dir, lastFilterText());
}

void FileDialog::setNextAnswer(const QString &path)
{
    answers().enqueue(path);
}
