/*
 * Implements the moves between this PC's files and the plant database: reading the chosen URI,
 * reporting the server's state and what waits in the local spool, checking and keeping a new URI
 * with its password moved to the password file, and restoring or copying catalogue, journal and
 * sync state into the plant database. use() runs check() and then keep(), and keep() is the only
 * function here that writes the setting. copyThisPc() runs its steps in a fixed order and stops at
 * the first that fails, with error set and ok left false.
 */
#include "setup/PlantSetup.h"

#include "catalogue/IniCatalogueStore.h"
#include "catalogue/PlantCatalogueStore.h"
#include "journal/DeviceCopies.h"
#include "journal/JournalSpool.h"
#include "journal/MirrorPromises.h"
#include "journal/TransferJournal.h"
#include "platform/RegistrySettings.h"
#include "store/PasswordFile.h"
#include "store/PlantDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

PlantSetup::Choice PlantSetup::configured()
{
    return {PlantDatabase::configuredUri(), qEnvironmentVariableIsSet("VELKOR_DATABASE")};
}

PlantSetup::Status PlantSetup::status()
{
    Status status;
    status.choice = configured();
    // With no plant URI, answers stays false and the spool counts stay zero, because this PC's own
    // files need no server.
    if (!status.choice.plant())
        return status;
    status.answers = PlantDatabase::describe(status.choice.uri, &status.serverVersion,
                                             &status.schemaVersion, &status.error, &status.fault);
    // The catalogue is read only from a server that answered, so replaced stays false when it did
    // not.
    if (status.answers) {
        PlantCatalogueStore catalogue(status.choice.uri);
        catalogue.load();
        status.replaced = catalogue.isReplaced();
    }
    // The spool is counted even when the server did not answer. It is named by the redacted URI,
    // so its counts do not depend on a password in the URI.
    JournalSpool spool(TransferJournal::localPath(), PlantDatabase::redacted(status.choice.uri));
    status.spooled = spool.count();
    status.spooledForOthers = spool.countForOthers();
    status.refused = spool.refused();
    return status;
}

PlantSetup::Use PlantSetup::check(const QString &uri, QString *why, PlantDatabase::Fault *fault)
{
    // NotAUri when the text does not parse as a connection URI; why then holds the parser's
    // reason.
    if (!PlantDatabase::isValid(uri, why))
        return Use::NotAUri;
    QString version;
    int schema = 0;
    PlantDatabase::Fault kind = PlantDatabase::Fault::None;
    const bool answers = PlantDatabase::describe(uri, &version, &schema, why, &kind);
    // fault is optional; kind is filled in either way.
    if (fault)
        *fault = kind;
    if (answers)
        return Use::Done;
    // Only Unreachable maps to NoAnswer. Authentication, permission and schema faults all come
    // back as Refused.
    return kind == PlantDatabase::Fault::Unreachable ? Use::NoAnswer : Use::Refused;
}

PlantSetup::Use PlantSetup::use(const QString &uri, QString *why, PlantDatabase::Fault *fault,
                                qint64 *stranded)
{
    // An empty uri means going back to this PC's files.
    if (uri.isEmpty()) {
        // What waits for the plant database goes there first, or is named.
        const QString current = configured().uri;
        // When VELKOR_DATABASE is set, current comes from it rather than from the setting keep()
        // clears, so nothing is flushed and *stranded is left untouched.
        if (!current.isEmpty() && !qEnvironmentVariableIsSet("VELKOR_DATABASE")) {
            TransferJournal(current).flushSpool();
            // Counted after the flush, so left holds only the records still waiting for that
            // server.
            const qint64 left =
                JournalSpool(TransferJournal::localPath(), PlantDatabase::redacted(current))
                    .count();
            if (stranded)
                *stranded = left;
        }
        // The setting is removed whether or not the flush emptied the spool.
        return keep(QString(), why) ? Use::Done : Use::NotSaved;
    }
    const Use checked = check(uri, why, fault);
    if (checked != Use::Done)
        return checked;
    if (!PasswordFile::holdsPassword(uri))
        return keep(uri, why) ? Use::Done : Use::NotSaved;
    // kept is the redacted URI. An empty result means the password file could not be written, and
    // the setting is then left as it was.
    const QString kept = PasswordFile::movePassword(uri, why);
    if (kept.isEmpty())
        return Use::PasswordKept;
    return keep(kept, why) ? Use::Done : Use::NotSaved;
}

