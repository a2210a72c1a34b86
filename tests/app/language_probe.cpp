// Stands in for the client in the language test: chooses and installs the catalogues as the
// client's start does, builds the main window (offscreen) and prints, one a line, what a
// reader meets first: the window title, the menu bar's menus, the last entry of the tools
// menu and the text of one of Qt's own buttons.
#include "app/MainWindow.h"
#include "catalogue/UdiskDevDef.h"
#include "platform/Preferences.h"
#include "platform/RegistrySettings.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Translations::installForClient(Preferences().language());
    RegistrySettings::applyIdentity();
    UdiskDevDef::registerMetaType();

    MainWindow window;
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    out << window.windowTitle() << '\n';
    const QList<QAction *> menus = window.menuBar()->actions();
    for (QAction *menu : menus)
        out << menu->text() << '\n';
    out << menus.first()->menu()->actions().last()->text() << '\n';
    QDialogButtonBox buttons(QDialogButtonBox::Save);
    out << buttons.button(QDialogButtonBox::Save)->text() << '\n';
    return 0;
}
