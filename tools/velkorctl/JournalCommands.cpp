// velkorctl journal: the transfer journal that the client and velkorctl write.
#include "CtlCommand.h"

#include "journal/JournalExport.h"
#include "journal/JournalFilter.h"
#include "journal/TransferJournal.h"

#include <QJsonArray>

namespace {

int runJournal(const QStringList &args);

const CtlCommand journalCommand(
    "journal", "[--device CODE|IP] [--since YYYY-MM-DD] [--failed] [--json]",
    "list the transfer journal, oldest first: every upload, download, deletion, rename, new "
    "folder, format, firmware update and sync action of this user, with its result",
    runJournal);

QString sizeColumn(qint64 size)
{
    return size < 0 ? QStringLiteral("-") : QString::number(size);
}

int runJournal(const QStringList &args)
{
    JournalFilter filter;
    bool json = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--json")) {
            json = true;
        } else if (arg == QLatin1String("--failed")) {
            filter.result = JournalFilter::Result::Failed;
        } else if (arg == QLatin1String("--device") && i + 1 < args.size()) {
            filter.device = args.at(++i);
        } else if (arg == QLatin1String("--since") && i + 1 < args.size()) {
            filter.since = QDate::fromString(args.at(++i), Qt::ISODate);
            if (!filter.since.isValid())
                return ctlUsageError(journalCommand, QStringLiteral("not a date: ") + args.at(i));
        } else {
            return ctlUsageError(journalCommand, QStringLiteral("unknown argument: ") + arg);
        }
    }

    TransferJournal journal;
    JournalRecordList records;
    if (!journal.readAll(&records)) {
        ctlErr() << "cannot read the journal " << journal.path() << ": " << journal.errorString()
                 << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    QJsonArray array;
    for (const JournalRecord &r : qAsConst(records)) {
        if (!filter.matches(r))
            continue;
        if (json) {
            array.append(JournalExport::toJson(r));
            continue;
        }
        const QString path =
            r.localPath.isEmpty()
                ? r.devicePath
                : r.devicePath +
                      (r.action == JournalRecord::Action::Download ? QStringLiteral(" -> ")
                                                                   : QStringLiteral(" <- ")) +
                      r.localPath;
        ctlOut() << r.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "  "
                 << JournalRecord::actionName(r.action).leftJustified(15) << ' '
                 << r.deviceCode.leftJustified(8) << ' ' << r.deviceAddress.leftJustified(15) << ' '
                 << sizeColumn(r.size).rightJustified(10) << "  "
                 << (r.failed() ? QStringLiteral("FAILED %1 %2").arg(r.resultCode).arg(r.resultText)
                                : QStringLiteral("ok"))
                 << "  " << path << '\n';
    }
    if (json)
        ctlPrintJson(array);
    ctlOut().flush();
    return CtlExit::Ok;
}

} // namespace
