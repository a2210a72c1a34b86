#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

struct CtlCommand;

// A command's arguments read by its declaration: options by name, operands in order. The
// usual conventions hold: "--timeout=5" and "--timeout 5", grouped short flags ("-qv"), "--"
// ending the options, "-" an operand, and options after operands. A negative number ("-1")
// is an operand, since no option is a digit.
class CtlArguments
{
public:
    // False on an unknown option, a missing value or a value given to a flag: errorOperand()
    // is the option at fault ("--bogus") and errorText() says why, in the user's language.
    bool parse(const CtlCommand &command, const QStringList &args);
    QString errorOperand() const { return m_errorOperand; }
    QString errorText() const { return m_errorText; }

    bool isSet(const char *name) const;
    // The last value given, or an empty text.
    QString value(const char *name) const;
    // Every value given, in order (an option given more than once).
    QStringList values(const char *name) const;

    QStringList operands;

private:
    struct Option
    {
        QStringList names;
        bool takesValue = false;
        bool set = false;
        QStringList values;
    };

    Option *find(const QString &name);
    const Option *find(const QString &name) const;
    bool takeShortOptions(const QStringList &args, int *index);
    bool takeLongOption(const QStringList &args, int *index);
    bool fail(const QString &operand, const QString &why);

    QVector<Option> m_options;
    QString m_errorOperand;
    QString m_errorText;
};
