/*
 * Runs a project program to its end for a test: its environment is this process's own with
 * XDG_CONFIG_HOME and the Setup entries applied, its standard input gets Setup::input and is then
 * closed, and its exit code and both outputs are collected once it ends.
 */
#include "support/ProgramRun.h"

#include <QProcess>

ProgramRun ProgramRun::run(const QString &program, const QStringList &args,
                           const QString &configHome, const Setup &setup)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    for (const QString &entry : setup.environment) {
        // "NAME=" takes NAME out of the environment.
        const int equals = entry.indexOf(QLatin1Char('='));
        // "LANG=" has its = at the last index and removes LANG; "LANG=C" sets LANG to C.
        if (equals == entry.size() - 1)
            env.remove(entry.left(equals));
        else
            env.insert(entry.left(equals), entry.mid(equals + 1));
    }
    process.setProcessEnvironment(env);
    if (!setup.workingDirectory.isEmpty())
        process.setWorkingDirectory(setup.workingDirectory);
    if (!setup.outputFile.isEmpty())
        process.setStandardOutputFile(setup.outputFile);
    process.start(program, args);
    if (process.waitForStarted()) {
        process.write(setup.input);
        process.closeWriteChannel();
    }
    ProgramRun result;
    // A timeout or a crash returns the defaults untouched: exitCode -1, with out and err empty.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
