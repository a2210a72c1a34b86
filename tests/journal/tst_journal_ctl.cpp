// Two velkorctl uploads and this process write the journal at the same time: every file of
// both runs and every record of this process is there afterwards.
#include "support/DevSim.h"
#include "support/TestSettings.h"

#include "journal/TransferJournal.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

constexpr int kFilesPerRun = 40;
constexpr int kOwnRecords = 120;

} // namespace

class tst_JournalCtl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void concurrentWritersLoseNothing();

private:
    TestSettings m_settings;
    DevSim m_sim;
    QTemporaryDir m_data;
};

void tst_JournalCtl::initTestCase()
{
    DevSim::Device d;
    d.code = QStringLiteral("JRN");
    d.mode = 1;
    d.address = QStringLiteral("127.0.0.95");
    m_sim.addDevice(d);
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void tst_JournalCtl::concurrentWritersLoseNothing()
{
    QTemporaryDir local;
    QStringList runs[2];
    for (int run = 0; run < 2; ++run) {
        for (int i = 0; i < kFilesPerRun; ++i) {
            const QString path = local.filePath(QStringLiteral("R%1_%2.NC").arg(run).arg(i));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(100 + i, 'G'));
            runs[run].append(path);
        }
    }

    // The children keep their journal under XDG_DATA_HOME; this process writes the same file.
    const QString journalPath =
        m_data.filePath(QStringLiteral("tarmeld/VelkorBrowser/journal.sqlite"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
    std::unique_ptr<QProcess> children[2];
    for (int run = 0; run < 2; ++run) {
        children[run] = std::make_unique<QProcess>();
        children[run]->setProcessEnvironment(env);
        children[run]->start(QStringLiteral(VELKOR_CTL_PATH),
                             QStringList{QStringLiteral("put"), m_sim.address("JRN")} + runs[run] +
                                 QStringList{QStringLiteral("/")});
    }
    std::atomic<int> ownFailures{0};
    std::unique_ptr<QThread> writer(QThread::create([&] {
        TransferJournal journal(journalPath);
        for (int i = 0; i < kOwnRecords; ++i) {
            JournalRecord r;
            r.action = JournalRecord::Action::Rename;
            r.devicePath = QStringLiteral("/own/%1").arg(i);
            if (!journal.append(r))
                ++ownFailures;
        }
    }));
    writer->start();
    for (auto &child : children) {
        QVERIFY(child->waitForStarted());
        QVERIFY(child->waitForFinished(120000));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QVERIFY2(child->exitCode() == 0, child->readAllStandardError().constData());
    }
    QVERIFY(writer->wait(120000));
    QCOMPARE(ownFailures.load(), 0);

    JournalRecordList records;
    QVERIFY(TransferJournal(journalPath).readAll(&records));
    int uploads = 0;
    int own = 0;
    QSet<QString> uploaded;
    for (const JournalRecord &r : qAsConst(records)) {
        if (r.action == JournalRecord::Action::Rename) {
            ++own;
            continue;
        }
        QCOMPARE(r.action, JournalRecord::Action::Upload);
        QCOMPARE(r.resultCode, 0);
        QCOMPARE(r.deviceAddress, m_sim.address("JRN"));
        QCOMPARE(r.size, QFileInfo(r.localPath).size());
        uploaded.insert(r.localPath);
        ++uploads;
    }
    QCOMPARE(own, kOwnRecords);
    QCOMPARE(uploads, 2 * kFilesPerRun);
    QCOMPARE(uploaded.size(), 2 * kFilesPerRun);
}

QTEST_GUILESS_MAIN(tst_JournalCtl)
#include "tst_journal_ctl.moc"
