#include "app/Branding.h"
#include "support/TestSettings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT

private:
    TestSettings m_settings;
    QTemporaryDir m_runtimeDir;

    QProcessEnvironment probeEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", m_runtimeDir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    void startProbe(QProcess &process) const
    {
        process.setProcessEnvironment(probeEnvironment());
        process.start(QCoreApplication::applicationDirPath() + "/singleinstance_probe", {});
        QVERIFY(process.waitForStarted());
    }

private slots:
    void initTestCase()
    {
        QFile::setPermissions(m_runtimeDir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void hostIdentity_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("braced") << QVariant("{6F9619FF-8B86-D011-B42D-00C04FC964FF}") << false;
        QTest::newRow("36 arbitrary") << QVariant(QString(36, 'x')) << true;
        QTest::newRow("short") << QVariant("ABC") << false;
    }

    void hostIdentity()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, kept);
        m_settings.clear();
        QSettings settings;
        if (stored.isValid())
            settings.setValue("host_uuid", stored);
        const QString value = Branding::ensureHostIdentity(settings);
        QCOMPARE(settings.value("host_uuid").toString(), value);
        if (kept) {
            QCOMPARE(value, stored.toString());
            return;
        }
        QCOMPARE(value.size(), 36);
        QCOMPARE(value, value.toUpper());
        QVERIFY(!value.contains('{'));
        QCOMPARE(Branding::ensureHostIdentity(settings), value); // never changes once written
    }

    void titleFromWorkingDirectory_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("title");
        QTest::newRow("no file") << QByteArray() << "Velkor Nav v0.9r";
        QTest::newRow("empty title") << QByteArray("[main]\ntitle=\n") << "Velkor Nav v0.9r";
        QTest::newRow("three letters")
            << QByteArray("[main]\ntitle=ABC\n") << "Velkor Nav v0.9r[ABC]";
        QTest::newRow("utf-8") << QByteArray("[main]\ntitle=车间一\n")
                               << "Velkor Nav v0.9r[车间一]";
    }

    void titleFromWorkingDirectory()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        if (!ini.isNull()) {
            QFile file("oem.ini");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        const QString got = Branding::windowTitle();
        QDir::setCurrent(previous);
        QCOMPARE(got, title);
    }

    void secondInstanceActivatesTheFirst()
    {
        QProcess first;
        startProbe(first);
        QVERIFY(first.waitForReadyRead(10000));
        QCOMPARE(first.readLine().trimmed(), QByteArray("ready"));

        QProcess second;
        startProbe(second);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.readAll().trimmed(), QByteArray("minimized=0 maximized=1"));
    }

    void staleLockDoesNotBlock()
    {
        QProcess crashed;
        startProbe(crashed);
        QVERIFY(crashed.waitForReadyRead(10000));
        crashed.kill();
        QVERIFY(crashed.waitForFinished(10000));

        QProcess next;
        startProbe(next);
        QVERIFY(next.waitForReadyRead(10000));
        QCOMPARE(next.readLine().trimmed(), QByteArray("ready"));
        next.kill();
        next.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
