#pragma once

#include <QCommandLineParser>
#include <QStringList>

struct CtlCommand;

// A command's arguments read by its declaration: options by name, operands in order. The
// usual conventions hold: "--timeout=5", grouped short flags ("-qv"), "--" ending the options
// and options after operands. A negative number ("-1") is an operand, since no option is a
// digit.
class CtlArguments
{
public:
    // False with errorText() on an unknown option, a missing value or a value given to a flag.
    bool parse(const CtlCommand &command, const QStringList &args);
    QString errorText() const { return m_parser.errorText(); }

    bool isSet(const char *name) const;
    // The last value given, or an empty text.
    QString value(const char *name) const;

    QStringList operands;

private:
    QCommandLineParser m_parser;
};
