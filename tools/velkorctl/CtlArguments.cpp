/*
 * Parses one command's argument list against the options that command declares plus the common
 * ones. parse first rebuilds its option table from those declarations, then walks the arguments
 * once. Each argument becomes an operand or goes to takeLongOption or takeShortOptions, which
 * record flags and values in the table or stop through fail. isSet, value and values then look an
 * option up by any of its names. parse clears earlier options and operands, so one object can be
 * parsed into again.
 */
#include "CtlArguments.h"

#include "CtlCommand.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// The context of this file's texts in the catalogues.
struct CtlArgumentsTexts
{
    // The tr context is "CtlArguments", the class name, not this struct's name.
    Q_DECLARE_TR_FUNCTIONS(CtlArguments)
};

bool isNegativeNumber(const QString &arg)
{
    // This matches a dash, a digit, then digits or dots. "-1" and "-2.5" are operands, while "-1a"
    // and "-.5" go on to option parsing.
    static const QRegularExpression negativeNumber(QStringLiteral("^-[0-9][0-9.]*$"));
    return negativeNumber.match(arg).hasMatch();
}

} // namespace

bool CtlArguments::parse(const CtlCommand &command, const QStringList &args)
{
    m_options.clear();
    operands.clear();
    // The command's own options come first, then the common ones. find returns the first match, so
    // a command option sharing a name with a common one shadows it.
    for (const QVector<CtlOption> *list : {&command.options, &CtlCommand::commonOptions()}) {
        for (const CtlOption &option : *list) {
            Option declared;
            declared.names = option.nameList();
            declared.takesValue = option.valueName != nullptr;
            m_options.append(declared);
        }
    }
    bool optionsEnded = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // A lone "-" and everything after "--" are operands. Operands and options may interleave,
        // and operands keep their order.
        if (optionsEnded || arg.size() < 2 || !arg.startsWith(QLatin1Char('-')) ||
            isNegativeNumber(arg)) {
            operands << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            if (!takeLongOption(args, &i))
                return false;
        } else if (!takeShortOptions(args, &i)) {
            return false;
        }
    }
    return true;
}

// "--name", "--name=VALUE" or "--name VALUE" at args[*index].
bool CtlArguments::takeLongOption(const QStringList &args, int *index)
{
    const QString &arg = args.at(*index);
    const int equals = arg.indexOf(QLatin1Char('='));
    // "--timeout=5" gives "--timeout" here, so errors quote the option without its value. mid(2)
    // below strips the dashes to the bare name.
    const QString written = equals < 0 ? arg : arg.left(equals);
    Option *option = find(written.mid(2));
    if (!option)
        return fail(written, CtlArgumentsTexts::tr("未知选项"));
    if (!option->takesValue) {
        if (equals >= 0)
            return fail(written, CtlArgumentsTexts::tr("这个选项不带值"));
        option->set = true;
    } else if (equals >= 0) {
        option->values << arg.mid(equals + 1);
    } else if (*index + 1 < args.size()) {
        // The pre-increment moves parse's loop index past the value so it is not read again. The
        // next argument is taken even if it starts with a dash, as in "--timeout -5".
        option->values << args.at(++*index);
    } else {
        return fail(written, CtlArgumentsTexts::tr("缺少这个选项的值"));
    }
    return true;
}

// "-qv": flags one letter each; a letter that takes a value takes the rest of the argument
// ("-t5") or the next one.
bool CtlArguments::takeShortOptions(const QStringList &args, int *index)
{
    const QString &arg = args.at(*index);
    // Each letter after the dash is looked up alone, so "-qv" sets both q and v. The first letter
    // that takes a value ends the group: "-qt5" sets q and gives t the value "5".
    for (int pos = 1; pos < arg.size(); ++pos) {
        const QString written = QLatin1Char('-') + arg.at(pos);
        Option *option = find(arg.mid(pos, 1));
        if (!option)
            return fail(written, CtlArgumentsTexts::tr("未知选项"));
        if (!option->takesValue) {
            option->set = true;
        } else if (pos + 1 < arg.size()) {
            option->values << arg.mid(pos + 1);
            return true;
        } else if (*index + 1 < args.size()) {
            option->values << args.at(++*index);
            return true;
        } else {
            return fail(written, CtlArgumentsTexts::tr("缺少这个选项的值"));
        }
    }
    return true;
}

// Records the offending option and reason, then returns false so callers can return its result
// directly.
bool CtlArguments::fail(const QString &operand, const QString &why)
{
    m_errorOperand = operand;
    m_errorText = why;
    return false;
}

CtlArguments::Option *CtlArguments::find(const QString &name)
{
    for (Option &option : m_options) {
        // Names come from nameList without dashes, so "q" and "quiet" find the same entry. Because
        // the long path also calls find, "--q" reaches it too.
        if (option.names.contains(name))
            return &option;
    }
    return nullptr;
}

const CtlArguments::Option *CtlArguments::find(const QString &name) const
{
    // The const overload reuses the non-const search and hands back a const pointer.
    return const_cast<CtlArguments *>(this)->find(name);
}

bool CtlArguments::isSet(const char *name) const
{
    const Option *option = find(QString::fromUtf8(name));
    // A value-taking option never has set raised, so it counts as set once it has a value.
    return option && (option->set || !option->values.isEmpty());
}

QString CtlArguments::value(const char *name) const
{
    const Option *option = find(QString::fromUtf8(name));
    // The last value wins: "--timeout 5 --timeout 7" gives "7".
    return option && !option->values.isEmpty() ? option->values.last() : QString();
}

QStringList CtlArguments::values(const char *name) const
{
    const Option *option = find(QString::fromUtf8(name));
    return option ? option->values : QStringList();
}
