#include "app/Branding.h"
#include "app/MainWindow.h"
#include "catalogue/UdiskDevDef.h"
#include "journal/TransferJournal.h"
#include "platform/CSingleApplication.h"
#include "platform/RegistrySettings.h"
#include "platform/Sockets.h"

#include <QLibraryInfo>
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
    const bool traditional =
        translator.load(QCoreApplication::applicationDirPath() + QStringLiteral("/cht.qm"));
    QCoreApplication::installTranslator(&translator);
    // Qt's own buttons and file dialogs speak the interface's language too.
    static QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_") + (traditional ? "zh_TW" : "zh_CN"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);

    Sockets::initialize();
    RegistrySettings::applyIdentity();
    {
        QSettings settings;
        Branding::ensureHostIdentity(settings);
        TransferJournal().prune(
            settings.value(QStringLiteral("journal_keep_days"), TransferJournal::kDefaultKeepDays)
                .toInt());
    }
    UdiskDevDef::registerMetaType();

    MainWindow window;
    app.setActivationWindow(&window, true);
    window.show();
    return app.exec();
}
