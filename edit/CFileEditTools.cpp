/*
 * Drives the editing and comparing of device files on top of an EditSession. Each edit gets an id
 * from the session, and three hashes keep its device path, U-code and address for the messages and
 * questions that follow. A conflict goes from the session through m_checks, which reads the device
 * copy's figures, to askConflict(); that either answers the session or, for 比较, reads the device
 * copy, shows both copies and asks again. Closing runs prepareClose(), the session's pending check
 * and a flush, then checkClosing() after each ended exchange, until allowClose() removes the
 * finished copies and emits closeAllowed().
 */
#include "edit/CFileEditTools.h"

#include "edit/CDlgCompare.h"
#include "edit/CopyComparison.h"
#include "edit/DeviceCopyReader.h"
#include "edit/EditorCommand.h"
#include "actions/ReplaceQuestion.h"
#include "link/CUdiskLink.h"
#include "link/FileUpload.h"
#include "platform/ExchangeQueue.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Preferences.h"
#include "platform/RegistrySettings.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QUrl>

#include <memory>
#include <utility>

namespace {

// Settings key that remembers the folder of the last local file chosen for a comparison, so the
// next file dialog opens there.
const char kCompareFolderKey[] = "CompareFolder";

} // namespace

CFileEditTools::CFileEditTools(QWidget *dialogParent, const QString &editRoot)
    : QObject(dialogParent), m_dialogParent(dialogParent),
      m_session(new EditSession(editRoot, this)), m_reader(new DeviceCopyReader(this)),
      m_checks(new ExchangeQueue(this))
{
    connect(m_session, &EditSession::opened, this, &CFileEditTools::onOpened);
    // A failed open ends that edit's bookkeeping: its path is taken out for the message, and its
    // code and address are dropped.
    connect(m_session, &EditSession::openFailed, this, [this](int id, const Result &code) {
        m_codes.remove(id);
        m_ips.remove(id);
        emit info(tr("无法编辑 %1：%2").arg(m_paths.take(id), ResultCode::text(code)));
        checkClosing();
    });
    connect(m_session, &EditSession::uploaded, this, &CFileEditTools::onUploaded);
    connect(m_session, &EditSession::conflict, this, &CFileEditTools::onConflict);
    connect(m_session, &EditSession::refused, this, &CFileEditTools::onRefused);
    // Like every other outcome of the session, an unchanged result ends an exchange, so it also
    // lets a waiting close go on.
    connect(m_session, &EditSession::unchanged, this, [this] { checkClosing(); });
}

CFileEditTools::~CFileEditTools() = default;

void CFileEditTools::edit(const QString &ip, const QString &deviceCode, const QString &devicePath)
{
    // A new edit withdraws any permission to close granted earlier, so the next prepareClose()
    // looks at the copies again.
    m_allowed = false;
    const int id = m_session->open(ip, deviceCode, devicePath);
    // The handlers below look the id up in these hashes when the session reports on it.
    m_paths.insert(id, devicePath);
    m_codes.insert(id, deviceCode);
    m_ips.insert(id, ip);
}

void CFileEditTools::onOpened(int id, const QString &localPath)
{
    // A copy that arrives after the close was asked for has nothing of the user's yet: it
    // goes with the rest instead of opening an editor on a folder about to be removed.
    if (m_closing || m_checking) {
        checkClosing();
        return;
    }
    emit info(tr("正在编辑：%1").arg(m_paths.value(id)));
    emit openRequested(localPath);
}

void CFileEditTools::adopt(const EditSession::Leftover &leftover, bool openInEditor)
{
    m_allowed = false;
    const int id = m_session->adopt(leftover);
    m_paths.insert(id, leftover.devicePath);
    m_codes.insert(id, leftover.deviceCode);
    m_ips.insert(id, leftover.ip);
    // Without the editor, the adopted copy goes straight to upload through flush(), and the
    // session's signals report what came of it.
    if (!openInEditor) {
        emit info(tr("正在上传：%1").arg(leftover.devicePath));
        m_session->flush(id);
        return;
    }
    emit info(tr("正在编辑：%1").arg(leftover.devicePath));
    // The leftover's copy is already on disk, so the editor is asked for at once instead of after
    // an opened signal.
    emit openRequested(leftover.localPath);
}

