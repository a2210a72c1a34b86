/*
 * Maps each page key to a command through one static table that is read both ways: windowKeys()
 * hands out the window-wide entries as key sequences, and commandOf() looks up a pressed key. The
 * QKeySequence overload splits its first combined value into key and modifiers and passes them to
 * the int overload.
 */
#include "files/PageKeys.h"

#include <QVector>

namespace {

struct Binding
{
    int key;
    Qt::KeyboardModifiers modifiers;
    PageKeys::Command command;
    bool windowWide;
};

// Built once on the first call. The first entry that matches both key and modifiers wins, so
// Return and Enter both give Open, and Backspace and Alt+Up both give Up.
const QVector<Binding> &table()
{
    using C = PageKeys::Command;
    static const QVector<Binding> bindings{
        {Qt::Key_F5, Qt::NoModifier, C::Refresh, true},
        {Qt::Key_F2, Qt::NoModifier, C::Rename, false},
        {Qt::Key_Return, Qt::NoModifier, C::Open, false},
        {Qt::Key_Enter, Qt::NoModifier, C::Open, false},
        {Qt::Key_Delete, Qt::NoModifier, C::Delete, false},
        {Qt::Key_Backspace, Qt::NoModifier, C::Up, false},
        {Qt::Key_Up, Qt::AltModifier, C::Up, true},
        {Qt::Key_Left, Qt::AltModifier, C::Back, true},
        {Qt::Key_Right, Qt::AltModifier, C::Forward, true},
        {Qt::Key_L, Qt::ControlModifier, C::TypePath, true},
        {Qt::Key_V, Qt::ControlModifier, C::Paste, false},
        {Qt::Key_1, Qt::ControlModifier, C::Icons, true},
        {Qt::Key_2, Qt::ControlModifier, C::Details, true},
    };
    return bindings;
}

} // namespace

QList<QKeySequence> PageKeys::windowKeys()
{
    QList<QKeySequence> keys;
    for (const Binding &binding : table()) {
        if (binding.windowWide)
            keys.append(QKeySequence(int(binding.modifiers) | binding.key));
    }
    return keys;
}

bool PageKeys::commandOf(int key, Qt::KeyboardModifiers modifiers, Command *command)
{
    // Keypad presses carry KeypadModifier, and dropping it lets keypad Enter match the Key_Enter
    // entry and keypad Ctrl+1 match Icons. All other modifiers must match exactly, so Ctrl+Shift+L
    // finds nothing.
    modifiers &= ~Qt::KeypadModifier;
    for (const Binding &binding : table()) {
        if (binding.key == key && binding.modifiers == modifiers) {
            *command = binding.command;
            return true;
        }
    }
    return false;
}

bool PageKeys::commandOf(const QKeySequence &key, Command *command)
{
    if (key.isEmpty())
        return false;
    // Only the first key of a multi-key sequence is looked at.
    const int combined = key[0];
    return commandOf(combined & ~int(Qt::KeyboardModifierMask),
                     Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask)), command);
}
