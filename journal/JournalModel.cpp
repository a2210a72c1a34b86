#include "journal/JournalModel.h"

#include "journal/JournalReader.h"
#include "platform/TerminalText.h"

#include <QLocale>

// A table model whose rows arrive page by page from a JournalReader. setFilter() empties the model
// and starts the reader, pageRead appends rows through addPage(), and counted stores the counts
// through takeCounts(). fetchMore() asks for the page after the last record held. The flags
// m_fetching, m_atEnd and m_waitingFirstPage keep one page in flight at a time and make loaded()
// fire once per filter, after both the first page and the counts are in, in whichever order they
// arrive.
JournalModel::JournalModel(const QString &journalPath, QObject *parent)
    : QAbstractTableModel(parent), m_reader(new JournalReader(journalPath, this))
{
    connect(m_reader, &JournalReader::pageRead, this, &JournalModel::addPage);
    connect(m_reader, &JournalReader::counted, this, &JournalModel::takeCounts);
    // A journal that cannot be read shows as empty, not as loading for ever.
    connect(m_reader, &JournalReader::failed, this, [this] {
        // Acts only when no counts have come; it then reports zero shown and zero total.
        if (m_shown < 0)
            takeCounts(0, 0);
    });
}

void JournalModel::setFilter(const JournalFilter &filter)
{
    beginResetModel();
    m_records.clear();
    m_shown = -1;
    m_total = -1;
    m_waitingFirstPage = true;
    // m_fetching stays true until the first page, so fetchMore() does not ask for another page
    // meanwhile; m_atEnd false lets the view ask later.
    m_fetching = true;
    m_atEnd = false;
    endResetModel();
    // The reader starts only after the view has seen the empty model.
    m_reader->setFilter(filter);
}

bool JournalModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void JournalModel::fetchMore(const QModelIndex &parent)
{
    // With no records there is no last record to continue from; m_fetching keeps a second request
    // from starting while one is pending.
    if (parent.isValid() || m_atEnd || m_fetching || m_records.isEmpty())
        return;
    m_fetching = true;
    // The reader gets the last record held, to read the page that follows it.
    m_reader->readPage(m_records.constLast());
}

void JournalModel::addPage(const JournalRecordList &records, bool last)
{
    m_fetching = false;
    m_atEnd = last;
    if (!records.isEmpty()) {
        // E.g. 100 rows held and a page of 50: rows 100 to 149 are inserted.
        beginInsertRows(QModelIndex(), m_records.size(), m_records.size() + records.size() - 1);
        m_records += records;
        endInsertRows();
    }
    if (m_waitingFirstPage) {
        m_waitingFirstPage = false;
        // If the counts are still missing, takeCounts() emits loaded() when they arrive.
        if (!isLoading())
            emit loaded();
    }
}

void JournalModel::takeCounts(qint64 shown, qint64 total)
{
    m_shown = shown;
    m_total = total;
    // Emits only once the first page is in too; otherwise addPage() emits it.
    if (!isLoading())
        emit loaded();
}

int JournalModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_records.size();
}

int JournalModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JournalModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const JournalRecord &r = m_records.at(index.row());
    if (role == RecordRole)
        return QVariant::fromValue(r);
    if (role == Qt::TextAlignmentRole && (index.column() == Size || index.column() == Duration))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && index.column() == Result)
        return QStringLiteral("%1 (%2)").arg(TerminalText::shown(r.resultText)).arg(r.resultCode);
    // Columns cut to fit the window are read whole here.
    if (role == Qt::ToolTipRole && (index.column() == DevicePath || index.column() == LocalPath))
        return TerminalText::shown(index.column() == DevicePath ? r.devicePath : r.localPath);
    if (role == Qt::ToolTipRole && index.column() == Pc)
        return r.hostId;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Time:
        return r.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Device:
        return r.deviceCode;
    case Address:
        return r.deviceAddress;
    case Pc:
        return TerminalText::shown(r.pcName());
    case Action:
        return JournalRecord::actionTitle(r.action);
    case DevicePath:
        return TerminalText::shown(r.devicePath);
    case LocalPath:
        return TerminalText::shown(r.localPath);
    case Size:
        // A negative size is left blank; other sizes get the system locale's digit grouping.
        return r.size < 0 ? QString() : QLocale::system().toString(r.size);
    case Result:
        // failed() decides which text shows, not the result code here.
        if (r.failed())
            return TerminalText::shown(r.resultText);
        // A success that says more (the mode asked for, a comparison's outcome) says it.
        return r.resultText.isEmpty() ? tr("成功")
                                      : tr("成功：%1").arg(TerminalText::shown(r.resultText));
    case Duration:
        // Milliseconds to seconds with one decimal: 1234 gives "1.2".
        return QString::number(double(r.durationMs) / 1000.0, 'f', 1);
    case Verified:
        return JournalRecord::verifiedTitle(r.verified);
    default:
        return {};
    }
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Time:
        return tr("时间");
    case Device:
        return tr("设备");
    case Address:
        return tr("地址");
    case Pc:
        return tr("电脑");
    case Action:
        return tr("操作");
    case DevicePath:
        return tr("设备路径");
    case LocalPath:
        return tr("本地路径");
    case Size:
        return tr("大小(字节)");
    case Result:
        return tr("结果");
    case Duration:
        return tr("用时(秒)");
    case Verified:
        return tr("校验");
    default:
        return {};
    }
}
