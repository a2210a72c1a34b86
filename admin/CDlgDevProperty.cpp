#include "admin/CDlgDevProperty.h"

#include "admin/CInfoCommand.h"
#include "admin/CVerCommand.h"
#include "catalogue/CUdiskType.h"
#include "ui_CDlgDevProperty.h"

#include <limits>

namespace {

QString megabytes(quint32 value)
{
    return QStringLiteral("%1MB").arg(value);
}

int barValue(quint32 value)
{
    return int(qMin<quint32>(value, quint32(std::numeric_limits<int>::max())));
}

} // namespace

CDlgDevProperty::CDlgDevProperty(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgDevProperty>())
{
    m_ui->setupUi(this);
    m_ui->tabWidget->setCurrentIndex(0);
}

CDlgDevProperty::~CDlgDevProperty() = default;

void CDlgDevProperty::loadDevice(const QString &ip)
{
    UdiskInfoDef info;
    if (CInfoCommand(ip).queryInfo(&info) == 0) {
        m_ui->progressBarFree->setRange(0, barValue(info.totalMb));
        m_ui->progressBarFree->setValue(barValue(info.freeMb));
        m_ui->lineEditTotal->setText(megabytes(info.totalMb));
        m_ui->lineEditUsed->setText(megabytes(info.usedMb));
        m_ui->lineEditFree->setText(megabytes(info.freeMb));
        m_ui->progressBarSignal->setRange(0, 100);
        m_ui->progressBarSignal->setValue(info.signal);
        m_ui->lineEditWifi->setText(info.wifi);
        m_ui->lineEditIp->setText(info.ip);
    } else {
        const QString failed = tr("获取错误");
        m_ui->progressBarFree->setRange(0, 0);
        m_ui->progressBarFree->setValue(0);
        m_ui->lineEditTotal->setText(failed);
        m_ui->lineEditUsed->setText(failed);
        m_ui->lineEditFree->setText(failed);
        m_ui->progressBarSignal->setRange(0, 100);
        m_ui->progressBarSignal->setValue(0);
        m_ui->lineEditWifi->setText(failed);
        m_ui->lineEditIp->setText(failed);
    }

    UdiskVerDef version;
    if (CVerCommand(ip).queryVersion(&version) == 0) {
        m_ui->lineEditType->setText(CUdiskType(version.typeCode).name());
        m_ui->lineEditVersion->setText(
            tr("硬件:%1  软件:%2").arg(version.hardware, version.software));
        m_ui->lineEditUcode->setText(version.ucode);
        m_ui->lineEditRemark->setText(version.remark);
    } else {
        const QString failed = tr("获取错误");
        m_ui->lineEditType->setText(failed);
        m_ui->lineEditVersion->setText(failed);
        m_ui->lineEditUcode->setText(failed);
    }
}

void CDlgDevProperty::on_pushButtonOk_clicked()
{
    reject();
}
