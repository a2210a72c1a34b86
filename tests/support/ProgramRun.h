#pragma once

#include <QString>
#include <QStringList>

// One run of a program of the project, to its end: its exit code and everything it printed.
// configHome becomes the child's XDG_CONFIG_HOME, so that it reads and writes the catalogue
// of the test's TestSettings folder. environment holds "NAME=value" entries set on top of the
// test's own environment ("NAME=" removes the variable).
struct ProgramRun
{
    int exitCode = -1; // -1 when it crashed or did not end within a minute
    QString out;
    QString err;

    // What the child gets besides its arguments.
    struct Setup
    {
        QByteArray input;         // its standard input, closed after these bytes
        QString outputFile;       // its standard output goes there instead ("/dev/full")
        QStringList environment;  // "NAME=value" entries added to this process's environment,
                                  // "NAME=" removed
        QString workingDirectory; // this process's own unless set
    };

    static ProgramRun run(const QString &program, const QStringList &args,
                          const QString &configHome, const Setup &setup = Setup());
};
