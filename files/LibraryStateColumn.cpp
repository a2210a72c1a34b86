/*
 * Fills the library column of a file list from a background database worker. lookUp posts look()
 * to the DatabaseWorker of the library's database. When the result comes back, it goes to the
 * model and shown() is emitted, unless a newer lookUp has raised the generation counter in the
 * meantime. look() reads the library's program names, the device's approved revisions and the
 * stored checksums of device copies, then builds a text and a sort rank per file.
 */
#include "files/LibraryStateColumn.h"

#include "files/FileListModel.h"
#include "library/DeviceProgramStatus.h"
#include "library/LibraryDatabase.h"
#include "library/ProgramName.h"
#include "store/DatabaseWorker.h"

#include <QSet>

namespace {

// The values are the sort ranks, lowest first, so this order decides the column's sort: Modified
// files come first and files not in the library come last.
enum Rank { Modified, Outdated, NotReadBack, Current, NotApproved, NotInLibrary };

QString databaseOf(const QString &folder)
{
    return LibraryDatabase::of(folder);
}

} // namespace

LibraryStateColumn::LibraryStateColumn(FileListModel *model, QObject *parent)
    : QObject(parent), m_model(model)
{}

void LibraryStateColumn::lookUp(const QString &libraryFolder, const QString &deviceCode,
                                const QVector<ItemDef> &items)
{
    // Each call takes a new generation, so only the result of the latest call reaches the model.
    const quint64 generation = ++m_generation;
    // The work lambda captures folder, code and items by value, because it runs on the worker
    // after this call has returned.
    DatabaseWorker::of(databaseOf(libraryFolder))
        ->post(
            this,
            [folder = libraryFolder, deviceCode, items] { return look(folder, deviceCode, items); },
            [this, generation](const Lookup &lookup) {
                // A later listing's lookup is on its way.
                if (generation != m_generation)
                    return;
                m_model->setLibraryStates(lookup.hasPrograms, lookup.texts, lookup.ranks);
                emit shown();
            });
}

LibraryStateColumn::Lookup LibraryStateColumn::look(const QString &libraryFolder,
                                                    const QString &deviceCode,
                                                    const QVector<ItemDef> &items)
{
    Lookup lookup;
    const QString path = databaseOf(libraryFolder);
    // Browsing makes no library: without one there is no column.
    if (!LibraryDatabase::exists(path))
        return lookup;
    LibraryDatabase database(path);
    QStringList names;
    // A failed read and an empty library both leave hasPrograms false, and the texts and ranks
    // empty.
    if (database.programs(&names).failed() || names.isEmpty())
        return lookup;
    lookup.hasPrograms = true;
    QSet<QString> programs;
    // Library names and listed names both go through ProgramName::key, so matching follows
    // whatever normalization that key applies.
    for (const QString &name : names)
        programs.insert(ProgramName::key(name));
    QVector<LibraryDatabase::Approved> approved;
    // Approvals are read by the uppercased device code. With no code, none are read and every
    // known file ends up not approved.
    const QString code = deviceCode.toUpper();
    if (!code.isEmpty())
        database.approvedFor(code, &approved);
    for (const ItemDef &item : items) {
        // Folders get neither a text nor a rank.
        if (item.isDir)
            continue;
        const QString key = ProgramName::key(item.name);
        if (!programs.contains(key)) {
            lookup.texts.insert(
                item.name, DeviceProgramStatus::stateText(DeviceProgramStatus::State::Unknown));
            lookup.ranks.insert(item.name, NotInLibrary);
            continue;
        }
        QStringList parts;
        QByteArray sha256;
        int revision = 0;
        // A revision is looked for only when there is a device code, a nonzero mtime, and a stored
        // checksum for this exact path, size and mtime. Otherwise sha256 stays empty and the file
        // counts as not read back.
        if (!code.isEmpty() && item.mtime != 0 &&
            !database.knownCopy(code, item.devicePath(), item.size, item.mtime, &sha256).failed() &&
            !sha256.isEmpty())
            database.revisionWithContent(item.name, sha256, &revision);
        // The first part is a fixed note when no checksum is known. Otherwise it is "r3" when the
        // checksum matches library revision 3, or a note that this content is no library revision.
        if (sha256.isEmpty())
            parts << tr("未读取校验");
        else
            parts << (revision > 0 ? QStringLiteral("r%1").arg(revision)
                                   : tr("不是程序库中的版本"));
        const LibraryDatabase::Approved *here = nullptr;
        // Both the program and the listed folder are compared by key. When several approvals
        // match, the last one in the list wins.
        for (const LibraryDatabase::Approved &entry : approved) {
            if (ProgramName::key(entry.program) == key &&
                ProgramName::key(entry.folder) == ProgramName::key(item.dirPath))
                here = &entry;
        }
        Rank rank = NotApproved;
        if (!here) {
            parts << tr("未批准");
        } else {
            parts << tr("批准 r%1").arg(here->revision);
            rank = NotReadBack;
            if (!sha256.isEmpty()) {
                using State = DeviceProgramStatus::State;
                // The same checksum gives Current, and a known revision older than the approved
                // one gives Outdated; anything else is Modified. Example: with r5 approved, a copy
                // at r3 is Outdated, while a copy at r7 or with unknown content is Modified.
                const State state = sha256 == here->sha256                      ? State::Current
                                    : revision > 0 && revision < here->revision ? State::Outdated
                                                                                : State::Modified;
                parts << DeviceProgramStatus::stateText(state);
                rank = state == State::Current    ? Current
                       : state == State::Outdated ? Outdated
                                                  : Modified;
            }
        }
        lookup.ranks.insert(item.name, rank);
        lookup.texts.insert(item.name, parts.join(QStringLiteral("，")));
    }
    return lookup;
}
