// The interface's language: which catalogue a locale picks, the user's choice in the settings
// dialog, and what the main window and velkorctl say under each locale. U-code L8N and the
// address 127.0.81.1 are this test's own.
#include "app/Branding.h"
#include "app/CDlgSettings.h"
#include "platform/Preferences.h"
#include "platform/Translations.h"
#include "support/DevSim.h"
#include "support/ProgramRun.h"
#include "support/TestSettings.h"

#include <QComboBox>
#include <QLocale>
#include <QtTest>

using Translations::Language;
// Needed so that Language can serve as a QTest column type and be read with QFETCH.
Q_DECLARE_METATYPE(Translations::Language)

namespace {

const QString kDeviceCode = QStringLiteral("L8N");
const QString kDeviceIp = QStringLiteral("127.0.81.1");

// The environment of a child under a locale: LANG as given, nothing that would override it.
QStringList localeEnvironment(const QString &lang, const QString &language = QString())
{
    // LC_ALL and LC_MESSAGES are passed empty, so values inherited from the test runner do not
    // reach the child; LANGUAGE is empty unless given.
    return {QStringLiteral("LANG=") + lang, QStringLiteral("LC_ALL="),
            QStringLiteral("LC_MESSAGES="), QStringLiteral("LANGUAGE=") + language};
}

} // namespace

class tst_language : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void resolve_data();
    void resolve();
    void preferenceStored();
    void settingsDialog_data();
    void settingsDialog();
    void window_data();
    void window();
    void velkorctl_data();
    void velkorctl();

private:
    QString probePath() const { return m_install.path() + QStringLiteral("/bin/language_probe"); }
    // A translation file beside the probe executable; init() removes it, and only the window row
    // that asks for it copies it in.
    QString legacySwitch() const { return m_install.path() + QStringLiteral("/bin/cht.qm"); }

    TestSettings m_settings;
    // An installation of the probe: bin/ and share/velkor-nav/translations beside it.
    QTemporaryDir m_install;
    DevSim m_sim;
};

void tst_language::initTestCase()
{
    QVERIFY(QDir(m_install.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(m_install.path()).mkpath(QStringLiteral("share/velkor-nav")));
    // Copies the probe into bin/ and links the built catalogues into
    // share/velkor-nav/translations, so the probe finds them where the layout above puts them.
    QVERIFY(QFile::copy(QStringLiteral(VELKOR_LANGUAGE_PROBE), probePath()));
    QVERIFY(QFile::link(QStringLiteral(VELKOR_CATALOGUE_DIR),
                        m_install.path() + QStringLiteral("/share/velkor-nav/translations")));
    DevSim::Device device;
    device.code = kDeviceCode;
    device.mode = 1;
    device.address = kDeviceIp;
    m_sim.addDevice(device);
    // The simulator starts only inside the test network namespace; velkorctl, its only user, skips
    // otherwise.
    if (DevSim::insideTestNamespace())
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void tst_language::init()
{
    // Clears any stored choice and the translation file a previous row left behind.
    m_settings.clear();
    QFile::remove(legacySwitch());
}

void tst_language::resolve_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("locale"); // the locale's own name, whose script a bare "zh" takes
    QTest::addColumn<Language>("expected");

    // The list is read in order and the first language with a catalogue wins: in the German, then
    // Taiwan row "de" has none, so zh-TW gives Traditional.
    QTest::newRow("mainland") << QStringList{"zh-CN", "zh", "zh-Hans-CN"} << "zh_CN"
                              << Language::SimplifiedChinese;
    QTest::newRow("Singapore") << QStringList{"zh-SG", "zh-Hans-SG"} << "zh_SG"
                               << Language::SimplifiedChinese;
    QTest::newRow("Taiwan") << QStringList{"zh-TW", "zh-Hant-TW"} << "zh_TW"
                            << Language::TraditionalChinese;
    QTest::newRow("Hong Kong") << QStringList{"zh-HK", "zh-Hant-HK"} << "zh_HK"
                               << Language::TraditionalChinese;
    QTest::newRow("Macao") << QStringList{"zh-MO", "zh-Hant-MO"} << "zh_MO"
                           << Language::TraditionalChinese;
    // LANGUAGE=zh_Hant: Qt lists a bare "zh", its locale knows the script.
    QTest::newRow("zh_Hant") << QStringList{"zh", "zh-CN", "zh-Hans-CN"} << "zh_TW"
                             << Language::TraditionalChinese;
    QTest::newRow("bare zh") << QStringList{"zh", "zh-CN"} << "zh_CN"
                             << Language::SimplifiedChinese;
    QTest::newRow("English") << QStringList{"en-US", "en", "en-Latn-US"} << "en_US"
                             << Language::English;
    QTest::newRow("English before Chinese")
        << QStringList{"en-GB", "zh-TW"} << "en_GB" << Language::English;
    QTest::newRow("German, then Taiwan") << QStringList{"de", "de-DE", "zh-TW", "zh-Hant-TW"}
                                         << "de_DE" << Language::TraditionalChinese;
    // With no catalogue for any entry, and likewise for C or an empty list, the result falls back
    // to English.
    QTest::newRow("no catalogue") << QStringList{"ja-JP", "ja"} << "ja_JP" << Language::English;
    QTest::newRow("C") << QStringList{"C"} << "C" << Language::English;
    QTest::newRow("nothing") << QStringList{} << "C" << Language::English;
}

void tst_language::resolve()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, locale);
    QFETCH(Language, expected);
    QCOMPARE(Translations::forUiLanguages(uiLanguages, QLocale(locale)), expected);
}

