#pragma once

#include <QKeySequence>
#include <QList>

// The keys of a device page and what each does. Those marked window-wide mean the same
// wherever the focus is in the window (F5, Ctrl+L, Ctrl+1/2, Alt+arrows); the others (Enter,
// Delete, F2, ...) belong to the widget in focus.
class PageKeys
{
public:
    enum class Command {
        Refresh,
        Rename,
        Open,
        Delete,
        Up,
        Back,
        Forward,
        TypePath,
        Paste,
        Icons,
        Details
    };

    static QList<QKeySequence> windowKeys();
    // The command of a key (the keypad's Enter and digits count as the others); false when the
    // page has no such key.
    static bool commandOf(int key, Qt::KeyboardModifiers modifiers, Command *command);
    static bool commandOf(const QKeySequence &key, Command *command);
};
