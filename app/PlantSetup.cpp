/*
 * Static helpers that read, test and store which database the program uses, and copy this PC's
 * data into a plant database. configured reads the stored address and whether VELKOR_DATABASE is
 * set; status and check ask the server through PlantDatabase::describe. use checks an address and
 * then keeps it, and keep writes or removes the database setting. copyThisPc copies in a fixed
 * order, catalogue, journal, device copies, mirror promises, and stops at the first failure,
 * leaving the earlier steps done.
 */
#include "app/PlantSetup.h"

#include "catalogue/IniCatalogueStore.h"
#include "catalogue/PlantCatalogueStore.h"
#include "journal/DeviceCopies.h"
#include "journal/MirrorPromises.h"
#include "journal/TransferJournal.h"
#include "platform/PlantDatabase.h"
#include "platform/RegistrySettings.h"

#include <QSettings>

PlantSetup::Choice PlantSetup::configured()
{
    return {PlantDatabase::configuredUri(), qEnvironmentVariableIsSet("VELKOR_DATABASE")};
}

PlantSetup::Status PlantSetup::status()
{
    Status status;
    status.choice = configured();
    // For this PC's files nothing is contacted and only the choice is reported.
    if (!status.choice.plant())
        return status;
    status.answers = PlantDatabase::describe(status.choice.uri, &status.serverVersion,
                                             &status.schemaVersion, &status.error);
    status.spooled = TransferJournal::spooled();
    return status;
}

PlantSetup::Use PlantSetup::check(const QString &uri, QString *why)
{
    // For example, a malformed text yields NotAUri, a valid address whose server does not answer
    // NoAnswer, and one that answers Done.
    if (!PlantDatabase::isValid(uri, why))
        return Use::NotAUri;
    QString version;
    int schema = 0;
    return PlantDatabase::describe(uri, &version, &schema, why) ? Use::Done : Use::NoAnswer;
}

PlantSetup::Use PlantSetup::use(const QString &uri, QString *why)
{
    // An empty address skips the check and clears the setting, which means this PC's files.
    if (!uri.isEmpty()) {
        const Use checked = check(uri, why);
        if (checked != Use::Done)
            return checked;
    }
    return keep(uri, why) ? Use::Done : Use::NotSaved;
}

// why is written only on failure, and then without a null check, so a caller passing null must be
// ready for that.
bool PlantSetup::keep(const QString &uri, QString *why)
{
    auto settings = RegistrySettings::openApplicationKey();
    if (uri.isEmpty())
        settings->remove(QStringLiteral("database"));
    else
        settings->setValue(QStringLiteral("database"), uri);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return true;
    *why = QStringLiteral("cannot write the setting to ") + settings->fileName();
    return false;
}

PlantSetup::Copied PlantSetup::copyThisPc(const QString &uri)
{
    Copied copied;
    PlantCatalogueStore catalogue(uri);
    IniCatalogueStore local;
    // The catalogue comes first; if it fails, nothing else is copied.
    if (!catalogue.adopt(local, &copied.devices, &copied.shortcuts)) {
        copied.error = QStringLiteral("catalogue not copied: ") + catalogue.errorString();
        return copied;
    }
    TransferJournal plantJournal(uri);
    TransferJournal localJournal(TransferJournal::localPath());
    // Records spooled for the server are flushed as well, and both counts join records; a negative
    // count from either means the journal step failed.
    const qint64 spooled = plantJournal.flushSpool();
    const qint64 records = plantJournal.copyFrom(localJournal);
    if (spooled < 0 || records < 0) {
        copied.error = QStringLiteral("journal not copied: ") + plantJournal.errorString();
        return copied;
    }
    copied.records = records + spooled;
    DeviceCopies plantCopies(uri);
    DeviceCopies localCopies(TransferJournal::localPath());
    copied.syncPaths = plantCopies.copyFrom(localCopies);
    // Copying stops here with no further step run; the earlier copies remain in the plant
    // database.
    if (copied.syncPaths < 0) {
        copied.error = QStringLiteral("sync state not copied");
        return copied;
    }
    // What each mirror did and promised on the devices holds on the plant database too.
    MirrorPromises plantMirrors(uri);
    MirrorPromises localMirrors(TransferJournal::localPath());
    if (plantMirrors.copyFrom(localMirrors) < 0) {
        copied.error = QStringLiteral("sync state not copied");
        return copied;
    }
    copied.ok = true;
    return copied;
}
