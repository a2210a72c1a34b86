// 设置 → 工厂数据库 on the offscreen platform, against the run's own PostgreSQL server: a
// plant database is kept only once it answers, this PC's data is copied into it, and the page
// says what is in use.
#include "app/CDlgSettings.h"
#include "catalogue/CUdiskMgr.h"
#include "platform/RegistrySettings.h"
#include "support/PlantServer.h"
#include "support/TestSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

QString labelText(const QWidget &dialog, const char *name)
{
    return dialog.findChild<QLabel *>(QLatin1String(name))->text();
}

QString storedDatabase()
{
    return RegistrySettings::openApplicationKey()->value(QStringLiteral("database")).toString();
}

} // namespace

class tst_PlantSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keptOnlyOnceItAnswers_data();
    void keptOnlyOnceItAnswers();
    void copiesThisPc();

private:
    TestSettings m_settings;
    PlantServer m_server;
    QString m_uri;
};

void tst_PlantSettings::init()
{
    qunsetenv("VELKOR_DATABASE");
    m_settings.clear();
    QString why;
    m_uri = m_server.database(&why);
    QVERIFY2(!m_uri.isEmpty(), qPrintable(why));
}

void tst_PlantSettings::keptOnlyOnceItAnswers_data()
{
    QTest::addColumn<QString>("address"); // "URI" stands for the test server's database
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("said"); // the start of what the page says

    QTest::newRow("answers") << "URI" << true << "连接成功。";
    QTest::newRow("no server there") << "postgresql:///velkor?host=/nonexistent&connect_timeout=2"
                                     << false << "无法连接到这个数据库：";
    QTest::newRow("not an address") << "http://host/velkor" << false << "这不是有效的连接地址：";
    QTest::newRow("empty") << "" << false << "请填写工厂数据库的连接地址。";
}

void tst_PlantSettings::keptOnlyOnceItAnswers()
{
    QFETCH(QString, address);
    QFETCH(bool, kept);
    QFETCH(QString, said);
    if (address == QLatin1String("URI"))
        address = m_uri;

    CDlgSettings dialog;
    QTRY_COMPARE(labelText(dialog, "labelPlantNow"), QStringLiteral("现在使用：本电脑的文件。"));
    dialog.findChild<QRadioButton *>(QStringLiteral("radioPlant"))->setChecked(true);
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEditUri"))->setText(address);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.accept();
    QTRY_VERIFY_WITH_TIMEOUT(labelText(dialog, "labelPlantResult").startsWith(said), 10000);
    QCOMPARE(accepted.size(), kept ? 1 : 0);
    QCOMPARE(storedDatabase(), kept ? address : QString());
    if (!kept)
        return;

    // Opened again, the page says what is in use; back to this PC's files asks no server.
    CDlgSettings again;
    QTRY_VERIFY_WITH_TIMEOUT(
        labelText(again, "labelPlantNow").startsWith(QStringLiteral("现在使用：工厂数据库 ")),
        10000);
    QVERIFY2(labelText(again, "labelPlantNow").contains(QStringLiteral("服务器应答")),
             qPrintable(labelText(again, "labelPlantNow")));
    again.findChild<QRadioButton *>(QStringLiteral("radioLocal"))->setChecked(true);
    again.accept();
    QCOMPARE(storedDatabase(), QString());
}

// 复制本电脑的数据 copies the catalogue into the database written on the page; a second copy
// adds nothing.
void tst_PlantSettings::copiesThisPc()
{
    QCOMPARE(CUdiskMgr().addDevice(QStringLiteral("127.0.0.60"), QStringLiteral("PSA"),
                                   QStringLiteral("A1"), true, false),
             0);
    CDlgSettings dialog;
    dialog.findChild<QRadioButton *>(QStringLiteral("radioPlant"))->setChecked(true);
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEditUri"))->setText(m_uri);
    auto *copy = dialog.findChild<QPushButton *>(QStringLiteral("pushCopy"));
    for (const char *devices : {"已复制：1 个设备", "已复制：0 个设备"}) {
        QTRY_VERIFY_WITH_TIMEOUT(copy->isEnabled(), 10000);
        copy->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            labelText(dialog, "labelPlantResult").startsWith(QString::fromUtf8(devices)), 10000);
    }
    // Copying chose nothing: the setting waits for 确定.
    QCOMPARE(storedDatabase(), QString());
}

QTEST_MAIN(tst_PlantSettings)
#include "tst_plantsettings.moc"
