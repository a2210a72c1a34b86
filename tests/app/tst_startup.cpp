/*
 * Tests three parts of startup: the host identity kept in settings, the window title read from
 * oem.ini, and the single-instance handling run through a separate probe executable. initTestCase
 * points HOME and XDG_CONFIG_DIRS into m_configRoot once, before any test, so every QStandardPaths
 * lookup lands in throwaway folders. Each probe child runs with a private runtime folder and the
 * offscreen platform. The two probe tests only read the probe's output lines ("ready", then the
 * window state) and its exit, so they depend on what the probe prints and in what order.
 */
#include "app/Branding.h"
#include "journal/HostIdentity.h"
#include "support/TestSettings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT

private:
    TestSettings m_settings;
    // Handed to every probe as XDG_RUNTIME_DIR, so the probes of one test share a runtime folder
    // that is apart from the user's real session.
    QTemporaryDir m_runtimeDir;
    QTemporaryDir m_configRoot; // home/ and etc-xdg/ of the branding tests

    // Starts from the test's own environment so PATH and the library paths still reach the child,
    // then overrides only the runtime folder and the platform plugin.
    QProcessEnvironment probeEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", m_runtimeDir.path());
        // Lets the probe create windows without a display server.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    static void writeIfGiven(const QString &path, const QByteArray &bytes)
    {
        // A null array, such as the `none` used by the data rows, means "no file". An empty but
        // non-null array would still create an empty file.
        if (bytes.isNull())
            return;
        // Every row deletes the configuration folders first, so the parent folders must be made
        // again before the file can be opened.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void startProbe(QProcess &process) const
    {
        process.setProcessEnvironment(probeEnvironment());
        // The probe is expected to sit beside the test executable.
        process.start(QCoreApplication::applicationDirPath() + "/singleinstance_probe", {});
        QVERIFY(process.waitForStarted());
    }

private slots:
    void initTestCase()
    {
        // The test mode's configuration folder lies under HOME; the system's are
        // XDG_CONFIG_DIRS.
        qputenv("HOME", m_configRoot.filePath("home").toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_configRoot.filePath("etc-xdg").toUtf8());
        QVERIFY(QDir().mkpath(m_configRoot.filePath("home")));
        // Qt warns when XDG_RUNTIME_DIR is not private to its owner, so the folder is narrowed to
        // owner read, write and execute.
        QFile::setPermissions(m_runtimeDir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void hostIdentity_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("kept");
        // Together the rows show what survives. A 36-character value is kept even when it is all
        // 'x'. A braced 38-character value and a 3-character value are replaced, and so is an
        // absent one.
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("braced") << QVariant("{6F9619FF-8B86-D011-B42D-00C04FC964FF}") << false;
        QTest::newRow("36 arbitrary") << QVariant(QString(36, 'x')) << true;
        QTest::newRow("short") << QVariant("ABC") << false;
    }

    void hostIdentity()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, kept);
        // Empties the store at the start of each row, so the row's own value is the only host_uuid
        // that ensure can find.
        m_settings.clear();
        QSettings settings;
        if (stored.isValid())
            settings.setValue("host_uuid", stored);
        const QString value = HostIdentity::ensure(settings);
        // Whatever ensure returns must already be written back under host_uuid.
        QCOMPARE(settings.value("host_uuid").toString(), value);
        if (kept) {
            QCOMPARE(value, stored.toString());
            return;
        }
        // A freshly made identity is 36 characters long, in upper case and without braces.
        QCOMPARE(value.size(), 36);
        QCOMPARE(value, value.toUpper());
        QVERIFY(!value.contains('{'));
        QCOMPARE(HostIdentity::ensure(settings), value); // never changes once written
    }

    // oem.ini comes from the configuration folders, the user's before the system's; one in
    // the working folder is not read.
    void titleFromConfigFolders_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QByteArray>("working");
        QTest::addColumn<QString>("title");
        const QByteArray none;
        QTest::newRow("no file") << none << none << none << "Velkor Nav v0.9r";
        QTest::newRow("empty title")
            << QByteArray("[main]\ntitle=\n") << none << none << "Velkor Nav v0.9r";
        QTest::newRow("user's") << QByteArray("[main]\ntitle=ABC\n") << none << none
                                << "Velkor Nav v0.9r[ABC]";
        QTest::newRow("system's, utf-8")
            << none << QByteArray("[main]\ntitle=车间一\n") << none << "Velkor Nav v0.9r[车间一]";
        QTest::newRow("user's before system's")
            << QByteArray("[main]\ntitle=mine\n") << QByteArray("[main]\ntitle=site\n") << none
            << "Velkor Nav v0.9r[mine]";
        QTest::newRow("working folder ignored")
            << none << none << QByteArray("[main]\ntitle=here\n") << "Velkor Nav v0.9r";
    }

    void titleFromConfigFolders()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, working);
        QFETCH(QString, title);
        // Removes the oem.ini files an earlier row wrote, both the user's under the test-mode home
        // and the system's under etc-xdg.
        QVERIFY(QDir(m_configRoot.filePath("home/.qttest")).removeRecursively());
        QVERIFY(QDir(m_configRoot.filePath("etc-xdg")).removeRecursively());
        writeIfGiven(
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/oem.ini", user);
        // Placed under the folder named in XDG_CONFIG_DIRS, inside the application's organization
        // and name subfolders.
        writeIfGiven(m_configRoot.filePath("etc-xdg/tarmeld/VelkorBrowser/oem.ini"), system);
        QTemporaryDir work;
        writeIfGiven(work.filePath("oem.ini"), working);
        const QString previous = QDir::currentPath();
        // The working folder is changed so that an oem.ini read by relative path would be found.
        // This shows that the "working folder ignored" row really tests the lookup.
        QDir::setCurrent(work.path());
        const QString got = Branding::windowTitle();
        // The old folder is restored before comparing, so a failed comparison does not leave the
        // process inside `work`, which is deleted at the end of the scope.
        QDir::setCurrent(previous);
        QCOMPARE(got, title);
    }

    void secondInstanceActivatesTheFirst()
    {
        QProcess first;
        startProbe(first);
        // Waiting for "ready" makes sure the first instance is fully set up before the second one
        // starts.
        QVERIFY(first.waitForReadyRead(10000));
        QCOMPARE(first.readLine().trimmed(), QByteArray("ready"));

        QProcess second;
        startProbe(second);
        // The second instance has to hand off to the first and exit normally with code 0 on its
        // own.
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        QVERIFY(first.waitForFinished(10000));
        // After the activation the first probe reports the window state it ended in and then exits
        // by itself.
        QCOMPARE(first.readAll().trimmed(), QByteArray("minimized=0 maximized=1"));
    }

    void staleLockDoesNotBlock()
    {
        QProcess crashed;
        startProbe(crashed);
        QVERIFY(crashed.waitForReadyRead(10000));
        // kill gives the process no chance to clean up, so whatever it held for the single
        // instance stays behind.
        crashed.kill();
        QVERIFY(crashed.waitForFinished(10000));

        QProcess next;
        startProbe(next);
        QVERIFY(next.waitForReadyRead(10000));
        // The new probe must still reach "ready" despite what the killed one left behind.
        QCOMPARE(next.readLine().trimmed(), QByteArray("ready"));
        // Stopped here so the probe does not outlive the test.
        next.kill();
        next.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
