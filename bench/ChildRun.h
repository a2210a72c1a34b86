#pragma once

// Runs a program to its end and measures it as a user would see it: wall time, peak resident
// memory (the kernel's own account) and the exit status. Standard output goes to a file
// (/dev/null by default); the environment is this process's.
//
// The program is started through GNU time: a process spawned straight from here counts this
// process's own peak as its own (the kernel carries the peak of the address space a process
// was started from over its exec), which would hide the program's figure behind the
// benchmark's whenever the benchmark is larger. time is a process of a few hundred KiB.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

struct ChildRun
{
    bool ran = false; // started and ended normally
    int exitCode = -1;
    double seconds = 0;
    long maxRssKiB = 0;

    double maxRssMiB() const { return double(maxRssKiB) / 1024.0; }

    static ChildRun of(const QString &program, const QStringList &args,
                       const QByteArray &stdoutPath = "/dev/null")
    {
        QTemporaryFile report;
        if (!report.open())
            return ChildRun();
        std::vector<QByteArray> storage{
            "/usr/bin/time",      "-f", "%M", "-o", QFile::encodeName(report.fileName()),
            program.toLocal8Bit()};
        for (const QString &arg : args)
            storage.push_back(arg.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &arg : storage)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ChildRun run;
        QElapsedTimer clock;
        clock.start();
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return run;
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return run;
        run.seconds = double(clock.nsecsElapsed()) / 1e9;
        run.exitCode = WEXITSTATUS(status);
        // time writes "Command exited with non-zero status N" first when N is not 0.
        const QList<QByteArray> lines = report.readAll().trimmed().split('\n');
        bool number = false;
        run.maxRssKiB = lines.constLast().trimmed().toLong(&number);
        run.ran = number;
        return run;
    }
};
