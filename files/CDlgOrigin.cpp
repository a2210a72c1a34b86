/*
 * Shows where a device file's bytes came from, in two asynchronous steps. DeviceCopyOrigin reads
 * the file and matches its SHA-256 against the journal's upload records, and showAnswer() fills
 * the status label and the upload tree. Unless the read failed, findInLibrary() then asks the
 * program library, on its database worker, for the same hash. shown() comes after whichever step
 * is last, and the tree and library label stay hidden until they have content.
 */
#include "files/CDlgOrigin.h"

#include "library/LibraryDatabase.h"
#include "library/LibraryOrigin.h"
#include "library/ProgramLibrary.h"
#include "link/ResultCode.h"
#include "platform/TerminalText.h"
#include "store/DatabaseWorker.h"
#include "ui_CDlgOrigin.h"

#include <QPushButton>

CDlgOrigin::CDlgOrigin(const QString &ip, const QString &devicePath, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgOrigin>()),
      m_origin(new DeviceCopyOrigin(this)), m_devicePath(devicePath)
{
    m_ui->setupUi(this);
    setWindowTitle(tr("来源：%1").arg(TerminalText::shown(devicePath)));
    // Both stay hidden until an answer gives them content.
    m_ui->treeUploads->hide();
    m_ui->labelLibrary->hide();
    m_ui->labelStatus->setText(tr("正在读取设备上的文件 %1 …").arg(devicePath));
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_origin, &DeviceCopyOrigin::answered, this, &CDlgOrigin::showAnswer);
    // Connected before start(), so even an answer given at once reaches showAnswer().
    m_origin->start(ip, devicePath);
}

CDlgOrigin::~CDlgOrigin() = default;

QString CDlgOrigin::statusText() const
{
    return m_ui->labelStatus->text();
}

QString CDlgOrigin::libraryText() const
{
    return m_ui->labelLibrary->text();
}

QStringList CDlgOrigin::rows() const
{
    QStringList rows;
    // One string per upload row, with its columns joined by "|".
    for (int n = 0; n < m_ui->treeUploads->topLevelItemCount(); ++n) {
        const QTreeWidgetItem *item = m_ui->treeUploads->topLevelItem(n);
        QStringList columns;
        for (int column = 0; column < item->columnCount(); ++column)
            columns.append(item->text(column));
        rows.append(columns.join(QLatin1Char('|')));
    }
    return rows;
}

void CDlgOrigin::showAnswer(const DeviceCopyOrigin::Answer &answer)
{
    const QString path = TerminalText::shown(m_devicePath);
    // Checked in order: a failed read first, then an unreadable journal, then no matching upload.
    if (answer.code.failed()) {
        m_ui->labelStatus->setText(
            tr("无法读取设备上的文件 %1：%2").arg(path, ResultCode::text(answer.code)));
    } else if (!answer.journalRead) {
        m_ui->labelStatus->setText(tr("无法读取传输日志。"));
    } else if (answer.uploads.isEmpty()) {
        m_ui->labelStatus->setText(
            tr("设备上的 %1（SHA-256 %2）与本电脑日志中的任何发送记录都不一致。")
                .arg(path, QString::fromLatin1(answer.sha256.toHex())));
    } else {
        m_ui->labelStatus->setText(tr("设备上的 %1（SHA-256 %2）与下列发送记录的内容一致：")
                                       .arg(path, QString::fromLatin1(answer.sha256.toHex())));
        for (const JournalRecord &record : answer.uploads) {
            auto *item = new QTreeWidgetItem(m_ui->treeUploads);
            item->setText(
                0, record.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            // Written by any PC of the plant: text, whatever it holds.
            item->setText(1, TerminalText::shown(record.pcName()));
            item->setText(2, JournalRecord::actionTitle(record.action));
            // The same bytes may have gone to several devices: each upload names its own.
            item->setText(3, TerminalText::shown(record.deviceCode.isEmpty()
                                                     ? record.deviceAddress
                                                     : record.deviceCode.toUpper()));
            item->setText(4, TerminalText::shown(record.localPath));
        }
        m_ui->treeUploads->show();
    }
    // shown() comes here only when the file could not be read; otherwise it waits for the library
    // answer, even when the journal could not be read.
    if (answer.code.failed())
        emit shown();
    else
        findInLibrary(answer);
}

void CDlgOrigin::findInLibrary(const DeviceCopyOrigin::Answer &answer)
{
    // The device as the latest upload of these bytes recorded it.
    QString device;
    // Walks from the end of the list and takes the last upload that has a device code; device
    // stays empty if none has one.
    for (auto record = answer.uploads.crbegin(); record != answer.uploads.crend(); ++record) {
        if (!record->deviceCode.isEmpty()) {
            device = record->deviceCode.toUpper();
            break;
        }
    }
    const QString folder = ProgramLibrary::defaultFolder();
    // The lookup runs on the library database's worker, and the answer lambda updates the library
    // label on the dialog.
    DatabaseWorker::of(LibraryDatabase::of(folder))
        ->post(
            this,
            [folder, sha256 = answer.sha256, device] {
                return LibraryOrigin::find(folder, sha256, device);
            },
            [this](const LibraryOrigin::Answer &library) {
                QStringList lines;
                for (const LibraryOrigin::Match &match : library.matches)
                    lines << tr("程序库：%1").arg(TerminalText::shown(match.text()));
                // A lookup error is listed after any matches, so matches found before a failure
                // are still shown.
                if (library.error.failed())
                    lines << library.error.text();
                m_ui->labelLibrary->setText(lines.join(QLatin1Char('\n')));
                // The label appears only when there is a match or an error to show.
                m_ui->labelLibrary->setVisible(!lines.isEmpty());
                emit shown();
            });
}
