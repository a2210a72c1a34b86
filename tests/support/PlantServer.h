#pragma once

#include "store/PlantDatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

// The PostgreSQL servers that scripts/test starts for a run (velkor_test_server_start):
// each test gets databases of its own there, dropped when the next one is made and at the
// end. Without them (ctest run by hand), database() answers an empty text and says why.
class PlantServer
{
public:
    enum class Server { Shared, Outage };

    explicit PlantServer(Server server = Server::Shared) : m_server(server) {}
    ~PlantServer() { dropLast(); }

    // Whether the run asked for the plant database backend (VELKOR_TEST_BACKEND=plant).
    static bool backendAsked() { return qgetenv("VELKOR_TEST_BACKEND") == "plant"; }

    // The URI of a new, empty database; empty with *why when there is no server.
    QString database(QString *why)
    {
        dropLast();
        const QString admin = adminUri();
        if (admin.isEmpty()) {
            *why = QStringLiteral("no test server: run the tests through scripts/test");
            return QString();
        }
        const QString name =
            QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        if (!adminExec(QStringLiteral("CREATE DATABASE %1").arg(name), why))
            return QString();
        m_last = name;
        return uriOf(name);
    }

    // The URI of the database called name on this server.
    QString uriOf(const QString &name) const
    {
        QString uri = adminUri();
        return uri.replace(QStringLiteral(":///postgres?"), QStringLiteral(":///%1?").arg(name));
    }

    // Runs one statement as the server's superuser, outside any database of a test.
    bool adminExec(const QString &sql, QString *why = nullptr)
    {
        QString error;
        QSqlDatabase db = PlantDatabase::connection(adminUri(), &error);
        QSqlQuery query(db);
        if (db.isValid() && query.exec(sql))
            return true;
        if (why)
            *why = error.isEmpty() ? query.lastError().text() : error;
        return false;
    }

    // Stops or starts the outage server (the control FIFO of velkor_test_server_start); the
    // caller waits for the effect.
    static bool control(const char *action)
    {
        QFile fifo(qEnvironmentVariable("VELKOR_TEST_PG_CONTROL"));
        if (fifo.fileName().isEmpty() || !fifo.open(QIODevice::WriteOnly))
            return false;
        fifo.write(QByteArray(action) + '\n');
        return fifo.flush();
    }

    QString adminUri() const
    {
        return qEnvironmentVariable(m_server == Server::Shared ? "VELKOR_TEST_PG"
                                                               : "VELKOR_TEST_PG_OUTAGE");
    }

private:
    void dropLast()
    {
        if (m_last.isEmpty())
            return;
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_last));
        m_last.clear();
    }

    Server m_server;
    QString m_last;
};
