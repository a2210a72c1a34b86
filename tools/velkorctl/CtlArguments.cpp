#include "CtlArguments.h"

#include "CtlCommand.h"

#include <QRegularExpression>

namespace {

// Put before a negative number so that the parser takes it for an operand, and taken off
// again: a noncharacter, never part of a real argument.
const QChar kShield(0xFDD0);

QString unshielded(QString text)
{
    if (text.startsWith(kShield))
        text.remove(0, 1);
    return text;
}

} // namespace

bool CtlArguments::parse(const CtlCommand &command, const QStringList &args)
{
    for (const QVector<CtlOption> *list : {&command.options, &CtlCommand::commonOptions()}) {
        for (const CtlOption &option : *list) {
            QCommandLineOption parsed(option.nameList(), QString::fromUtf8(option.description));
            if (option.valueName)
                parsed.setValueName(QString::fromUtf8(option.valueName));
            m_parser.addOption(parsed);
        }
    }
    static const QRegularExpression negativeNumber(QStringLiteral("^-[0-9][0-9.]*$"));
    QStringList shielded{QStringLiteral("velkorctl")};
    for (const QString &arg : args)
        shielded << (negativeNumber.match(arg).hasMatch() ? kShield + arg : arg);
    if (!m_parser.parse(shielded))
        return false;
    operands.clear();
    for (const QString &operand : m_parser.positionalArguments())
        operands << unshielded(operand);
    return true;
}

bool CtlArguments::isSet(const char *name) const
{
    return m_parser.isSet(QString::fromUtf8(name));
}

QString CtlArguments::value(const char *name) const
{
    const QStringList values = m_parser.values(QString::fromUtf8(name));
    return values.isEmpty() ? QString() : unshielded(values.last());
}
