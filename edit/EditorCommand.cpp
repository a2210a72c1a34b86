/*
 * Builds the argument list that starts the chosen editor: the command is split shell-style, each
 * "%f" in an argument after the program becomes the path, and otherwise the path is appended.
 */
#include "edit/EditorCommand.h"

#include <QProcess>

namespace EditorCommand {

QStringList commandLine(const QString &command, const QString &localPath)
{
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        return words;
    const QString placeholder = QStringLiteral("%f");
    bool placed = false;
    // The program itself is never the file.
    for (int i = 1; i < words.size(); ++i) {
        if (words.at(i).contains(placeholder)) {
            words[i].replace(placeholder, localPath);
            placed = true;
        }
    }
    // For example, "kate -n" gives kate, -n, path, while "ed --file=%f" gives ed, --file=path.
    if (!placed)
        words.append(localPath);
    return words;
}

} // namespace EditorCommand
