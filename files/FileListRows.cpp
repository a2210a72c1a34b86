/*
 * Turns folder listings into model rows and picks their icons. The listing overload orders the
 * entries with ListingOrder::order and passes them to the ItemDef overload. That overload makes
 * one QStandardItem per entry, with its name, a fixed size hint, an icon and the whole ItemDef
 * under ItemDefRole. A file's icon comes from the MIME type guessed from its extension alone,
 * cached per lowercased extension in a function-local hash. Folders share one static icon.
 */
#include "files/FileListRows.h"

#include "files/ItemDef.h"
#include "files/ListingOrder.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QStandardItem>
#include <QStandardPaths>

namespace {

QIcon fallbackIcon()
{
    // Built on the first call and returned for every file that gets no better icon.
    static const QIcon icon(QStringLiteral(":/icon/file"));
    return icon;
}

QIcon lookUpIcon(const QString &suffix)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Runs once per process. It appends each installed icons folder found under the generic data
    // locations to the theme search paths, skipping those already listed. It sets a theme name
    // only when none is set, so QIcon::fromTheme below has somewhere to look.
    static const bool themeReady = [] {
        // Platforms without a desktop theme (offscreen, minimal) know neither a theme nor
        // where themes live.
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList installed =
            QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                      QStandardPaths::LocateDirectory);
        for (const QString &path : installed) {
            if (!paths.contains(path))
                paths.append(path);
        }
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::themeName().isEmpty())
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    Q_UNUSED(themeReady);
#endif
    static const QMimeDatabase mimeDatabase;
    // A made-up name is enough because MatchExtension goes by the name alone: suffix "txt" probes
    // "file.txt", and an empty suffix probes the bare "file".
    const QString probe =
        suffix.isEmpty() ? QStringLiteral("file") : QStringLiteral("file.") + suffix;
    const QMimeType mime = mimeDatabase.mimeTypeForFile(probe, QMimeDatabase::MatchExtension);
    // The specific icon name is tried before the generic one. A name the theme lacks gives a null
    // icon, and the loop moves on.
    for (const QString &iconName : {mime.iconName(), mime.genericIconName()}) {
        if (iconName.isEmpty())
            continue;
        const QIcon icon = QIcon::fromTheme(iconName);
        if (!icon.isNull())
            return icon;
    }
    return fallbackIcon();
}

} // namespace

QIcon folderIcon()
{
    // Built on the first call and shared by every folder row.
    static const QIcon icon = QFileIconProvider().icon(QFileIconProvider::Folder);
    return icon;
}

QIcon fileIconForName(const QString &name)
{
    // An empty name skips both the cache and the MIME lookup.
    if (name.isEmpty())
        return fallbackIcon();
    // A folder full of programs shares a handful of extensions: look each up once.
    static QHash<QString, QIcon> cache;
    // The key is the text after the last dot, lowercased: "Prog.NC" and "prog.nc" share "nc", and
    // "a.tar.gz" gives "gz". A name with no dot gets an empty suffix.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    const auto it = cache.constFind(suffix);
    if (it != cache.constEnd())
        return it.value();
    const QIcon icon = lookUpIcon(suffix);
    // Every result is stored, fallback icons included, so an unknown extension is probed only
    // once.
    cache.insert(suffix, icon);
    return icon;
}

QList<QStandardItem *> buildListRows(const QVector<ItemDef> &items)
{
    // Registers ItemDef with the meta-type system before QVariant::fromValue below stores it.
    ItemDef::metaTypeId();
    QList<QStandardItem *> rows;
    rows.reserve(items.size());
    for (const ItemDef &item : items) {
        auto *row = new QStandardItem(item.name);
        // The same hint for every row, whatever the name's length.
        row->setSizeHint(QSize(80, 64));
        row->setIcon(item.isDir ? folderIcon() : fileIconForName(item.name));
        // The full record goes with the row, so a view can later recover the entry's kind, size,
        // time and path from it.
        row->setData(QVariant::fromValue(item), ItemDefRole);
        rows.append(row);
    }
    // The items have no parent here; ownership passes to the caller.
    return rows;
}

QList<QStandardItem *> buildListRows(const DirEntryList &listing, const QString &dirPath,
                                     bool sortByName, bool ascending)
{
    // Drops hidden system names and puts folders before files, then builds one row per remaining
    // entry.
    return buildListRows(ListingOrder::order(listing, dirPath, sortByName, ascending));
}