bool CFileEditTools::compare(const QString &ip, const QString &deviceCode,
                             const QString &devicePath)
{
    // m_reader serves one comparison at a time; a second request is refused with false.
    if (m_reader->isRunning())
        return false;
    auto app = RegistrySettings::openApplicationKey();
    const QString localPath = FileDialog::getOpenFileName(
        m_dialogParent, tr("与本地文件比较…"),
        app->value(QLatin1String(kCompareFolderKey)).toString(), tr("任意文件 (*.*)"));
    // An empty path means the file dialog was cancelled; the remembered folder then stays as it
    // was.
    if (localPath.isEmpty())
        return false;
    app->setValue(QLatin1String(kCompareFolderKey), QFileInfo(localPath).absolutePath());
    emit info(tr("正在读取设备上的 %1").arg(devicePath));
    // Measures the whole read and comparison for the journal entry.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // One comparison at a time: the connection ends with this one's answer.
    auto *connection = new QMetaObject::Connection;
    *connection = connect(m_reader, &DeviceCopyReader::finished, this, [=](const Result &code) {
        // The connection lives on the heap so that the lambda, which holds its pointer, can
        // disconnect itself on the first answer.
        disconnect(*connection);
        delete connection;
        // A failed device read is journalled as not the same, together with the time taken.
        if (code != ResultCode::Ok) {
            DeviceCopyReader::journalCompare(ip, deviceCode, devicePath, localPath, code, false,
                                             clock->elapsed());
            emit info(tr("无法读取设备上的 %1：%2").arg(devicePath, ResultCode::text(code)));
            return;
        }
        // Never a FIFO or device node: opening one would wait for a writer.
        std::unique_ptr<QIODevice> local;
        if (FileUpload::openRegular(localPath, &local) != ResultCode::Ok) {
            emit info(tr("无法读取本地文件 %1").arg(localPath));
            return;
        }
        const QByteArray localCopy = local->readAll();
        const QByteArray deviceCopy = m_reader->data();
        // Only equality is worked out here; the line-by-line differences are left to the receiver
        // of compared().
        const bool same = CopyComparison(deviceCopy, localCopy).isSame();
        DeviceCopyReader::journalCompare(ip, deviceCode, devicePath, localPath, ResultCode::Ok,
                                         same, clock->elapsed());
        emit info(CopyComparison::outcomeText(same));
        emit compared(devicePath, localPath, deviceCopy, localCopy);
    });
    m_reader->start(ip, devicePath);
    return true;
}

void CFileEditTools::onUploaded(int id, const Result &code)
{
    const QString path = m_paths.value(id);
    emit info(code == ResultCode::Ok ? tr("已上传：%1").arg(path)
                                     : tr("上传 %1 失败：%2").arg(path, ResultCode::text(code)));
    // Only a successful upload changes the device, so only then are the pages showing that device
    // told to list it again.
    if (code == ResultCode::Ok)
        emit deviceWritten(m_codes.value(id));
    checkClosing();
}

void CFileEditTools::onConflict(int id, const QString &devicePath)
{
    const QString local = m_session->localPath(id);
    const QString ip = m_ips.value(id);
    // The device copy's size and time are read as an upload's question reads them.
    m_checks->post(
        [local, devicePath, ip] {
            // One job from the edit's copy to the device path, checked against the device at the
            // edit's address; its outcome goes to the second function.
            return OverwriteCheck::find({TransferJob(local, devicePath)}, false, ip);
        },
        [this, id, local, devicePath](const OverwriteCheck::Outcome &outcome) {
            OverwriteCheck::Conflict conflict;
            // A listed conflict already carries both copies' figures as they were read.
            if (!outcome.conflicts.isEmpty()) {
                conflict = outcome.conflicts.constFirst();
            } else {
                // Gone from the device, or its folder could not be read: its figures unknown.
                const QFileInfo info(local);
                // Sizes and times of -1 stand for figures that could not be read: the local copy
                // is measured here if it exists, and the device side keeps only its path.
                conflict.source = {local, info.exists() ? info.size() : -1,
                                   info.exists() ? info.lastModified().toSecsSinceEpoch() : -1};
                conflict.target.path = devicePath;
            }
            askConflict(id, conflict);
        });
}

void CFileEditTools::askConflict(int id, const OverwriteCheck::Conflict &conflict)
{
    const QString code = m_codes.value(id);
    const QString ip = m_ips.value(id);
    // The device is named by its U-code with its address, or by the address alone when the code is
    // empty.
    const QString device = code.isEmpty() ? ip : QStringLiteral("%1（%2）").arg(code, ip);
    const QString heading = tr("%1 上的 %2 在编辑期间已被改动。\n要用你的修改覆盖它吗？")
                                .arg(device, m_paths.value(id));
    const QString text = ReplaceQuestion::text(heading, {tr("设备上的文件"), conflict.target},
                                               {tr("你的修改"), conflict.source});
    const QMessageBox::StandardButton answer = MessageBox::ask(m_dialogParent, tr("编辑"), text,
                                                               {{QMessageBox::Yes, tr("覆盖")},
                                                                {QMessageBox::No, tr("不覆盖")},
                                                                {QMessageBox::Apply, tr("比较")}},
                                                               QMessageBox::No, QMessageBox::No);
    // 比较 does not settle the conflict: the session keeps waiting until the question is answered
    // with 覆盖 or 不覆盖.
    if (answer == QMessageBox::Apply) {
        compareConflict(id, conflict);
        return;
    }
    // Any answer but 覆盖 is passed to the session as false.
    m_session->resolveConflict(id, answer == QMessageBox::Yes);
}

