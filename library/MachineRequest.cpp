/*
 * Recognises request files saved at a machine's control and builds the answers written back over
 * them. A MachineRequest holds two lists, file-name wildcard patterns and the comment forms that
 * precede a program name, and falls back to defaults when either is empty. isRequestName filters
 * device file names, then programAsked reads the program name from the first parenthesised comment
 * of the downloaded bytes. answerLine and controlText turn an outcome into one upper-case ASCII
 * comment, and answerFile adds the end of line.
 */
#include "library/MachineRequest.h"

#include "library/ProgramName.h"
#include "platform/RegistrySettings.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSettings>

// An empty list, such as a setting that is absent or holds only commas, selects the defaults
// rather than matching nothing.
MachineRequest::MachineRequest(const QStringList &patterns, const QStringList &forms)
    : m_patterns(patterns.isEmpty() ? defaultPatterns() : patterns),
      m_forms(forms.isEmpty() ? defaultForms() : forms)
{}

QStringList MachineRequest::defaultPatterns()
{
    return {QStringLiteral("O9999")};
}

QStringList MachineRequest::defaultForms()
{
    return {QStringLiteral("REQ"), QStringLiteral("PRG=")};
}

QStringList MachineRequest::splitSetting(const QString &text)
{
    QStringList parts;
    // Each part is trimmed, so " O9999 , ,REQ" gives "O9999" and "REQ".
    for (const QString &part : text.split(QLatin1Char(','))) {
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    }
    return parts;
}

MachineRequest MachineRequest::fromSettings()
{
    const std::unique_ptr<QSettings> settings = RegistrySettings::openApplicationKey();
    // A list setting read back from an ini file may come as a list already.
    const auto list = [&](const char *key) {
        const QVariant value = settings->value(QLatin1String(key));
        return splitSetting(value.type() == QVariant::StringList
                                ? value.toStringList().join(QLatin1Char(','))
                                : value.toString());
    };
    return MachineRequest(list("request_program"), list("request_forms"));
}

bool MachineRequest::isRequestName(const QString &fileName) const
{
    for (const QString &pattern : m_patterns) {
        // The wildcard expression is anchored, so the whole file name must match: "O9999" matches
        // "o9999" but not "O99990".
        const QRegularExpression expression(
            QRegularExpression::wildcardToRegularExpression(pattern),
            QRegularExpression::CaseInsensitiveOption);
        if (expression.match(fileName).hasMatch())
            return true;
    }
    return false;
}

QString MachineRequest::programAsked(const QByteArray &bytes) const
{
    // Only the first '(' in the bytes counts, and its ')' must come before the next newline;
    // otherwise there is no request.
    const int open = bytes.indexOf('(');
    if (open < 0)
        return QString();
    const int close = bytes.indexOf(')', open + 1);
    const int line = bytes.indexOf('\n', open + 1);
    if (close < 0 || (line >= 0 && line < close))
        return QString();
    const QString comment = QString::fromLatin1(bytes.mid(open + 1, close - open - 1)).trimmed();
    // Forms are tried in order and the first that yields an acceptable name wins; a form that is
    // rejected moves on to the next.
    for (const QString &form : m_forms) {
        if (!comment.startsWith(form, Qt::CaseInsensitive))
            continue;
        // With "REQ", "(REQ O1234)" leaves " O1234", which passes; "(REQO1234)" leaves "O1234",
        // which starts with a letter and is skipped.
        const QString rest = comment.mid(form.size());
        // "REQ" must stand apart from the name; "PRG=" ends in its own mark.
        if (form.back().isLetterOrNumber() && !rest.isEmpty() && !rest.front().isSpace())
            continue;
        QString name = rest.trimmed();
        // The name must be a single word that ProgramName::problem finds nothing wrong with.
        if (name.isEmpty() || name.contains(QRegularExpression(QStringLiteral("\\s"))) ||
            !ProgramName::problem(name).isEmpty())
            continue;
        static const QRegularExpression digits(QStringLiteral("\\A[0-9]+\\z"));
        // "(PRG=1234)" gives "1234", which becomes "O1234"; the result is always upper case.
        if (digits.match(name).hasMatch())
            name.prepend(QLatin1Char('O'));
        return name.toUpper();
    }
    return QString();
}

QString MachineRequest::controlText(const QString &text)
{
    QString shown;
    for (const QChar c : text.toUpper()) {
        const ushort u = c.unicode();
        if (u == '(' || u == ')')
            continue;
        // Control characters are replaced with '?' as well, so a tab becomes '?' and is not
        // collapsed by simplified().
        shown += u >= 0x20 && u < 0x7f ? c : QLatin1Char('?');
    }
    return shown.simplified();
}

QString MachineRequest::answerLine(Answer answer, const QString &program, int revision,
                                   qint64 timeMs, const QString &reason)
{
    // Not translated: the control shows ASCII, and every PC answers alike.
    QString text;
    switch (answer) {
    case Answer::Sent:
        text = QStringLiteral("SENT %1 R%2 %3")
                   .arg(program)
                   .arg(revision)
                   .arg(QDateTime::fromMSecsSinceEpoch(timeMs).toLocalTime().toString(
                       QStringLiteral("yyyy-MM-dd HH:mm")));
        break;
    case Answer::NotApproved:
        text = QStringLiteral("NOT APPROVED %1 FOR THIS MACHINE").arg(program);
        break;
    case Answer::Unknown:
        text = QStringLiteral("UNKNOWN PROGRAM %1").arg(program);
        break;
    case Answer::Failed:
        text = QStringLiteral("FAILED %1 %2").arg(program, reason);
        break;
    }
    // The parentheses are added only after controlText, so the text cannot close the comment
    // early.
    return QLatin1Char('(') + controlText(text) + QLatin1Char(')');
}

QByteArray MachineRequest::answerFile(const QString &line)
{
    return line.toLatin1() + '\n';
}
