/*
 * Sets up the about box from its form and replaces the description only when the branding gives a
 * non-empty about text.
 */
#include "app/CDlgAbout.h"

#include "app/Branding.h"
#include "ui_CDlgAbout.h"

CDlgAbout::CDlgAbout(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::CDlgAbout>())
{
    m_ui->setupUi(this);
    setWindowTitle(tr("关于.."));
    const QString about = Branding::aboutText();
    if (!about.isEmpty())
        m_ui->labelInfo->setText(about);
}

CDlgAbout::~CDlgAbout() = default;

QString CDlgAbout::descriptionText() const
{
    // Reads back what the label shows: either the branding text or the form's own text.
    return m_ui->labelInfo->text();
}

void CDlgAbout::on_okButton_clicked()
{
    close();
}