bool PlantSetup::keep(const QString &given, QString *why)
{
    // The settings keep no password: it goes to the password file.
    const QString uri =
        PasswordFile::holdsPassword(given) ? PasswordFile::movePassword(given, why) : given;
    // A non-empty URI whose password could not be moved fails with movePassword's why. Only an
    // empty given URI reaches remove().
    if (!given.isEmpty() && uri.isEmpty())
        return false;
    auto settings = RegistrySettings::openApplicationKey();
    if (uri.isEmpty())
        settings->remove(QStringLiteral("database"));
    else
        settings->setValue(QStringLiteral("database"), uri);
    // sync() before status(), so status() reports this write.
    settings->sync();
    // It names the plant database and its user: for this account only.
    if (settings->status() == QSettings::NoError &&
        QFile::setPermissions(settings->fileName(), QFile::ReadOwner | QFile::WriteOwner))
        return true;
    *why = QCoreApplication::translate("PlantSetup", "无法把设置写入 %1").arg(settings->fileName());
    // A failed write and a failed chmod both end here with the same message naming the file.
    return false;
}

PlantSetup::Copied PlantSetup::restore(const QString &uri)
{
    Copied copied;
    PlantCatalogueStore catalogue(uri);
    // ok comes only from restore(); the counts are whatever restore() filled in.
    copied.ok = catalogue.restore(&copied.devices, &copied.shortcuts);
    if (!copied.ok)
        copied.error = catalogue.errorString();
    return copied;
}

PlantSetup::Copied PlantSetup::copyThisPc(const QString &uri)
{
    Copied copied;
    QString why;
    PlantDatabase::Fault fault = PlantDatabase::Fault::None;
    // The schema is brought up first so that the tables the copies below write into exist.
    if (!PlantDatabase::migrateSchema(uri, &why, &fault)) {
        copied.error = why;
        return copied;
    }
    PlantCatalogueStore catalogue(uri);
    IniCatalogueStore local;
    if (!catalogue.adopt(local, &copied.devices, &copied.shortcuts)) {
        copied.error = QCoreApplication::translate("PlantSetup", "设备列表没有复制：%1")
                           .arg(catalogue.errorString());
        return copied;
    }
    TransferJournal plantJournal(uri);
    TransferJournal localJournal(TransferJournal::localPath());
    // The plant journal's spool is sent before the local journal is copied. A negative count from
    // either step means failure.
    const qint64 spooled = plantJournal.flushSpool();
    const qint64 records = plantJournal.copyFrom(localJournal);
    if (spooled < 0 || records < 0) {
        copied.error = QCoreApplication::translate("PlantSetup", "传输记录没有复制：%1")
                           .arg(plantJournal.errorString());
        return copied;
    }
    // For example, 5 flushed records and 20 copied records give records 25.
    copied.records = records + spooled;
    DeviceCopies plantCopies(uri);
    DeviceCopies localCopies(TransferJournal::localPath());
    copied.syncPaths = plantCopies.copyFrom(localCopies);
    // Negative means the copy failed.
    if (copied.syncPaths < 0) {
        copied.error = QCoreApplication::translate("PlantSetup", "同步状态没有复制");
        return copied;
    }
    // What each mirror did and promised on the devices holds on the plant database too.
    MirrorPromises plantMirrors(uri);
    MirrorPromises localMirrors(TransferJournal::localPath());
    if (plantMirrors.copyFrom(localMirrors) < 0) {
        copied.error = QCoreApplication::translate("PlantSetup", "同步状态没有复制");
        return copied;
    }
    // ok is set only after all four copies succeed. Nothing here undoes the earlier steps when a
    // later one fails.
    copied.ok = true;
    return copied;
}
