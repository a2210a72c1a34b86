// velkorctl journal: the transfer journal that the client and velkorctl write.
#include "CtlArguments.h"
#include "CtlCommand.h"

#include "journal/JournalExport.h"
#include "journal/JournalFilter.h"
#include "journal/TransferJournal.h"
#include "link/ResultCode.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

// The context of this file's texts in the catalogues.
struct JournalCommands
{
    // Lists or prunes the transfer journal that TransferJournal keeps. runJournal either hands
    // --prune, which must be given alone, to prune, or builds a JournalFilter from --device,
    // --since and --failed. It then streams the matching records oldest first through a callback.
    // Each record is written either as one text line built by textLine and resultWords, or as a
    // piece of JSON from JsonRecords. JsonRecords learns ctlPrintJson's layout from a throwaway
    // document, so the streamed output matches what ctlPrintJson would print for the whole array.
    Q_DECLARE_TR_FUNCTIONS(JournalCommands)
};

namespace {

int runJournal(const CtlArguments &args);

// --prune turns the command into a deletion, so runJournal refuses it together with any of the
// listing options.
const CtlCommand journalCommand(
    "journal", "",
    {{"device", "DEVICE",
      QT_TRANSLATE_NOOP("CtlHelp", "only this device: an address, a catalogue name or a U-code")},
     {"since", "YYYY-MM-DD", QT_TRANSLATE_NOOP("CtlHelp", "only from this day on")},
     {"failed", nullptr, QT_TRANSLATE_NOOP("CtlHelp", "only what failed")},
     kCtlJsonOption,
     {"prune", "DAYS",
      QT_TRANSLATE_NOOP("CtlHelp", "list nothing: remove the records older than DAYS days now")}},
    QT_TRANSLATE_NOOP(
        "CtlHelp",
        "list the transfer journal, oldest first: every upload, download, deletion, rename, new "
        "folder, empty file, mode, re-plug, format, firmware update, comparison, edit and sync "
        "action of this user, cancelled transfers too, with its result"),
    runJournal);

// A negative size is printed as "-", keeping the right-aligned column free of negative numbers.
QString sizeColumn(qint64 size)
{
    return size < 0 ? QStringLiteral("-") : QString::number(size);
}

// "ok", "skipped" (the user or --no-clobber kept what was there), "begun" (its outcome is
// another record), "UNKNOWN CODE TEXT" (no answer told whether it was done) or
// "FAILED CODE TEXT".
QString resultWords(const JournalRecord &r)
{
    // The three special codes are tested before failed(), so they get their own words whatever
    // failed() says of them.
    if (r.resultCode == ResultCode::Skipped)
        return QStringLiteral("skipped");
    if (r.resultCode == ResultCode::Begun)
        return QStringLiteral("begun");
    if (r.resultCode == ResultCode::OutcomeUnknown)
        return QStringLiteral("UNKNOWN %1 %2").arg(r.resultCode).arg(r.resultText);
    return r.failed() ? QStringLiteral("FAILED %1 %2").arg(r.resultCode).arg(r.resultText)
                      : QStringLiteral("ok");
}

// Fixed columns: time, action (15), device code (8), address (15) and size (10, right-aligned).
// leftJustified pads without truncating, so a longer value widens its column instead of being cut.
QString textLine(const JournalRecord &r)
{
    // A download shows the device path, then " -> " and the local path; every other action with a
    // local path shows " <- ". With no local path, only the device path is shown.
    const QString path = r.localPath.isEmpty() ? r.devicePath
                                               : r.devicePath +
                                                     (r.action == JournalRecord::Action::Download
                                                          ? QStringLiteral(" -> ")
                                                          : QStringLiteral(" <- ")) +
                                                     r.localPath;
    // What devices and file systems named is escaped: one record stays one line.
    return r.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral("  ") + JournalRecord::actionName(r.action).leftJustified(15) +
           QLatin1Char(' ') + ctlTerminalText(r.deviceCode).leftJustified(8) + QLatin1Char(' ') +
           ctlTerminalText(r.deviceAddress).leftJustified(15) + QLatin1Char(' ') +
           sizeColumn(r.size).rightJustified(10) + QStringLiteral("  ") +
           ctlTerminalText(resultWords(r)) + QStringLiteral("  ") + ctlTerminalText(path) +
           QLatin1Char('\n');
}

// The JSON document of ctlPrintJson() written a record at a time: the text before the
// records, each record indented as the document indents it, and the text after them.
class JsonRecords
{
public:
    // Builds {"records": [marker], "version": ...} the way ctlPrintJson indents it, then splits it
    // around the marker. QJsonObject orders its keys, so records comes before version.
    JsonRecords()
    {
        const QString marker = QStringLiteral("velkor-record");
        const QString document = QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("records"), QJsonArray{marker}},
                                      {QStringLiteral("version"), kCtlJsonVersion}})
                .toJson(QJsonDocument::Indented));
        // The quote is included so that the match is the marker's string value, not some other
        // place the word could appear.
        const int at = document.indexOf(QLatin1Char('"') + marker);
        // The start of the marker's line: everything before it becomes m_before, and the spaces
        // from there up to the quote become m_indent.
        const int lineStart = document.lastIndexOf(QLatin1Char('\n'), at) + 1;
        m_indent = document.mid(lineStart, at - lineStart);
        m_before = document.left(lineStart);
        // From the newline after the marker to the end: the array's close, the version key and the
        // object's close.
        m_after = document.mid(document.indexOf(QLatin1Char('\n'), at));
    }

    QString next(const JournalRecord &record)
    {
        // toJson writes an indented document ending in a newline. The newline is chopped, and each
        // inner line gets m_indent so that the record nests at the array's depth.
        QString text = QString::fromUtf8(QJsonDocument(JournalExport::toJson(record)).toJson());
        text.chop(1);
        text.replace(QLatin1Char('\n'), QLatin1Char('\n') + m_indent);
        // The first record is preceded by the document's opening text and each later one by ",\n";
        // m_count is raised in the same step.
        const QString start = m_count++ == 0 ? m_before : QStringLiteral(",\n");
        return start + m_indent + text;
    }
    // Whether a record came, and with it the text before the records.
    bool any() const { return m_count > 0; }
    // Printed only when any() is true; with no records, runJournal prints a whole empty document
    // instead.
    QString after() const { return m_after; }

