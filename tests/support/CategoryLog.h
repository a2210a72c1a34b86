#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

// Turns one logging category on while it lives and gathers its messages, from any thread;
// other messages go to the handler that was installed before. One at a time.
class CategoryLog
{
public:
    explicit CategoryLog(const char *category)
    {
        state().category = category;
        QLoggingCategory::setFilterRules(QString::fromLatin1(category) + QStringLiteral("=true"));
        state().previous = qInstallMessageHandler(&CategoryLog::handle);
    }
    ~CategoryLog()
    {
        qInstallMessageHandler(state().previous);
        QLoggingCategory::setFilterRules(QString());
        QMutexLocker lock(&state().mutex);
        state().lines.clear();
    }
    CategoryLog(const CategoryLog &) = delete;
    CategoryLog &operator=(const CategoryLog &) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&state().mutex);
        return state().lines;
    }

private:
    struct State
    {
        QMutex mutex;
        QByteArray category;
        QStringList lines;
        QtMessageHandler previous = nullptr;
    };
    static State &state()
    {
        static State instance;
        return instance;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (context.category && state().category == context.category) {
            QMutexLocker lock(&state().mutex);
            state().lines.append(text);
        } else if (state().previous) {
            state().previous(type, context, text);
        }
    }
};
