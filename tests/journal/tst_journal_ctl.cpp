// velkorctl and the journal: two velkorctl uploads and this process write it at the same
// time and every record of each is there afterwards; velkorctl journal lists it as its JSON
// always read, prunes it by the retention setting once a day, and on demand.
#include "support/DevSim.h"
#include "support/JournalRead.h"
#include "support/TestSettings.h"

#include "journal/JournalExport.h"
#include "journal/TransferJournal.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// Each of the two velkorctl children uploads this many files. File i is 100 + i bytes long, so run
// sizes go from 100 to 139, and the size recorded for each upload can be checked against its local
// file.
constexpr int kFilesPerRun = 40;
// The Rename records this process appends from its own thread while the children upload. Rename is
// used only so that these records can be told apart from the children's Upload records when
// counting.
constexpr int kOwnRecords = 120;

} // namespace

// Drives the velkorctl binary as a child process against one simulated device, JRN, and reads back
// the journal it writes under a temporary data folder.
class tst_JournalCtl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void concurrentWritersLoseNothing();
    void listAndPrune();

private:
    // Points the children's XDG_DATA_HOME at m_data, so that their journal file is journalPath().
    // Points XDG_CONFIG_HOME at the test settings. All other variables come from the system
    // environment.
    QProcessEnvironment childEnvironment() const;
    // Runs velkorctl with the arguments; its exit code, standard output in *out.
    int ctl(const QStringList &arguments, QByteArray *out = nullptr);
    // The file the children write under XDG_DATA_HOME. This process opens the same path to append
    // to it or read it.
    QString journalPath() const
    {
        return m_data.filePath(QStringLiteral("tarmeld/VelkorBrowser/journal.sqlite"));
    }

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
    // The device is registered before this check, but the simulator starts only inside the
    // namespace that scripts/test sets up. Outside it, the whole test is skipped.
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void tst_JournalCtl::concurrentWritersLoseNothing()
{
    QTemporaryDir local;
    // The local paths each child uploads. The names R<run>_<i>.NC keep the two sets apart, so 80
    // distinct local paths must appear in the journal afterwards.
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
    const QString journalPath = this->journalPath();
    // Both children are started before either is waited on, and the writer thread starts right
    // after. All three therefore write the same journal file at the same time.
    std::unique_ptr<QProcess> children[2];
    for (int run = 0; run < 2; ++run) {
        children[run] = std::make_unique<QProcess>();
        children[run]->setProcessEnvironment(childEnvironment());
        // Arguments: put, the device address, all 40 local paths, then "/" as the folder on the
        // device.
        children[run]->start(QStringLiteral(VELKOR_CTL_PATH),
                             QStringList{QStringLiteral("put"), m_sim.address("JRN")} + runs[run] +
                                 QStringList{QStringLiteral("/")});
    }
    // Atomic because it is incremented on the writer thread and read here only after wait() has
    // returned.
    std::atomic<int> ownFailures{0};
    // The thread opens its own TransferJournal on the shared file. It appends one record per call
    // and counts failed appends instead of stopping, so every lost write shows in the count.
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
    // A child that does not finish within two minutes, crashes or exits non-zero fails the test.
    // Its standard error is the message.
    for (auto &child : children) {
        QVERIFY(child->waitForStarted());
        QVERIFY(child->waitForFinished(120000));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QVERIFY2(child->exitCode() == 0, child->readAllStandardError().constData());
    }
    QVERIFY(writer->wait(120000));
    QCOMPARE(ownFailures.load(), 0);

    JournalRecordList records;
    QVERIFY(readJournal(journalPath, &records));
    int uploads = 0;
    int own = 0;
    QSet<QString> uploaded;
    // Rename records are this process's own. Every other record must be a successful upload to
    // JRN, whose stored size equals the local file's current size.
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
    // Both counts must be 80. Equal totals with 80 distinct paths mean no upload was lost and none
    // was recorded twice.
    QCOMPARE(uploads, 2 * kFilesPerRun);
    QCOMPARE(uploaded.size(), 2 * kFilesPerRun);
}

QProcessEnvironment tst_JournalCtl::childEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
    return env;
}

// Returns -1 on a 60-second timeout or an abnormal exit, which keeps those cases apart from real
// exit codes. Standard output is read only after the child has finished.
int tst_JournalCtl::ctl(const QStringList &arguments, QByteArray *out)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment());
    child.start(QStringLiteral(VELKOR_CTL_PATH), arguments);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    if (out)
        *out = child.readAllStandardOutput();
    return child.exitCode();
}

