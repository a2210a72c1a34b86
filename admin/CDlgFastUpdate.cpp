#include "admin/CDlgFastUpdate.h"

#include "admin/CFirmwareImage.h"
#include "admin/CUpdateThread.h"
#include "admin/CVerCommand.h"
#include "catalogue/CUdiskType.h"
#include "ui_CDlgFastUpdate.h"

CDlgFastUpdate::CDlgFastUpdate(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgFastUpdate>())
{
    m_ui->setupUi(this);
    m_thread = new CUpdateThread(this);
    connect(m_thread, &CUpdateThread::ReportStatus, this, &CDlgFastUpdate::RecvStatus);
}

CDlgFastUpdate::~CDlgFastUpdate()
{
    m_thread->stop();
}

void CDlgFastUpdate::refuse(const QString &status)
{
    m_ui->pushButton_2->setEnabled(false);
    m_ui->labelStatus->setText(status);
}

void CDlgFastUpdate::prepare(const QString &ip, int typeNumber)
{
    UdiskVerDef version;
    if (CVerCommand(ip).queryVersion(&version) != 0) {
        m_ui->lineEditType->setText(tr("无法获取信息"));
        m_ui->lineEditCurrent->setText(tr("无法获取信息"));
        refuse(tr("未知设备。无法更新。"));
        return;
    }
    // The catalogued type decides the image, not the code the device reports.
    const CUdiskType type(typeNumber);
    m_ui->lineEditType->setText(type.name());
    m_ui->lineEditCurrent->setText(version.software);
    if (typeNumber == CUdiskType::Unknown) {
        refuse(tr("未知设备。无法更新。"));
        return;
    }

    CFirmwareImage image(CFirmwareImage::pathFor(typeNumber));
    if (image.check() != CFirmwareImage::Ok) {
        m_ui->lineEditNew->setText(tr("未知文件"));
        refuse(tr("没有找到升级文件。"));
        return;
    }
    m_ui->lineEditNew->setText(image.versionText());
    m_thread->setTarget(ip, image.path());
}

void CDlgFastUpdate::RecvStatus(int status, int value)
{
    if (status < 0 || status == CUpdateThread::Done)
        m_ui->pushButton_2->setEnabled(true);
    if (status < 0 || status == CUpdateThread::Done || status == CUpdateThread::Progress)
        m_ui->labelStatus->setText(CUpdateThread::statusText(status, value));
}

void CDlgFastUpdate::on_pushButton_2_clicked()
{
    m_ui->labelStatus->setText(tr("正准备升级。"));
    m_ui->pushButton_2->setEnabled(false);
    m_thread->startUpdate();
}

void CDlgFastUpdate::on_pushButton_clicked()
{
    m_thread->stop();
    accept();
}
