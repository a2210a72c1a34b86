#include "platform/FileDialog.h"

#include <QQueue>

namespace {

QQueue<QString> &answers()
{
    static QQueue<QString> queue;
    return queue;
}

} // namespace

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
    if (!answers().isEmpty())
        return answers().dequeue();
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString FileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    if (!answers().isEmpty())
        return answers().dequeue();
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

void FileDialog::setNextAnswer(const QString &path)
{
    answers().enqueue(path);
}
