#include "library/MachineCopyCollector.h"

#include "files/CFileSend.h"
#include "files/FilesLog.h"
#include "library/ProgramLibrary.h"
#include "link/ResultCode.h"
#include "platform/DatabaseWorker.h"
#include "platform/ThreadStop.h"

#include <QTemporaryDir>

namespace {
// How long destroying a collector waits for its cancelled download.
constexpr unsigned long kStopMs = 3000;
} // namespace

MachineCopyCollector::MachineCopyCollector(QObject *parent)
    : QObject(parent), m_worker(new CFileSend(this))
{
    qRegisterMetaType<MachineCopyCollector::Outcome>();
    // A copy for the library, not a download the user keeps: not journalled as one.
    m_worker->setJournalled(false);
    connect(m_worker, &CFileSend::sig_status, this, [this](unsigned long kind, void *) {
        if (kind == CFileSend::kFinished)
            downloaded();
    });
}

MachineCopyCollector::~MachineCopyCollector()
{
    m_worker->cancel();
    ThreadStop::dispose(m_worker, kStopMs, lcFiles(),
                        QStringLiteral("a cancelled collection for the library"));
}

QString MachineCopyCollector::commentFor(const QString &deviceCode)
{
    return tr("从 %1 收集").arg(deviceCode);
}

QString MachineCopyCollector::outcomeText(const QString &fileName, const LibraryRevision &revision,
                                          bool added)
{
    const QString what = revision.program + QLatin1Char(' ') + revision.label();
    return added ? tr("已添加 %1").arg(what)
                 : tr("%1 与最新版本 %2 相同，未添加").arg(fileName, what);
}

void MachineCopyCollector::start(const QString &libraryFolder, const QString &ip,
                                 const QString &deviceCode, const QString &devicePath)
{
    if (m_running)
        return;
    m_running = true;
    m_folder = libraryFolder;
    m_deviceCode = deviceCode.toUpper();
    m_devicePath = devicePath;
    m_dir = std::make_shared<QTemporaryDir>();
    if (!m_dir->isValid()) {
        m_running = false;
        Outcome outcome;
        outcome.text = ResultCode::text(ResultCode::LocalFile);
        emit finished(outcome);
        return;
    }
    m_worker->setJobs({TransferJob{m_dir->filePath(QStringLiteral("copy")), devicePath}}, ip, 1);
    m_worker->setDeviceCode(m_deviceCode);
    m_worker->start();
}

void MachineCopyCollector::downloaded()
{
    m_worker->wait(5000); // it emits kFinished as its last act
    const TransferFailureList failures = m_worker->failures();
    if (!failures.isEmpty()) {
        m_running = false;
        Outcome outcome;
        outcome.text = ResultCode::text(failures.constFirst().code);
        emit finished(outcome);
        return;
    }
    const QString name = m_devicePath.section(QLatin1Char('/'), -1);
    const QString comment = commentFor(m_deviceCode);
    // The temporary folder goes with the job: it is removed once the library has the bytes.
    DatabaseWorker::of(m_folder + QStringLiteral("/library.sqlite"))
        ->post(
            this,
            [folder = m_folder, dir = m_dir, name, comment] {
                Outcome outcome;
                const LibraryError error = ProgramLibrary(folder).addFile(
                    dir->filePath(QStringLiteral("copy")), comment,
                    LibraryRevision::Source::Machine, &outcome.revision, &outcome.added, name);
                outcome.ok = !error.failed();
                outcome.text =
                    outcome.ok ? outcomeText(name, outcome.revision, outcome.added) : error.text();
                return outcome;
            },
            [this](const Outcome &outcome) {
                m_running = false;
                emit finished(outcome);
            });
    m_dir.reset();
}
