#pragma once

#include <QString>
#include <QStringList>

// The command line that opens a local copy in the editor the user chose in 设置 (a program
// and its arguments, written as in a shell: quotes keep spaces together). "%f" in it stands
// for the file; without one the file goes last. An empty choice leaves the file to the
// desktop's application for its type.
namespace EditorCommand {

// The program first, then its arguments; empty when command names no program.
QStringList commandLine(const QString &command, const QString &localPath);

} // namespace EditorCommand
