#include "app/Branding.h"
#include "app/MainWindow.h"
#include "catalogue/UdiskDevDef.h"
#include "platform/CSingleApplication.h"
#include "platform/RegistrySettings.h"
#include "platform/Sockets.h"

#include <QSettings>
#include <QTranslator>

int main(int argc, char *argv[])
{
    CSingleApplication app(QStringLiteral("gbxty_nh"), argc, argv);
    if (app.isRunning()) {
        app.sendMessage(QStringLiteral("vrgpmyo_fxdwzoVni_jz_agyunjjcupm"), 5000);
        return 0;
    }

    static QTranslator translator;
    translator.load(QCoreApplication::applicationDirPath() + QStringLiteral("/cht.qm"));
    QCoreApplication::installTranslator(&translator);

    Sockets::initialize();
    RegistrySettings::applyIdentity();
    {
        QSettings settings;
        Branding::ensureHostIdentity(settings);
    }
    UdiskDevDef::registerMetaType();

    MainWindow window;
    app.setActivationWindow(&window, true);
    window.show();
    return app.exec();
}