private:
    // Opening text of the document up to the start of the first record's line.
    QString m_before;
    // Spaces that Indented output puts before an array element.
    QString m_indent;
    // Closing text of the document, from the newline after the last record.
    QString m_after;
    // Records written so far; only zero and non-zero matter.
    int m_count = 0;
};

int prune(const QString &daysText)
{
    // DAYS must parse as a whole number above zero: "0", "-3" and "1.5" are all usage errors.
    bool number = false;
    const int days = daysText.toInt(&number);
    if (!number || days <= 0)
        return ctlUsageError(journalCommand, QStringLiteral("--prune ") + daysText,
                             JournalCommands::tr("DAYS 应是正整数（天数）"));
    TransferJournal journal;
    const int removed = journal.prune(days);
    // A negative count from prune is the journal's failure signal; the journal's path and
    // errorString are reported.
    if (removed < 0) {
        return ctlFailure(journalCommand, journal.path(), journal.errorString());
    }
    // The count is hidden in quiet mode, and the flush runs either way.
    if (!ctlQuiet())
        ctlOut() << JournalCommands::tr("已删除 %1 条早于 %2 天的记录").arg(removed).arg(days)
                 << '\n';
    ctlOut().flush();
    return CtlExit::Ok;
}

int runJournal(const CtlArguments &args)
{
    // journal takes no operands; the first extra one is named in the error.
    if (!args.operands.isEmpty())
        return ctlUsageError(journalCommand, args.operands.first(),
                             JournalCommands::tr("多余的参数"));
    if (args.isSet("prune")) {
        // --prune deletes instead of listing, so any listing option beside it is a usage error
        // instead of being ignored.
        for (const char *other : {"device", "since", "failed", "json"}) {
            if (args.isSet(other))
                return ctlUsageError(journalCommand,
                                     JournalCommands::tr("--prune 不能与其它选项一起使用"));
        }
        return prune(args.value("prune"));
    }
    JournalFilter filter;
    const bool json = args.isSet("json");
    if (args.isSet("failed"))
        filter.result = JournalFilter::Result::Failed;
    if (args.isSet("device")) {
        filter.device = args.value("device");
        // ctlMatchDevice rewrites the word in place into what the filter compares against; a
        // non-zero status has already been reported.
        if (const int status = ctlMatchDevice(journalCommand, &filter.device))
            return status;
    }
    if (args.isSet("since")) {
        // Only the ISO form YYYY-MM-DD is accepted; anything else leaves the date invalid.
        filter.since = QDate::fromString(args.value("since"), Qt::ISODate);
        if (!filter.since.isValid())
            return ctlUsageError(journalCommand, QStringLiteral("--since ") + args.value("since"),
                                 JournalCommands::tr("不是日期（YYYY-MM-DD）"));
    }

    // Records stream from the database to the output: a journal of any length is listed in
    // the memory of one record.
    TransferJournal journal;
    // Due pruning runs before the read, so a listing can itself remove old records.
    journal.pruneIfDue();
    JsonRecords records;
    const bool read =
        journal.read(filter, TransferJournal::Order::OldestFirst, [&](const JournalRecord &r) {
            // Each record is written as it is read; JSON output starts with m_before on the first
            // record.
            ctlOut() << (json ? records.next(r) : textLine(r));
            return true;
        });
    // What was written before the failure is flushed first, so it comes ahead of the error.
    if (!read) {
        ctlOut().flush();
        return ctlFailure(journalCommand, journal.path(), journal.errorString());
    }
    // any() means the opening text has already been written, so only the closing text remains.
    // With no records nothing has been written, so the whole empty document is printed.
    if (json && records.any())
        ctlOut() << records.after();
    else if (json)
        ctlPrintJson({{QStringLiteral("records"), QJsonArray()}});
    ctlOut().flush();
    return CtlExit::Ok;
}

} // namespace
