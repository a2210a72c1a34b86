/*
 * Moves a plant database's password out of its URI into libpq's password file. holdsPassword() and
 * movePassword() both parse the URI through PlantDatabase::options(). movePassword() builds the
 * host:port:database:user prefix and drops every existing line that starts with it. It then
 * appends the new entry and rewrites the whole file with owner-only permissions.
 */
#include "store/PasswordFile.h"

#include "store/PlantDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

// A field as the file writes it: ':' and '\' escaped.
QString field(QString value)
{
    // Backslashes are escaped first, or the ones added for ':' would be doubled again. "a:b"
    // becomes "a\:b"; in the other order it would become "a\\:b".
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return value;
}

} // namespace

QString PasswordFile::path()
{
    // A set, non-empty PGPASSFILE wins; otherwise .pgpass in the home folder is used.
    const QString chosen = qEnvironmentVariable("PGPASSFILE");
    return chosen.isEmpty() ? QDir::homePath() + QStringLiteral("/.pgpass") : chosen;
}

bool PasswordFile::holdsPassword(const QString &uri)
{
    QList<QPair<QString, QString>> options;
    QString why;
    // A URI that does not parse counts as holding no password.
    if (!PlantDatabase::options(uri, &options, &why))
        return false;
    for (const auto &option : qAsConst(options)) {
        if (option.first == QLatin1String("password") && !option.second.isEmpty())
            return true;
    }
    return false;
}

QString PasswordFile::movePassword(const QString &uri, QString *why)
{
    QList<QPair<QString, QString>> options;
    if (!PlantDatabase::options(uri, &options, why))
        return QString();
    QHash<QString, QString> values;
    for (const auto &option : qAsConst(options))
        values.insert(option.first, option.second);
    const QString password = values.value(QStringLiteral("password"));
    // With no password the URI comes back unchanged and the file is not touched.
    if (password.isEmpty())
        return uri;
    // libpq matches a socket folder by its path, and names no host "localhost".
    const QString where =
        QStringList{field(values.value(QStringLiteral("host"), QStringLiteral("localhost"))),
                    field(values.value(QStringLiteral("port"), QStringLiteral("*"))),
                    field(values.value(QStringLiteral("dbname"), QStringLiteral("*"))),
                    field(values.value(QStringLiteral("user"), QStringLiteral("*")))}
            .join(QLatin1Char(':')) +
        QLatin1Char(':');
    QStringList lines;
    QFile current(path());
    if (current.open(QIODevice::ReadOnly)) {
        // A missing or unreadable file simply starts empty. Blank lines and lines for the same
        // four fields are dropped, so the new entry replaces any old one instead of adding a
        // duplicate.
        for (const QString &line : QString::fromUtf8(current.readAll()).split(QLatin1Char('\n'))) {
            if (!line.isEmpty() && !line.startsWith(where))
                lines.append(line);
        }
    }
    lines.append(where + field(password));
    QSaveFile file(path());
    // QSaveFile writes to a temporary file and replaces the old one only on commit(), so on any
    // failure the existing file stays as it was.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0 ||
        !file.commit()) {
        *why = QCoreApplication::translate(
                   "PasswordFile",
                   "密码无法保存到 %1：请自己写进去（host:port:database:user:password，"
                   "权限 0600），连接地址中不要带密码")
                   .arg(path());
        return QString();
    }
    // The URI returned carries no password, whether it sat in the user part or in the query.
    return PlantDatabase::redacted(uri);
}
