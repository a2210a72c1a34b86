/*
 * Settings page that shows which database is in use, tests a plant database address and copies
 * this PC's data into it. Every database call goes through post, which runs the work on that
 * database's worker, counts it in m_pending and keeps the inputs disabled until every posted job
 * has answered. checkThen validates an address locally, tests it on a worker and records it in
 * m_answered when it answers; copy chains a successful check into PlantSetup::copyThisPc.
 * readyToStore and store compare the current input with the choice read at construction, so an
 * unchanged choice is never rewritten.
 */
#include "app/PlantSettingsPage.h"

#include "catalogue/CatalogueStore.h"
#include "platform/TerminalText.h"
#include "store/DatabaseWorker.h"
#include "store/PlantDatabase.h"
#include "ui_PlantSettingsPage.h"

namespace {

struct CheckAnswer
{
    PlantSetup::Use use;
    QString why;
};

// What the driver or the server said, on one line: its messages run over several lines with
// tabs, which a label would show as escapes.
QString serverText(const QString &text)
{
    return TerminalText::shown(text.simplified());
}

} // namespace

PlantSettingsPage::PlantSettingsPage(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::PlantSettingsPage>()),
      m_configured(PlantSetup::configured())
{
    m_ui->setupUi(this);
    m_ui->radioPlant->setChecked(m_configured.plant());
    // Its password (from the environment, or kept by an older version) is not shown.
    m_ui->lineEditUri->setText(m_configured.plant() ? PlantDatabase::redacted(m_configured.uri)
                                                    : QString());
    connect(m_ui->radioPlant, &QRadioButton::toggled, this, &PlantSettingsPage::enableInputs);
    enableInputs();
    if (m_configured.fromEnvironment)
        m_ui->labelPlantResult->setText(
            tr("环境变量 VELKOR_DATABASE 已设置，由它决定使用哪个数据库。"));
    connect(m_ui->pushCheck, &QPushButton::clicked, this, [this] { checkThen(nullptr); });
    connect(m_ui->pushCopy, &QPushButton::clicked, this, &PlantSettingsPage::copy);
    m_ui->labelPlantNow->setText(tr("正在读取数据库的状态…"));
    // The current status is read on the worker of the catalogue's present database, not of the
    // address typed in.
    post(
        CatalogueStore::database(), [] { return PlantSetup::status(); },
        [this](const PlantSetup::Status &status) { showStatus(status); });
}

PlantSettingsPage::~PlantSettingsPage() = default;

template<typename Work, typename Done>
void PlantSettingsPage::post(const QString &database, Work work, Done done)
{
    // Counted before posting: with two checks in flight m_pending is 2, and the inputs stay
    // disabled until both have answered.
    ++m_pending;
    enableInputs();
    DatabaseWorker::of(database)->post(this, std::move(work),
                                       [this, done = std::move(done)](const auto &answer) {
                                           // The count drops and the inputs are re-enabled before
                                           // done runs, so a done that posts again, as copy does,
                                           // disables them once more at once.
                                           --m_pending;
                                           enableInputs();
                                           done(answer);
                                       });
}

void PlantSettingsPage::showStatus(const PlantSetup::Status &status)
{
    if (!status.choice.plant()) {
        m_ui->labelPlantNow->setText(tr("现在使用：本电脑的文件。"));
        return;
    }
    const QString uri = TerminalText::shown(PlantDatabase::redacted(status.choice.uri));
    QString text =
        status.answers
            ? tr("现在使用：工厂数据库 %1，服务器应答（PostgreSQL %2）。")
                  .arg(uri, TerminalText::shown(status.serverVersion))
            : tr("现在使用：工厂数据库 %1，服务器没有应答：%2").arg(uri, serverText(status.error));
    // Records waiting locally for the server are reported only when there are any.
    if (status.spooled > 0)
        text += QLatin1Char('\n') +
                tr("本电脑上有 %1 条传输记录等待发送到服务器。").arg(status.spooled);
    m_ui->labelPlantNow->setText(text);
}

QString PlantSettingsPage::chosenUri() const
{
    // Empty whenever this PC's files are chosen, whatever the address field still holds.
    return m_ui->radioPlant->isChecked() ? m_ui->lineEditUri->text().trimmed() : QString();
}

