/*
 * Collects a folder name: a NameValidator limits what can be typed, OK is enabled only while the
 * field is non-empty, and the name is stored for folderName() only when OK is pressed, so a
 * cancelled dialog leaves it empty.
 */
#include "files/CDlgNewFolder.h"

#include "catalogue/NameValidator.h"
#include "ui_CDlgNewFolder.h"

#include <QDateTime>

CDlgNewFolder::CDlgNewFolder(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgNewFolder>())
{
    m_ui->setupUi(this);
    m_ui->nameEdit->setValidator(new NameValidator(this));
}

CDlgNewFolder::~CDlgNewFolder() = default;

QString CDlgNewFolder::dateName(const QDateTime &when)
{
    // "ddd" adds the short weekday name, so the name depends on the locale.
    return when.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss_ddd"));
}

void CDlgNewFolder::on_nameEdit_textChanged(const QString &text)
{
    m_ui->pushButtonOk->setEnabled(!text.isEmpty());
}

void CDlgNewFolder::on_pushButtonDate_clicked()
{
    m_ui->nameEdit->setText(dateName(QDateTime::currentDateTime()));
}

void CDlgNewFolder::on_pushButtonOk_clicked()
{
    // Taken here rather than read later, so only an accepted text becomes the folder name.
    m_name = m_ui->nameEdit->text();
    accept();
}

void CDlgNewFolder::on_pushButtonCancel_clicked()
{
    reject();
}