// The choice lives in the application key; following the system leaves nothing behind, and a
// value the program does not know reads as following the system.
void tst_language::preferenceStored()
{
    Preferences().setLanguage(Language::TraditionalChinese);
    QCOMPARE(Preferences().language(), Language::TraditionalChinese);
    // The stored value is the locale name, here "zh_TW", rather than a number.
    QCOMPARE(RegistrySettings::openApplicationKey()->value("language").toString(),
             QStringLiteral("zh_TW"));

    Preferences().setLanguage(Language::FollowSystem);
    QCOMPARE(Preferences().language(), Language::FollowSystem);
    QVERIFY(!RegistrySettings::openApplicationKey()->contains("language"));

    // An unknown value written straight into the key must not fail; it is read as FollowSystem.
    RegistrySettings::openApplicationKey()->setValue("language", "klingon");
    QCOMPARE(Preferences().language(), Language::FollowSystem);
}

void tst_language::settingsDialog_data()
{
    QTest::addColumn<Language>("stored");
    QTest::addColumn<Language>("chosen");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("choose English") << Language::FollowSystem << Language::English << true;
    QTest::newRow("back to the system")
        << Language::TraditionalChinese << Language::FollowSystem << true;
    QTest::newRow("cancelled") << Language::SimplifiedChinese << Language::English << false;
}

void tst_language::settingsDialog()
{
    QFETCH(Language, stored);
    QFETCH(Language, chosen);
    QFETCH(bool, confirmed);
    // Stored before the dialog is built, so the combo starts from it.
    Preferences().setLanguage(stored);

    CDlgSettings dialog;
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboLanguage"));
    QVERIFY(combo);
    // Each combo item's data holds the Language as an int, which is why findData below takes
    // int(chosen).
    QCOMPARE(Language(combo->currentData().toInt()), stored);
    combo->setCurrentIndex(combo->findData(int(chosen)));
    if (confirmed)
        dialog.accept();
    else
        dialog.reject();
    // Rejecting leaves the earlier stored value in place.
    QCOMPARE(Preferences().language(), confirmed ? chosen : stored);
}

