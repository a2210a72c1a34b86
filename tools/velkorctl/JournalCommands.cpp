// velkorctl journal: the transfer journal that the client and velkorctl write.
#include "CtlCommand.h"

#include "journal/JournalExport.h"
#include "journal/JournalFilter.h"
#include "journal/TransferJournal.h"

#include <QJsonDocument>

namespace {

int runJournal(const QStringList &args);

const CtlCommand journalCommand(
    "journal", "[--device CODE|IP] [--since YYYY-MM-DD] [--failed] [--json] | --prune DAYS",
    "list the transfer journal, oldest first: every upload, download, deletion, rename, new "
    "folder, format, firmware update and sync action of this user, with its result; or, with "
    "--prune, remove the records older than DAYS days",
    runJournal);

QString sizeColumn(qint64 size)
{
    return size < 0 ? QStringLiteral("-") : QString::number(size);
}

QString textLine(const JournalRecord &r)
{
    const QString path = r.localPath.isEmpty() ? r.devicePath
                                               : r.devicePath +
                                                     (r.action == JournalRecord::Action::Download
                                                          ? QStringLiteral(" -> ")
                                                          : QStringLiteral(" <- ")) +
                                                     r.localPath;
    return r.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral("  ") + JournalRecord::actionName(r.action).leftJustified(15) +
           QLatin1Char(' ') + r.deviceCode.leftJustified(8) + QLatin1Char(' ') +
           r.deviceAddress.leftJustified(15) + QLatin1Char(' ') +
           sizeColumn(r.size).rightJustified(10) + QStringLiteral("  ") +
           (r.failed() ? QStringLiteral("FAILED %1 %2").arg(r.resultCode).arg(r.resultText)
                       : QStringLiteral("ok")) +
           QStringLiteral("  ") + path + QLatin1Char('\n');
}

// One element of the indented JSON array, as QJsonDocument writes it: the object one level in.
QString jsonElement(const JournalRecord &r)
{
    QString text = QString::fromUtf8(QJsonDocument(JournalExport::toJson(r)).toJson());
    text.chop(1);
    text.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    return QStringLiteral("    ") + text;
}

int prune(const QString &daysText)
{
    bool number = false;
    const int days = daysText.toInt(&number);
    if (!number || days <= 0)
        return ctlUsageError(journalCommand,
                             QStringLiteral("DAYS is a positive number of days: ") + daysText);
    TransferJournal journal;
    const int removed = journal.prune(days);
    if (removed < 0) {
        ctlErr() << "cannot prune the journal " << journal.path() << ": " << journal.errorString()
                 << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    ctlOut() << "removed " << removed << " records older than " << days << " days\n";
    ctlOut().flush();
    return CtlExit::Ok;
}

int runJournal(const QStringList &args)
{
    JournalFilter filter;
    bool json = false;
    QString pruneDays;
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
        } else if (arg == QLatin1String("--prune") && i + 1 < args.size()) {
            pruneDays = args.at(++i);
        } else {
            return ctlUsageError(journalCommand, QStringLiteral("unknown argument: ") + arg);
        }
    }
    if (!pruneDays.isNull()) {
        if (args.size() != 2)
            return ctlUsageError(journalCommand, QStringLiteral("--prune stands alone"));
        return prune(pruneDays);
    }

    // Records stream from the database to the output: a journal of any length is listed in
    // the memory of one record.
    TransferJournal journal;
    journal.pruneIfDue();
    bool first = true;
    const bool read =
        journal.read(filter, TransferJournal::Order::OldestFirst, [&](const JournalRecord &r) {
            if (json)
                ctlOut() << (first ? "[\n" : ",\n") << jsonElement(r);
            else
                ctlOut() << textLine(r);
            first = false;
            return true;
        });
    if (!read) {
        ctlOut().flush();
        ctlErr() << "cannot read the journal " << journal.path() << ": " << journal.errorString()
                 << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    if (json)
        ctlOut() << (first ? "[\n]\n" : "\n]\n");
    ctlOut().flush();
    return CtlExit::Ok;
}

} // namespace
