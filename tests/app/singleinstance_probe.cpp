// Stands in for the client in the single-instance test: the first process shows a maximised,
// minimised window, prints "ready" and, once activated by a second process, prints its
// window state and exits. A second process hands over and exits 0.
#include "platform/CSingleApplication.h"

#include <QTextStream>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    CSingleApplication app(QStringLiteral("velkor-test-instance"), argc, argv);
    QTextStream out(stdout);
    if (app.isRunning()) {
        app.sendMessage(QStringLiteral("activate"), 5000);
        return 0;
    }
    QWidget window;
    window.show();
    window.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    app.setActivationWindow(&window, true);
    QObject::connect(&app, &CSingleApplication::messageReceived, &app, [&] {
        QTimer::singleShot(0, &app, [&] {
            const Qt::WindowStates state = window.windowState();
            out << "minimized=" << int(state.testFlag(Qt::WindowMinimized))
                << " maximized=" << int(state.testFlag(Qt::WindowMaximized)) << Qt::endl;
            app.quit();
        });
    });
    out << "ready" << Qt::endl;
    return app.exec();
}