void tst_JournalCtl::listAndPrune()
{
    // Writes journal_keep_days into the application's settings. The velkorctl runs that follow
    // read this setting to decide on pruning.
    const auto setKeepDays = [](int days) {
        RegistrySettings::openApplicationKey()->setValue(QStringLiteral("journal_keep_days"), days);
    };
    // Runs velkorctl journal with the options and keeps the last space-separated field of each
    // non-empty output line, which the checks compare as device paths. A failed run gives a single
    // "<failed>" entry, so the comparison shows why it failed.
    const auto listed = [this](const QStringList &options) {
        QByteArray out;
        if (ctl(QStringList{QStringLiteral("journal")} + options, &out) != 0)
            return QStringList{QStringLiteral("<failed>")};
        QStringList paths;
        for (const QByteArray &line : out.split('\n'))
            if (!line.isEmpty())
                paths.append(QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1)));
        return paths;
    };
    // A fresh journal holds only the records written below.
    QFile::remove(journalPath());
    setKeepDays(0);
    JournalRecordList records;
    // The record for age a is a days and one extra minute old, so the age-0 record lies just in
    // the past. Result codes: the 30- and 0-day records get -3, the 3-day record gets
    // kSkippedCode, and the 400-day record gets 0.
    for (int age : {400, 30, 3, 0}) {
        JournalRecord r;
        r.time = QDateTime::currentDateTimeUtc().addDays(-age).addSecs(-60);
        r.deviceCode = QStringLiteral("JRN");
        r.devicePath = QStringLiteral("/P/%1").arg(age);
        // A file left as it was is no failure.
        r.resultCode = age == 30 || age == 0 ? -3 : age == 3 ? JournalRecord::kSkippedCode : 0;
        r.resultText = r.resultCode ? QStringLiteral("设备忙，请稍后再试。") : QString();
        records.append(r);
    }
    // All four records are written in one append call.
    QVERIFY(TransferJournal(journalPath()).append(records));

    // The streamed JSON is the document velkorctl prints whole for every other command.
    const auto document = [](const QJsonArray &records) {
        // Wraps a records array with version 1 as indented JSON. velkorctl's output must match it
        // byte for byte.
        return QJsonDocument(QJsonObject{{QStringLiteral("records"), records},
                                         {QStringLiteral("version"), 1}})
            .toJson(QJsonDocument::Indented);
    };
    QByteArray json;
    QCOMPARE(ctl({QStringLiteral("journal"), QStringLiteral("--json")}, &json), 0);
    QJsonArray expected;
    JournalRecordList stored;
    // The expected array is built from what the journal holds after the run, converted one record
    // at a time by JournalExport::toJson, in stored order.
    QVERIFY(readJournal(journalPath(), &stored));
    for (const JournalRecord &r : qAsConst(stored))
        expected.append(JournalExport::toJson(r));
    QCOMPARE(json, document(expected));
    // No record is as new as tomorrow. The output must still be the whole document with an empty
    // records array, not empty output.
    const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    QCOMPARE(ctl({QStringLiteral("journal"), QStringLiteral("--since"), tomorrow,
                  QStringLiteral("--json")},
                 &json),
             0);
    QCOMPARE(json, document(QJsonArray()));
    QCOMPARE(listed({QStringLiteral("--failed")}), (QStringList{"/P/30", "/P/0"}));

    // A week kept: the first velkorctl run of the day prunes, the next ones leave older
    // records to tomorrow.
    setKeepDays(7);
    // With seven days kept, this first run prunes the 400- and 30-day records. Listings run oldest
    // first.
    QCOMPARE(listed({}), (QStringList{"/P/3", "/P/0"}));
    JournalRecord late = records.first();
    late.time = QDateTime::currentDateTimeUtc().addDays(-50);
    late.devicePath = QStringLiteral("/P/50");
    QVERIFY(TransferJournal(journalPath()).append(late));
    // The 50-day record was appended after that day's prune and stays. It is listed first because
    // listings are ordered by record time, not by insertion order.
    QCOMPARE(listed({}), (QStringList{"/P/50", "/P/3", "/P/0"}));

    // On demand, any day.
    QByteArray out;
    // Two days: the 50- and 3-day records go, and the count printed is 2. Only the age-0 record
    // remains.
    QCOMPARE(ctl({QStringLiteral("journal"), QStringLiteral("--prune"), QStringLiteral("2")}, &out),
             0);
    QCOMPARE(out, QByteArray("已删除 2 条早于 2 天的记录\n"));
    QCOMPARE(listed({}), QStringList{"/P/0"});
    // Zero, negative, non-numeric and empty day counts each exit with code 2. The listing below
    // shows that none of them deleted anything.
    for (const char *days : {"0", "-1", "abc", ""})
        QCOMPARE(ctl({QStringLiteral("journal"), QStringLiteral("--prune"), QLatin1String(days)}),
                 2);
    // --prune together with --failed is refused with exit code 2 as well.
    QCOMPARE(ctl({QStringLiteral("journal"), QStringLiteral("--prune"), QStringLiteral("5"),
                  QStringLiteral("--failed")}),
             2);
    QCOMPARE(listed({}), QStringList{"/P/0"});
}

QTEST_GUILESS_MAIN(tst_JournalCtl)
#include "tst_journal_ctl.moc"
