/*
 * Edits a shortcut's path and name: callers set m_path and m_name, call transferData(true) before
 * showing, and call transferData(false) after it is accepted to read back the edits.
 */
#include "catalogue/CDlgFav.h"

#include "ui_CDlgFav.h"

CDlgFav::CDlgFav(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::CDlgFav>())
{
    m_ui->setupUi(this);
}

CDlgFav::~CDlgFav() = default;

void CDlgFav::transferData(bool toWidgets)
{
    if (toWidgets) {
        m_ui->lineEditPath->setText(m_path);
        m_ui->lineEditName->setText(m_name);
    } else {
        m_path = m_ui->lineEditPath->text();
        m_name = m_ui->lineEditName->text();
    }
}

void CDlgFav::on_pushButtonAdd_clicked()
{
    accept();
}

void CDlgFav::on_pushButtonCancel_clicked()
{
    reject();
}