void tst_language::window_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<Language>("chosen");
    QTest::addColumn<bool>("legacySwitch"); // cht.qm beside the executable
    // After the title: the menus, the tools menu's last entry, Qt's Save button.
    QTest::addColumn<QStringList>("texts");

    const QStringList simplified{"工具(&T)", "帮助(&H)", "设置(&S)…", "保存"};
    const QStringList traditional{"工具(&T)", "說明(&H)", "設定(&S)…", "儲存"};
    const QStringList english{"&Tools", "&Help", "&Settings…", "Save"};
    const QStringList zhCN = localeEnvironment("zh_CN.UTF-8");
    QTest::newRow("zh_CN") << zhCN << Language::FollowSystem << false << simplified;
    QTest::newRow("zh_TW") << localeEnvironment("zh_TW.UTF-8") << Language::FollowSystem << false
                           << traditional;
    QTest::newRow("en_US") << localeEnvironment("en_US.UTF-8") << Language::FollowSystem << false
                           << english;
    QTest::newRow("C") << localeEnvironment("C") << Language::FollowSystem << false << english;
    // LANGUAGE is a list that goes before LANG; zh_TW comes first in it, so the window is
    // Traditional under en_US.
    QTest::newRow("LANGUAGE first") << localeEnvironment("en_US.UTF-8", "zh_TW:en")
                                    << Language::FollowSystem << false << traditional;
    QTest::newRow("LANGUAGE zh_Hant") << localeEnvironment("en_US.UTF-8", "zh_Hant")
                                      << Language::FollowSystem << false << traditional;
    // Under the C locale LANGUAGE has no effect, and English is used.
    QTest::newRow("C ignores LANGUAGE")
        << localeEnvironment("C", "zh_TW") << Language::FollowSystem << false << english;
    QTest::newRow("choice over locale") << zhCN << Language::English << false << english;
    QTest::newRow("Simplified chosen in C")
        << localeEnvironment("C") << Language::SimplifiedChinese << false << simplified;
    // The translation file beside the executable wins over both the stored English choice and the
    // en_US locale.
    QTest::newRow("cht.qm over choice and locale")
        << localeEnvironment("en_US.UTF-8") << Language::English << true << traditional;
}

void tst_language::window()
{
    QFETCH(QStringList, environment);
    QFETCH(Language, chosen);
    QFETCH(bool, legacySwitch);
    QFETCH(QStringList, texts);
    Preferences().setLanguage(chosen);
    if (legacySwitch)
        QVERIFY(QFile::copy(QStringLiteral(VELKOR_CHT_QM), this->legacySwitch()));

    ProgramRun::Setup setup;
    setup.environment = environment;
    // The probe reads the same settings as this test through m_settings.path(), so the choice
    // stored just above reaches it.
    const ProgramRun run = ProgramRun::run(probePath(), {}, m_settings.path(), setup);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Empty lines are dropped; the first line is the window title, then one line for each expected
    // text.
    QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList{Branding::windowTitle()} + texts);
}

void tst_language::velkorctl_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<Language>("chosen"); // the client's choice, which velkorctl leaves alone
    QTest::addColumn<QString>("result");

    QTest::newRow("zh_CN") << localeEnvironment("zh_CN.UTF-8") << Language::FollowSystem
                           << "CF卡头：卡头未插入主机。 (device 70)";
    QTest::newRow("zh_TW") << localeEnvironment("zh_TW.UTF-8") << Language::FollowSystem
                           << "CF卡頭：卡頭未插入主機。 (device 70)";
    QTest::newRow("en_US") << localeEnvironment("en_US.UTF-8") << Language::FollowSystem
                           << "CF card head: the head is not plugged into the machine. (device 70)";
    QTest::newRow("C") << localeEnvironment("C") << Language::FollowSystem
                       << "CF card head: the head is not plugged into the machine. (device 70)";
    // velkorctl follows the locale only, so the stored English choice leaves its message in
    // Simplified Chinese.
    QTest::newRow("locale over the client's choice")
        << localeEnvironment("zh_CN.UTF-8") << Language::English
        << "CF卡头：卡头未插入主机。 (device 70)";
}

void tst_language::velkorctl()
{
    QFETCH(QStringList, environment);
    QFETCH(Language, chosen);
    QFETCH(QString, result);
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    Preferences().setLanguage(chosen);
    // Makes the device's DIR answer fail with the value "70", which the message below shows.
    QVERIFY(m_sim.setFault(kDeviceCode, QStringLiteral("DIR"), QStringLiteral("err"), "70", 1));

    ProgramRun::Setup setup;
    setup.environment = environment;
    const ProgramRun run = ProgramRun::run(QStringLiteral(VELKOR_CTL_PATH),
                                           {QStringLiteral("ls"), kDeviceIp, QStringLiteral("/")},
                                           m_settings.path(), setup);
    QCOMPARE(run.exitCode, 1);
    // The error goes to stderr with the command and path as prefix and one trailing newline, and
    // the exit code is 1.
    QCOMPARE(run.err, QStringLiteral("velkorctl: ls /: ") + result + QLatin1Char('\n'));
}

QTEST_MAIN(tst_language)
#include "tst_language.moc"
