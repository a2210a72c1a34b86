#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QSqlError;

// The plant database: one PostgreSQL server that every PC of a plant shares for the
// catalogue, the shortcuts, the journal and the sync state. This is the one place that reads
// the setting that chooses it: the environment variable VELKOR_DATABASE, else the
// application setting "database". Either holds a libpq connection URI
// ("postgresql://user@host/velkor", "postgresql:///velkor?host=/run/postgresql"). Without
// it, everything stays in this PC's own files.
//
// Passwords come from the URI or from ~/.pgpass (libpq reads it); they never appear in a
// message: every text meant for people goes through redacted(). TLS and the other libpq
// options in the URI's query (sslmode, sslrootcert, connect_timeout...) pass through.
namespace PlantDatabase {

// The schema this version creates and understands. A server with a newer one is refused by
// name rather than half understood.
constexpr int kSchemaVersion = 5;
// A server that did not answer is not asked again for this long (a read then serves what
// it can without waiting on the network).
constexpr int kRetryAfterMs = 3000;

// Why a server was not used: whether it is out of reach, or answered and refused.
enum class Fault {
    None,
    Unreachable,    // off, or the network is
    Authentication, // the sign-in was refused
    Permission,     // the role may not do it
    SchemaNewer,    // the server holds a schema newer than this program's
    SchemaMissing,  // the schema is missing or old, and this role may not make it
    Refused,        // the server refused this one statement or record (a constraint, a value)
};

// The URI the setting asks for, or an empty text for this PC's own files.
QString configuredUri();
// Whether a text is a connection URI rather than a file path.
bool isUri(const QString &text);
// The URI without its password, for messages and logs.
QString redacted(const QString &uri);
// What libpq reads from the URI, keyword by value; false with *why.
bool options(const QString &uri, QList<QPair<QString, QString>> *options, QString *why);
// Whether the URI is one libpq reads; *why says what is wrong when not.
bool isValid(const QString &uri, QString *why = nullptr);

// This thread's connection to the server at uri, opened when it has none or lost it, with
// the schema brought up to date on the first connection of the process. Invalid, with *why
// (password-free), when the server cannot be reached, refused, or the URI is no good. A
// connection belongs to the thread that asked for it and closes when that thread ends.
// *fault says which kind of failure it was.
QSqlDatabase connection(const QString &uri, QString *why = nullptr, Fault *fault = nullptr);
// The kind of a failed statement's error.
Fault faultOf(const QSqlError &error);
// Words for a fault, in the user's language ("没有回应", "does not answer", ...).
QString faultWords(Fault fault);
// Makes or brings up the schema now, as a role that may; false with *why.
bool migrateSchema(const QString &uri, QString *why, Fault *fault = nullptr);
// The identity of the server on this connection: a random id made with its schema, so that
// a server re-created empty is not taken for the one it replaced. Empty when unreadable.
QString identity(QSqlDatabase &db);
// A text a server's text column can hold: PostgreSQL keeps no NUL, so each becomes U+2400.
QVariant storable(const QVariant &value);
// Drops this thread's connection to uri after a failure, so that the next connection()
// opens a new one; and remembers the failure (kRetryAfterMs).
void connectionFailed(const QString &uri, QSqlDatabase &db);
// Whether a connection is up (a query that failed may have lost it).
bool isUp(const QSqlDatabase &db);

// Opens db (a QPSQL connection of the caller's own, used where the thread's shared one will
// not do) on the server at uri with the options connection() uses, plus serverOptions for the
// server ("-c search_path=..."); it does not look at the plant's schema. False with *why, at
// once for a server that did not answer within kRetryAfterMs.
bool openOwn(QSqlDatabase &db, const QString &uri, const QString &serverOptions, QString *why,
             Fault *fault = nullptr);

// The server's version ("15.18") and the schema version it holds; false with *why.
bool describe(const QString &uri, QString *serverVersion, int *schemaVersion, QString *why,
              Fault *fault = nullptr);

} // namespace PlantDatabase
