/*
 * Runs the add-device dialog. Each tab's add button starts a search through one shared
 * CBorcastFindIp, or cancels it while that tab's search runs. Progress reports animate the status
 * dots and end the search by CAddDeviceCheck's timing; a result is judged and written on the
 * catalogue's database worker, and the answer shows a message box. Every stop goes through
 * stopSearch, which raises m_checks so a pending catalogue answer is dropped, swaps in a fresh
 * finder and discards queued calls. The running flags gate every slot, so late reports from an
 * ended search change nothing.
 */
#include "onboarding/CAddUdiskFast.h"

#include "catalogue/CatalogueStore.h"
#include "link/CBorcastFindIp.h"
#include "link/ResultCode.h"
#include "onboarding/CAddDeviceCheck.h"
#include "platform/MessageBox.h"
#include "platform/RegistrySettings.h"
#include "store/DatabaseWorker.h"
#include "ui_CAddUdiskFast.h"

#include <QRegExpValidator>

CAddUdiskFast::CAddUdiskFast(QWidget *parent) : QDialog(parent), ui(new Ui::CAddUdiskFast)
{
    ui->setupUi(this);
    // The same patterns as CAddDeviceCheck keep the add buttons in step with its checks.
    ui->uidEdit->setValidator(new QRegExpValidator(
        QRegExp(CAddDeviceCheck::udiskUidPattern(), Qt::CaseSensitive), ui->uidEdit));
    ui->ipEdit->setValidator(
        new QRegExpValidator(QRegExp(CAddDeviceCheck::ipPattern(), Qt::CaseSensitive), ui->ipEdit));
    ui->labelUdiskUidStatus->clear();
    // Fills in the address from the application key's "faststatic_ip" value; this dialog only
    // reads it.
    ui->ipEdit->setText(
        RegistrySettings::openApplicationKey()->value(QStringLiteral("faststatic_ip")).toString());
    // The form's texts do not pass through the text-changed slots; judge them once here.
    on_uidEdit_textChanged(ui->uidEdit->text());
    on_ipEdit_textChanged(ui->ipEdit->text());

    BroadCastFindDevRetDef::registerMetaType();
    renewFinder();
}

CAddUdiskFast::~CAddUdiskFast()
{
    disconnect();
    retireFinder();
}

void CAddUdiskFast::retireFinder()
{
    if (!m_find)
        return;
    // Clearing m_find makes a second call do nothing.
    CBorcastFindIp::retire(m_find);
    m_find = nullptr;
}

void CAddUdiskFast::renewFinder()
{
    retireFinder();
    m_find = new CBorcastFindIp(this);
    connect(m_find, &CBorcastFindIp::Sended, this, &CAddUdiskFast::FindProgress);
    connect(m_find, &CBorcastFindIp::SendedDone, this, &CAddUdiskFast::FindRet);
}

void CAddUdiskFast::done(int result)
{
    // accept() and reject() both end here, so the search stops however the dialog is dismissed.
    stopSearch();
    QDialog::done(result);
}

QLabel *CAddUdiskFast::statusLabel(int tab) const
{
    return tab == TabUdiskUid ? ui->labelUdiskUidStatus : ui->labelIpStatus;
}

QPushButton *CAddUdiskFast::addButton(int tab) const
{
    return tab == TabUdiskUid ? ui->addByUidButton : ui->addByIpButton;
}

