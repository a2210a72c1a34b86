#include "journal/JournalModel.h"

#include <QLocale>

JournalModel::JournalModel(QObject *parent) : QAbstractTableModel(parent) {}

void JournalModel::setRecords(const JournalRecordList &records)
{
    beginResetModel();
    m_records = records;
    endResetModel();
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
        return QStringLiteral("%1 (%2)").arg(r.resultText).arg(r.resultCode);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Time:
        return r.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Device:
        return r.deviceCode;
    case Address:
        return r.deviceAddress;
    case Action:
        return JournalRecord::actionTitle(r.action);
    case DevicePath:
        return r.devicePath;
    case LocalPath:
        return r.localPath;
    case Size:
        return r.size < 0 ? QString() : QLocale::system().toString(r.size);
    case Result:
        return r.failed() ? r.resultText : tr("成功");
    case Duration:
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
