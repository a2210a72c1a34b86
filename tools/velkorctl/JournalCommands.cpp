// velkorctl journal: the transfer journal that the client and velkorctl write.
#include "CtlArguments.h"
#include "CtlCommand.h"

#include "journal/JournalExport.h"
#include "journal/JournalFilter.h"
#include "journal/TransferJournal.h"

#include <QJsonArray>

namespace {

int runJournal(const CtlArguments &args);

const CtlCommand journalCommand(
    "journal", "",
    {{"device", "DEVICE", "only this device: an address, a catalogue name or a U-code"},
     {"since", "YYYY-MM-DD", "only from this day on"},
     {"failed", nullptr, "only what failed"},
     kCtlJsonOption},
    "list the transfer journal, oldest first: every upload, download, deletion, rename, new "
    "folder, format, firmware update and sync action of this user, with its result",
    runJournal);

QString sizeColumn(qint64 size)
{
    return size < 0 ? QStringLiteral("-") : QString::number(size);
}

int runJournal(const CtlArguments &args)
{
    if (!args.operands.isEmpty())
        return ctlUsageError(journalCommand,
                             QStringLiteral("unknown argument: ") + args.operands.first());
    JournalFilter filter;
    const bool json = args.isSet("json");
    if (args.isSet("failed"))
        filter.result = JournalFilter::Result::Failed;
    if (args.isSet("device")) {
        filter.device = args.value("device");
        if (const int status = ctlMatchDevice(journalCommand, &filter.device))
            return status;
    }
    if (args.isSet("since")) {
        filter.since = QDate::fromString(args.value("since"), Qt::ISODate);
        if (!filter.since.isValid())
            return ctlUsageError(journalCommand,
                                 QStringLiteral("not a date: ") + args.value("since"));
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
                 << ctlTerminalText(r.deviceCode).leftJustified(8) << ' '
                 << ctlTerminalText(r.deviceAddress).leftJustified(15) << ' '
                 << sizeColumn(r.size).rightJustified(10) << "  "
                 << ctlTerminalText(
                        r.failed()
                            ? QStringLiteral("FAILED %1 %2").arg(r.resultCode).arg(r.resultText)
                            : QStringLiteral("ok"))
                 << "  " << ctlTerminalText(path) << '\n';
    }
    if (json)
        ctlPrintJson({{QStringLiteral("records"), array}});
    ctlOut().flush();
    return CtlExit::Ok;
}

} // namespace
