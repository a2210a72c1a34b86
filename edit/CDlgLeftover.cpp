/*
 * Shows one leftover edit copy and ends exec() with the Choice of the button pressed: Upload, Open
 * or Discard, or Rejected (Later) when closed any other way.
 */
#include "edit/CDlgLeftover.h"

#include "ui_CDlgLeftover.h"

#include <QDir>
#include <QLocale>

CDlgLeftover::CDlgLeftover(const EditSession::Leftover &leftover, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgLeftover>())
{
    m_ui->setupUi(this);
    // Names from the device and the file system: shown as plain text (the form says so).
    m_ui->labelDevice->setText(
        leftover.deviceCode.isEmpty()
            ? leftover.ip
            : QStringLiteral("%1（%2）").arg(leftover.deviceCode, leftover.ip));
    m_ui->labelPath->setText(leftover.devicePath);
    // The change time is shown in the user's locale, in short form.
    m_ui->labelChanged->setText(QLocale().toString(leftover.changed, QLocale::ShortFormat));
    m_ui->labelCopy->setText(QDir::toNativeSeparators(leftover.localPath));
    // done() ends exec() with the Choice value, which the caller reads as the dialog's answer.
    connect(m_ui->pushUpload, &QPushButton::clicked, this, [this] { done(Upload); });
    connect(m_ui->pushOpen, &QPushButton::clicked, this, [this] { done(Open); });
    connect(m_ui->pushDiscard, &QPushButton::clicked, this, [this] { done(Discard); });
}

CDlgLeftover::~CDlgLeftover() = default;