void CAddUdiskFast::stopSearch()
{
    ++m_checks; // an answer of the catalogue still due starts nothing
    renewFinder();
    // What the search queued before it ended belongs to a search that is over.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

void CAddUdiskFast::resetTab(int tab)
{
    running(tab) = false;
    addButton(tab)->setText(tr("添加"));
    statusLabel(tab)->clear();
}

void CAddUdiskFast::showSearching(int tab)
{
    addButton(tab)->setText(tr("取消"));
    statusLabel(tab)->setText(CAddDeviceCheck::searchingText());
    running(tab) = true;
}

void CAddUdiskFast::startSearch(int tab, const QString &target, bool broadcastMode)
{
    m_dots = 0;
    // showSearching sets the running flag before startFind, so the gate in FindProgress does not
    // drop a first progress report.
    m_find->configure(target, CAddDeviceCheck::kIntervalMs, broadcastMode);
    showSearching(tab);
    m_find->startFind();
}

void CAddUdiskFast::on_doneButton_clicked()
{
    stopSearch();
    close();
}

void CAddUdiskFast::on_uidEdit_textEdited(const QString &arg1)
{
    // textEdited fires only for the user's own edits, so this setText does not trigger it again.
    ui->uidEdit->setText(arg1.toUpper());
}

void CAddUdiskFast::on_uidEdit_textChanged(const QString &arg1)
{
    QString text = arg1;
    int position = 0;
    // Only Acceptable enables the button; "A1" is Intermediate and leaves it off. validate takes
    // non-const references, hence the copies.
    ui->addByUidButton->setEnabled(ui->uidEdit->validator()->validate(text, position) ==
                                   QValidator::Acceptable);
}

void CAddUdiskFast::on_ipEdit_textChanged(const QString &arg1)
{
    QString text = arg1;
    int position = 0;
    ui->addByIpButton->setEnabled(ui->ipEdit->validator()->validate(text, position) ==
                                  QValidator::Acceptable);
}

void CAddUdiskFast::on_addByUidButton_clicked()
{
    if (m_uidRunning) {
        stopSearch();
        resetTab(TabUdiskUid);
        return;
    }
    m_dots = 0;
    const QString udiskUid = ui->uidEdit->text();
    // The catalogue is asked on its worker first; the search starts on its answer, and
    // cancelling meanwhile drops that.
    showSearching(TabUdiskUid);
    // Each look-up takes a number. If it is asked as 5, a cancel raises m_checks to 6 and the
    // answer for 5 is dropped.
    const int check = ++m_checks;
    DatabaseWorker::of(CatalogueStore::database())
        ->post(
            this, [udiskUid] { return CAddDeviceCheck::refuseKnownUdiskUid(udiskUid); },
            [this, check, udiskUid](const std::optional<CAddDeviceCheck::Verdict> &refusal) {
                if (check != m_checks || !running(TabUdiskUid))
                    return;
                if (!refusal) {
                    // Broadcast mode, because a router-mode device's address is not known
                    // beforehand.
                    startSearch(TabUdiskUid, udiskUid, true);
                    return;
                }
                resetTab(TabUdiskUid);
                MessageBox::information(this, refusal->title, refusal->text);
            });
}

void CAddUdiskFast::on_addByIpButton_clicked()
{
    if (m_ipRunning) {
        stopSearch();
        resetTab(TabIp);
        return;
    }
    // 0.0.0.0, a broadcast or a multicast address is no single device's address.
    if (!CAddDeviceCheck::isValidIp(ui->ipEdit->text())) {
        MessageBox::information(this, tr("错误"),
                                ui->ipEdit->text() + QLatin1Char(' ') +
                                    ResultCode::text(ResultCode::BadAddress));
        return;
    }
    // Connection mode: only the one typed address is asked.
    startSearch(TabIp, ui->ipEdit->text(), false);
}

void CAddUdiskFast::on_tabWidget_currentChanged(int index)
{
    // m_tab is set first, since FindProgress and FindRet act on the current tab.
    m_tab = index;
    stopSearch();
    // The search both tabs share is over: neither may keep offering to cancel it.
    resetTab(TabUdiskUid);
    resetTab(TabIp);
}

void CAddUdiskFast::FindProgress(int elapsed)
{
    if (!running(m_tab))
        return;
    if (CAddDeviceCheck::advancesDots(elapsed)) {
        // Cycles 1 to 5: after 5 comes 5 % 5 + 1 = 1.
        m_dots = m_dots % CAddDeviceCheck::kMaxDots + 1;
        statusLabel(m_tab)->setText(CAddDeviceCheck::searchingText(m_dots));
    } else if (CAddDeviceCheck::givesUp(elapsed)) {
        stopSearch();
        addButton(m_tab)->setText(tr("添加"));
        statusLabel(m_tab)->setText(CAddDeviceCheck::giveUpText());
        running(m_tab) = false;
    }
}

void CAddUdiskFast::FindRet(const BroadCastFindDevRetDef &result)
{
    if (!running(m_tab))
        return;
    // Clearing the running flag first means any further result from this search is ignored.
    resetTab(m_tab);
    // Written to the catalogue on its worker, and told on the answer.
    const bool byIp = m_tab == TabIp;
    DatabaseWorker::of(CatalogueStore::database())
        ->post(
            this, [result, byIp] { return CAddDeviceCheck::evaluate(result, byIp); },
            [this](const CAddDeviceCheck::Verdict &verdict) {
                if (verdict.outcome == CAddDeviceCheck::Outcome::Added)
                    emit RefreshDevList(0);
                MessageBox::information(this, verdict.title, verdict.text);
            });
}