bool PlantSettingsPage::chosenIsKept() const
{
    // For example, configured local with local still chosen counts as kept, as does a plant choice
    // whose field still shows the configured address in redacted form.
    return m_ui->radioPlant->isChecked() == m_configured.plant() &&
           (!m_configured.plant() || chosenUri() == PlantDatabase::redacted(m_configured.uri));
}

void PlantSettingsPage::enableInputs()
{
    // The environment decides while it is set: nothing here would change that.
    const bool free = m_pending == 0 && !m_configured.fromEnvironment;
    const bool plant = m_ui->radioPlant->isChecked();
    m_ui->radioLocal->setEnabled(free);
    m_ui->radioPlant->setEnabled(free);
    m_ui->lineEditUri->setEnabled(free && plant);
    m_ui->pushCheck->setEnabled(free && plant);
    m_ui->pushCopy->setEnabled(free && plant);
}

void PlantSettingsPage::checkThen(std::function<void()> answered)
{
    const QString uri = chosenUri();
    // Empty and malformed addresses are answered at once, without posting any work.
    if (uri.isEmpty()) {
        m_ui->labelPlantResult->setText(tr("请填写工厂数据库的连接地址。"));
        return;
    }
    // Read here: a text that is no address gets no worker of its own.
    QString invalid;
    if (!PlantDatabase::isValid(uri, &invalid)) {
        m_ui->labelPlantResult->setText(tr("这不是有效的连接地址：%1").arg(serverText(invalid)));
        return;
    }
    m_ui->labelPlantResult->setText(
        tr("正在连接 %1…").arg(TerminalText::shown(PlantDatabase::redacted(uri))));
    // The test runs on the worker for the typed address itself.
    post(
        uri,
        [uri] {
            CheckAnswer answer;
            answer.use = PlantSetup::check(uri, &answer.why);
            return answer;
        },
        [this, uri, answered](const CheckAnswer &answer) {
            const QString why = serverText(answer.why);
            if (answer.use == PlantSetup::Use::NotAUri) {
                m_ui->labelPlantResult->setText(tr("这不是有效的连接地址：%1").arg(why));
                return;
            }
            if (answer.use == PlantSetup::Use::Refused) {
                m_ui->labelPlantResult->setText(tr("数据库应答了，但拒绝了这台电脑：%1").arg(why));
                return;
            }
            if (answer.use != PlantSetup::Use::Done) {
                m_ui->labelPlantResult->setText(tr("无法连接到这个数据库：%1").arg(why));
                return;
            }
            // Only an address that answered is recorded; readyToStore requires this before a new
            // address may be kept.
            m_answered = uri;
            m_ui->labelPlantResult->setText(tr("连接成功。"));
            if (answered)
                answered();
        });
}

void PlantSettingsPage::copy()
{
    // Copying begins only after the check succeeds, and uses the address that check just recorded.
    checkThen([this] {
        const QString uri = m_answered;
        m_ui->labelPlantResult->setText(tr("正在复制本电脑的数据…"));
        post(
            uri, [uri] { return PlantSetup::copyThisPc(uri); },
            [this](const PlantSetup::Copied &copied) {
                if (!copied.ok) {
                    m_ui->labelPlantResult->setText(
                        tr("复制失败：%1").arg(serverText(copied.error)));
                    return;
                }
                m_ui->labelPlantResult->setText(
                    tr("已复制：%1 个设备，%2 个快捷方式，%3 条传输记录，%4 "
                       "个同步路径。数据库中原有的内容保持不变。")
                        .arg(copied.devices)
                        .arg(copied.shortcuts)
                        .arg(copied.records)
                        .arg(copied.syncPaths));
            });
    });
}

bool PlantSettingsPage::readyToStore() const
{
    const QString uri = chosenUri();
    // A local choice, an unchanged choice or an environment-decided one is always ready; a new
    // address is ready only if it is exactly the one that answered.
    return m_configured.fromEnvironment || chosenIsKept() || !m_ui->radioPlant->isChecked() ||
           (!uri.isEmpty() && uri == m_answered);
}

bool PlantSettingsPage::store()
{
    // Nothing is written when the environment decides or the choice is unchanged.
    if (m_configured.fromEnvironment || chosenIsKept())
        return true;
    QString why;
    // An empty address means this PC's files, and keep removes the stored setting.
    if (PlantSetup::keep(chosenUri(), &why))
        return true;
    m_ui->labelPlantResult->setText(TerminalText::shown(why));
    return false;
}
