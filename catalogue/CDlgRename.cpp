#include "catalogue/CDlgRename.h"

#include "catalogue/NameValidator.h"
#include "ui_CDlgRename.h"

CDlgRename::CDlgRename(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::CDlgRename>())
{
    m_ui->setupUi(this);
    m_ui->lineEdit->setValidator(new NameValidator(this));
}

CDlgRename::~CDlgRename() = default;

namespace {
QStringList &queuedAnswers()
{
    static QStringList answers;
    return answers;
}
} // namespace

void CDlgRename::setNextAnswer(const QString &name)
{
    queuedAnswers().append(name);
}

int CDlgRename::exec()
{
    if (queuedAnswers().isEmpty())
        return QDialog::exec();
    m_name = queuedAnswers().takeFirst();
    return m_name.isEmpty() ? Rejected : Accepted;
}

void CDlgRename::setName(const QString &name)
{
    m_name = name;
    m_ui->lineEdit->setText(name);
}

void CDlgRename::on_pushButtonOk_clicked()
{
    m_name = m_ui->lineEdit->text();
    accept();
}

void CDlgRename::on_pushButtonCancel_clicked()
{
    reject();
}
