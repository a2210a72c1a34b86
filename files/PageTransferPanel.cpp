/*
 * Owns the popup that runs transfers and the CPageTransfers queue built on it, and turns the
 * page's download, upload, paste, drop and send-to entries into batches. Uploads are queued first
 * and then offered to startNext(), which starts one only when the host is ready and the session is
 * not read-only. When the popup reports a batch's end, batchEnded() finishes it, puts its summary
 * on the information line, and lists the target folder or opens the download folder. Both file
 * dialogs remember their last folder in the application settings.
 */
#include "files/PageTransferPanel.h"

#include "catalogue/DeviceIdentity.h"
#include "files/CDlgPopSendFiles.h"
#include "files/CPageTransfers.h"
#include "files/PageFileViews.h"
#include "files/PageHost.h"
#include "files/PageInfoLine.h"
#include "files/PageMessages.h"
#include "files/UploadSources.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/RegistrySettings.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// Setting names: the download dialog's last folder, and the folder of the last file chosen for
// upload.
const char kDefaultPathKey[] = "default_path";
const char kDefaultSavePathKey[] = "default_savepath";

} // namespace

PageTransferPanel::PageTransferPanel(PageHost &host, CBrowserSession *session,
                                     const PageFileViews &views, PageInfoLine &infoLine)
    : QObject(host.pageWidget()), m_host(host), m_session(session), m_views(views),
      m_infoLine(infoLine), m_popup(new CDlgPopSendFiles(host.pageWidget())),
      m_batches(new CPageTransfers(m_popup, session, this))
{
    m_popup->hide();
    m_popup->setGeometry(5, 39, 370, 160);
    // An earlier batch's summary no longer describes what the page is doing.
    connect(m_batches, &CPageTransfers::busyChanged, this, [this](bool busy) {
        if (busy)
            m_infoLine.clear();
    });
}

PageTransferPanel::~PageTransferPanel()
{
    // The popup stops its workers when it goes; nothing it sends on the way out may reach the
    // half-destroyed page.
    m_popup->disconnect(parent());
    // The queue, built on the popup, is deleted before it. The popup, a child of the page widget,
    // goes now rather than with the page.
    delete m_batches;
    delete m_popup;
}

void PageTransferPanel::setDevice(const UdiskDevDef &device)
{
    m_popup->setDeviceCode(device.udiskUid);
    m_popup->setDeviceIdentity(DeviceIdentity::text(device));
}

bool PageTransferPanel::isBusy() const
{
    return m_batches->isBusy();
}

bool PageTransferPanel::hasWork() const
{
    return m_batches->isBusy() || m_batches->hasWaiting();
}

void PageTransferPanel::stop()
{
    m_batches->dropWaiting();
    m_popup->cancel();
}

void PageTransferPanel::dismiss()
{
    m_popup->dismiss();
}

bool PageTransferPanel::opensAfterDownload() const
{
    return m_batches->opensAfterDownload();
}

bool PageTransferPanel::downloadFolderExists() const
{
    return m_batches->downloadDirExists();
}

QString PageTransferPanel::downloadFolder() const
{
    return m_batches->downloadDir();
}

void PageTransferPanel::download(bool openAfter)
{
    if (!m_host.writableOrExplain())
        return;
    const QList<ItemDef> items = m_views.selectedItems();
    // With an empty selection the user is told so and no dialog is shown.
    if (items.isEmpty()) {
        PageMessages::badSelection(m_host.pageWidget());
        return;
    }
    auto app = RegistrySettings::openApplicationKey();
    const QString folder = FileDialog::getExistingDirectory(
        m_host.pageWidget(), tr("选择目录"), app->value(QLatin1String(kDefaultPathKey)).toString());
    // A cancelled dialog returns an empty path, so nothing is started and the remembered folder
    // keeps its old value.
    if (folder.isEmpty())
        return;
    app->setValue(QLatin1String(kDefaultPathKey), folder);
    if (!m_batches->startDownload(items, folder, openAfter))
        MessageBox::information(m_host.pageWidget(), tr("错误"), tr("当前目录错误，请重试。"));
}

void PageTransferPanel::chooseAndUpload()
{
    if (!m_host.writableOrExplain())
        return;
    auto app = RegistrySettings::openApplicationKey();
    const QString file = FileDialog::getOpenFileName(
        m_host.pageWidget(), tr("选择一个文件"),
        app->value(QLatin1String(kDefaultSavePathKey)).toString(), tr("任意文件 (*.*)"));
    if (file.isEmpty())
        return;
    // The file's folder, not the file itself, is remembered, so the next dialog opens there.
    app->setValue(QLatin1String(kDefaultSavePathKey), QFileInfo(file).absolutePath());
    upload({file});
}

void PageTransferPanel::paste()
{
    if (m_host.writableOrExplain())
        upload(UploadSources::localFilesOf(QApplication::clipboard()->mimeData()));
}

bool PageTransferPanel::acceptsDrag(const QMimeData *data)
{
    // Refused with the reason on the information line, not only with the cursor.
    if (!m_host.writableOrExplain())
        return false;
    // Only a URL payload with an empty URL list is refused here; drop() decides which files are
    // local.
    return !(data->hasUrls() && data->urls().isEmpty());
}

bool PageTransferPanel::drop(const QMimeData *data)
{
    if (!m_host.writableOrExplain())
        return false;
    const QStringList files = UploadSources::localFilesOf(data);
    if (files.isEmpty())
        return false;
    upload(files);
    return true;
}

void PageTransferPanel::upload(const QStringList &files)
{
    // An empty list, such as a clipboard holding no local files, queues nothing.
    if (files.isEmpty())
        return;
    m_batches->queueUpload(files, m_session->currentPath(), m_host.verifyMode());
    // The batch stays queued when startNext() cannot start it now, and it waits for a later
    // startNext() call.
    startNext();
}

void PageTransferPanel::send(const QStringList &files, const QString &deviceFolder)
{
    // Unlike upload(), this ignores both the page's check mode and the folder shown.
    m_batches->queueUpload(files, deviceFolder, UploadVerifier::Mode::Content);
    startNext();
}

void PageTransferPanel::startNext()
{
    // A read-only session never starts a batch, so queued batches keep waiting.
    if (m_host.ready() && !m_session->isReadOnly())
        m_batches->startNext(m_host.wantedMode());
}

void PageTransferPanel::batchEnded(int code, int kind)
{
    // The panel keeps the list of files that failed; the line keeps the summary, also
    // across the listing that follows an upload.
    m_batches->finishBatch();
    const QString summary = m_popup->summaryText();
    m_infoLine.say(summary, m_popup->failures().isEmpty() ? PageInfoLine::Tone::Done
                                                          : PageInfoLine::Tone::Error);
    // A nonzero code or a lost connection stops here: the summary stays on the line, and nothing
    // is listed or opened.
    if (code != 0 || !m_session->isConnected())
        return;
    // The kind 2 branch keeps the summary across the listing it starts. An empty lastUploadFolder
    // lists the shown folder again.
    if (kind == 2) {
        m_host.keepAcrossListing(summary);
        // The folder the files went to, also when it is not the one shown (send-to).
        const QString folder = m_batches->lastUploadFolder();
        if (folder.isEmpty())
            m_session->refresh();
        else
            m_session->openPath(folder);
    } else if (kind == 1 && m_batches->opensAfterDownload()) {
        m_host.openLocalFolder(m_batches->downloadDir());
    }
}