void CFileEditTools::compareConflict(int id, const OverwriteCheck::Conflict &conflict)
{
    const QString devicePath = m_paths.value(id);
    const QString localPath = conflict.source.path;
    emit info(tr("正在读取设备上的 %1").arg(devicePath));
    // This comparison uses its own reader, not m_reader, so it neither waits for nor blocks one
    // started by compare(); the reader deletes itself once it has answered.
    auto *reader = new DeviceCopyReader(this);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    connect(reader, &DeviceCopyReader::finished, this, [=](const Result &code) {
        reader->deleteLater();
        // The address and code are looked up when the read ends.
        const QString ip = m_ips.value(id);
        const QString deviceCode = m_codes.value(id);
        std::unique_ptr<QIODevice> local;
        if (code != ResultCode::Ok) {
            DeviceCopyReader::journalCompare(ip, deviceCode, devicePath, localPath, code, false,
                                             clock->elapsed());
            emit info(tr("无法读取设备上的 %1：%2").arg(devicePath, ResultCode::text(code)));
        } else if (FileUpload::openRegular(localPath, &local) != ResultCode::Ok) {
            emit info(tr("无法读取本地文件 %1").arg(localPath));
        } else {
            const QByteArray localCopy = local->readAll();
            const QByteArray deviceCopy = reader->data();
            DeviceCopyReader::journalCompare(ip, deviceCode, devicePath, localPath, ResultCode::Ok,
                                             CopyComparison(deviceCopy, localCopy).isSame(),
                                             clock->elapsed());
            // The dialog runs modally through runDialog(), before the question is asked again.
            CDlgCompare dialog(devicePath, QDir::toNativeSeparators(localPath), deviceCopy,
                               localCopy, m_dialogParent);
            runDialog(dialog);
        }
        // The edit waits for its answer: the question comes again, with what was seen.
        askConflict(id, conflict);
    });
    reader->start(m_ips.value(id), devicePath);
}

int CFileEditTools::runDialog(QDialog &dialog)
{
    // exec() runs a local event loop until the dialog closes, then returns its result.
    return dialog.exec();
}

void CFileEditTools::onRefused(int id, const QString &keptPath)
{
    const QString path = m_paths.value(id);
    // The message names where the changes were kept only when the session gives a path.
    emit info(keptPath.isEmpty() ? tr("未上传：%1 在设备上已被改动").arg(path)
                                 : tr("未上传：%1 在设备上已被改动。你的修改已保存在 %2")
                                       .arg(path, QDir::toNativeSeparators(keptPath)));
    checkClosing();
}

// Answers true at once when the owner is leaving without waiting, when a permission from
// closeAllowed() is there (this call uses it up), or when the session holds no edits.
bool CFileEditTools::prepareClose()
{
    // Once allowed, the close goes ahead: what stayed behind is offered at the next start.
    if (m_leaving || std::exchange(m_allowed, false) || !m_session->hasEdits())
        return true;
    // The copies are read on the session's queue; closeAllowed() follows.
    if (!m_checking && !m_closing) {
        // Only one look at the copies runs at a time; calls made while it runs, or while the close
        // waits for transfers, just answer false.
        m_checking = true;
        m_session->checkPendingWork([this](bool pending) { onPendingChecked(pending); });
    }
    return false;
}

void CFileEditTools::onPendingChecked(bool pending)
{
    // pending means there are copies with changes not yet uploaded; flush() starts their uploads.
    m_checking = false;
    if (pending)
        m_session->flush();
    // If nothing became busy, no signal would ever call checkClosing(), so the close is allowed
    // here.
    if (!pending || !m_session->isBusy()) {
        // Nothing could be started (a copy that cannot be read): it stays behind.
        allowClose();
        return;
    }
    // From now on, each ended exchange calls checkClosing().
    m_closing = true;
    emit info(tr("正在完成编辑文件的传输，完成后关闭…"));
}

void CFileEditTools::checkClosing()
{
    // Nothing to do unless a close is waiting, and nothing yet while a transfer still runs.
    if (!m_closing || m_session->isBusy())
        return;
    // Copies whose last upload failed stay behind, and are offered again at the next start.
    m_closing = false;
    allowClose();
}

void CFileEditTools::allowClose()
{
    // closeAllowed() waits until the finished copies are removed; m_allowed makes the owner's next
    // prepareClose() answer true.
    m_session->removeFinished([this] {
        m_allowed = true;
        emit closeAllowed();
    });
}

bool CFileEditTools::openInEditor(const QString &localPath)
{
    // The editor command is read from the settings anew on each call.
    const QString command = Preferences().editorCommand();
    if (command.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(localPath));
    QStringList words = EditorCommand::commandLine(command, localPath);
    // An unusable command yields no words, and nothing is started.
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    // Started detached, so the editor goes on after the client ends and its exit is not watched.
    return QProcess::startDetached(program, words);
}
