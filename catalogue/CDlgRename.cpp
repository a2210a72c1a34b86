/*
 * Asks for a name in a line edit checked by NameValidator, and keeps the accepted text in m_name.
 * A queue shared by all instances lets tests answer exec() in advance: each queued answer is used
 * by one exec() call, in order, and that call records the text the edit held.
 */
#include "catalogue/CDlgRename.h"

#include "catalogue/NameValidator.h"
#include "ui_CDlgRename.h"

CDlgRename::CDlgRename(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::CDlgRename>())
{
    m_ui->setupUi(this);
    m_ui->nameEdit->setValidator(new NameValidator(this));
}

CDlgRename::~CDlgRename() = default;

namespace {
QStringList &queuedAnswers()
{
    static QStringList answers;
    return answers;
}

QString &offered()
{
    static QString text;
    return text;
}
} // namespace

void CDlgRename::setNextAnswer(const QString &name)
{
    queuedAnswers().append(name);
}

QString CDlgRename::lastOffered()
{
    return offered();
}

int CDlgRename::exec()
{
    if (queuedAnswers().isEmpty())
        return QDialog::exec();
    // The offered text is recorded before the answer is taken, e.g. setName("O1234.NC") followed
    // by a queued "O5678" leaves lastOffered() as "O1234.NC" and name() as "O5678".
    offered() = m_ui->nameEdit->text();
    m_name = queuedAnswers().takeFirst();
    return m_name.isEmpty() ? Rejected : Accepted;
}

void CDlgRename::setName(const QString &name, Selection selection)
{
    m_name = name;
    m_ui->nameEdit->setText(name);
    // "O1234.NC" selects "O1234"; a name that starts with its only dot is all base.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at 0 (".nc") or no dot (-1) selects the whole name.
    const int length = selection == Selection::BaseName && dot > 0 ? dot : name.size();
    m_ui->nameEdit->setSelection(0, length);
    m_ui->nameEdit->setFocus();
}

void CDlgRename::setRetry(const QString &typed)
{
    m_ui->nameEdit->setText(typed);
    m_ui->nameEdit->selectAll();
    m_ui->nameEdit->setFocus();
}

void CDlgRename::on_pushButtonOk_clicked()
{
    m_name = m_ui->nameEdit->text();
    accept();
}

void CDlgRename::on_pushButtonCancel_clicked()
{
    reject();
}
