/*
 * Walks a folder tree with an explicit stack instead of recursion and reports the accepted files.
 * Run takes a folder off the stack, reads its whole listing, pushes the sub-folders and collects
 * the file names, and only then calls the filter and the callbacks, since a marker file may turn
 * up anywhere in the listing. StorageEntryKind sorts the entries into files, folders and the rest,
 * which the walk ignores. The abort state is looked at between folders and once more at the end.
 */
#include "db/sync/StorageScan.h"

#include "core/Exception.h"
#include "platform/i18n/Translate.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

namespace {

// The few names the walk looks at, matched without regard to case (ASCII only, as they are).
bool StorageScanNameIs(const char* iName, const char* iLowerCase)
{
    return strcasecmp(iName, iLowerCase) == 0;
}

enum class TStorageEntryKind { Other, File, Folder };

// What the entry is, links to folders counted as neither; one call of lstat or stat only
// where the folder listing does not tell.
TStorageEntryKind StorageEntryKind(const QByteArray& iFolder, const dirent& iEntry)
{
    switch (iEntry.d_type) {
    case DT_REG:
        return TStorageEntryKind::File;
    case DT_DIR:
        return TStorageEntryKind::Folder;
    case DT_LNK:
    case DT_UNKNOWN: {
        // Plain joining works because iFolder is either empty or ends with "/".
        const QByteArray path = iFolder + iEntry.d_name;
        struct stat info { };
        // lstat must come first: it describes the link itself, so a link to a folder does not pass
        // the folder test below. An entry that cannot be examined counts as Other.
        if (lstat(path.constData(), &info) != 0)
            return TStorageEntryKind::Other;
        if (S_ISDIR(info.st_mode))
            return TStorageEntryKind::Folder;
        if (S_ISREG(info.st_mode))
            return TStorageEntryKind::File;
        // A link: to a file it counts as the file, to a folder it is not followed.
        if (S_ISLNK(info.st_mode) && stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode))
            return TStorageEntryKind::File;
        return TStorageEntryKind::Other;
    }
    default:
        return TStorageEntryKind::Other;
    }
}

} // namespace

TStorageScan::TStorageScan(QString iRoot, TAudioFilter iFilter)
    : fRoot(std::move(iRoot))
    , fFilter(std::move(iFilter))
{
    // Names are appended to the root directly, hence the delimiter. An empty root stays empty and
    // means the current folder; adding "/" would turn it into the file system's root.
    if (!fRoot.isEmpty() && !fRoot.endsWith(u'/'))
        fRoot += u'/';
}

bool TStorageScan::Run(const TFileFound& iFound)
{
    // Below the root, paths stay in the bytes readdir gave, so a folder is opened by its exact
    // name even if that name does not decode cleanly.
    const QByteArray root = QFile::encodeName(fRoot);
    // Relative folder paths (encoded), taken from the back: depth first.
    std::vector<QByteArray> pending { QByteArray() };
    std::vector<QByteArray> files;
    bool top = true;
    while (!pending.empty()) {
        if (Aborted())
            return false;
        const QByteArray relative = std::move(pending.back());
        pending.pop_back();
        const QByteArray folder = root + relative;
        DIR* dir = opendir(folder.isEmpty() ? "." : folder.constData());
        if (!dir) {
            // Only the first folder taken can fail the run; the flag is cleared as soon as it has
            // been opened.
            if (top)
                throw Exception(_("Cannot open the folder %s").replace(QLatin1String("%s"), fRoot));
            continue;
        }
        top = false;
        bool excluded = false;
        bool excludeThis = false;
        files.clear();
        // Marks where this folder's own sub-folders begin on the stack, so that they can be taken
        // off again.
        const std::size_t firstSubfolder = pending.size();
        while (const dirent* entry = readdir(dir)) {
            const char* name = entry->d_name;
            const TStorageEntryKind kind = StorageEntryKind(folder, *entry);
            if (kind == TStorageEntryKind::Folder) {
                // Following "." or ".." would keep the walk from ever ending.
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0
                    || StorageScanNameIs(name, ".appledouble")
                    || StorageScanNameIs(name, "$recycle.bin"))
                    continue;
                pending.push_back(relative + name + '/');
            } else if (kind == TStorageEntryKind::File) {
                if (StorageScanNameIs(name, "quorvane-exclude.txt")) {
                    excluded = true;
                    break;
                }
                if (StorageScanNameIs(name, "quorvane-exclude-this.txt"))
                    excludeThis = true;
                else if (!(name[0] == '.' && name[1] == '_'))
                    files.emplace_back(name);
            }
        }
        closedir(dir);
        if (excluded) {
            // Sub-folders listed before the marker were already pushed: with 4 pending at the
            // start and 2 added, this goes back to 4. The folder gets no fFolderDone call either.
            pending.resize(firstSubfolder);
            continue;
        }
        // Counts accepted files only; a folder that gives no files of its own is still reported,
        // with 0.
        int count = 0;
        if (!excludeThis) {
            const QString prefix = QFile::decodeName(relative);
            for (const QByteArray& file : files) {
                const QString name = QFile::decodeName(file);
                if (!fFilter(name))
                    continue;
                ++count;
                iFound(prefix + name);
            }
        }
        if (fFolderDone) {
            QString path = QFile::decodeName(folder);
            // The callback gets the folder without its trailing "/", except for "/" itself.
            if (path.endsWith(u'/') && path.size() > 1)
                path.chop(1);
            fFolderDone(path, count);
        }
    }
    // An abort raised during the last folder also gives false, although files were reported by
    // then.
    return !Aborted();
}
