/*
 * Translates between stored names, "/storages/<ID>/files/<path>", and the places where the files
 * are reached from this computer. Read comes first: it fills fStorages from the server's answer
 * and the local configuration, and the lookups work on that map. Forward and Backward convert
 * plain names, while TranslateForward and TranslateBackward do so for the file names of playlist
 * items. LocalPath and HoldsFile serve work on real files and also test folder containment. The
 * static methods build or check relative names and need no storages.
 */
#include "db/intf/DBStorageNames.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Exception.h"
#include "core/FileRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/StringsAdapter.h"
#include "core/Translate.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The lazy group ends the storage at the first "/files/", so "/storages/a/files/b/files/c" gives
// "a" and "b/files/c". The storage may hold no blank, but the path may.
const QRegularExpression& StoragePattern()
{
    static const QRegularExpression sPattern(QStringLiteral(R"(^/storages/(\S+?)/files/(.*)$)"));
    return sPattern;
}

// The storage and the path of a stored name, "/storages/<storage>/files/<path>" as the
// pattern reads it; false for any other name. A name without blanks (most are) is split
// without the pattern: its storage then runs to the first "/files/" after one character.
bool SplitStorageName(const QString& iName, QString& oStorage, QString& oPath)
{
    constexpr QLatin1StringView kHead("/storages/");
    constexpr QLatin1StringView kFiles("/files/");
    if (!iName.startsWith(kHead))
        return false;
    // Blanks are where a plain search and the pattern could differ: the pattern refuses them in
    // the storage, and its "." stops at line breaks. Such names therefore take the slower way.
    const bool blank = std::any_of(iName.begin(), iName.end(),
        [](QChar c) { return c == u' ' || (c.unicode() >= 9 && c.unicode() <= 13); });
    if (!blank) {
        // The head has ten characters and the search starts at 11, so "/storages//files/x", with
        // an empty storage, is refused. In "/storages/7/files/a.mp3" the match is at 11, which
        // gives "7" and, from 18 on, "a.mp3".
        const qsizetype at = iName.indexOf(kFiles, kHead.size() + 1);
        if (at < 0)
            return false;
        oStorage = iName.sliced(kHead.size(), at - kHead.size());
        oPath = iName.sliced(at + kFiles.size());
        return true;
    }
    const QRegularExpressionMatch m = StoragePattern().match(iName);
    if (!m.hasMatch())
        return false;
    oStorage = m.captured(1);
    oPath = m.captured(2);
    return true;
}

QString StorageName(const QString& iStorageID, const QString& iPath)
{
    // Both values go into one arg call, which fills the places in a single pass. A "%1" or "%2"
    // within an ID or file name is therefore kept as text.
    return QStringLiteral("/storages/%1/files/%2").arg(iStorageID, iPath);
}

// Addresses that are used as they stand, without an added path delimiter.
bool IsURLLocation(const QString& iLocation)
{
    static const QStringList sPrefixes { QStringLiteral("http:"), QStringLiteral("https:"),
        QStringLiteral("ftp:"), QStringLiteral("ram:"), QStringLiteral("dbserver:") };
    for (const QString& prefix : sPrefixes)
        if (iLocation.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

// Makes a location ready for a path to be appended directly: "/mnt/music" becomes "/mnt/music/",
// while "dbserver:db:7:" stays as it is. An empty location stays empty, since a lone "/" would
// turn "not set" into the root folder.
QString WithDelimiter(const QString& iLocation)
{
    if (iLocation.isEmpty() || IsURLLocation(iLocation))
        return iLocation;
    return iLocation.endsWith(u'/') || iLocation.endsWith(u'\\') ? iLocation : iLocation + u'/';
}

// Both separators read as "/".
QString Slashed(const QString& iName)
{
    QString r = iName;
    r.replace(u'\\', u'/');
    return r;
}

QString LocationValue(const Ref<IStrings>& iLocations, const QString& iStorageID)
{
    return iLocations ? iLocations->GetValue(iStorageID) : QString();
}

// Takes "/", "\" and ".." out of one part of a storage path made from item data.
QString SafePathPart(const QString& iText)
{
    QString r = iText;
    // The separators must go before the dots: "./." becomes ".." only once its slash is gone, and
    // the loop below then removes it.
    r.remove(u'/');
    r.remove(u'\\');
    while (r.contains(QStringLiteral("..")))
        r.remove(QStringLiteral(".."));
    return r;
}

} // namespace

// Adds to fStorages without clearing it: a storage read again replaces its entry, and one absent
// from the answer keeps its old one. A null or non-array answer changes nothing.
void TDBStorageNames::Read(const Ref<IPersistentStorage>& iAnswer, const TDBAccessConfig& iConfig,
    const QString& iDatabaseID)
{
    if (!iAnswer || iAnswer->GetType() != ptArray)
        return;
    Ref<IPersistentArray> list = iAnswer->AsArray();
    for (int i = 0; i < list->GetCount(); ++i) {
        Ref<IPersistentObject> s = list->GetItem(i)->AsObject();
        TDBStorageInfo info;
        info.ID = s->FindString(QStringLiteral("ID"), QString());
        info.Name = s->FindString(QStringLiteral("Name"), QString());
        info.Description = s->FindString(QStringLiteral("Description"), QString());
        // A local override wins over the database server's addresses, and these win over the
        // storage's default location.
        const QString override = LocationValue(iConfig.OverrideLocations, info.ID);
        if (!override.isEmpty())
            info.Location = WithDelimiter(override);
        else if (iConfig.UseDBServerURLs)
            info.Location = QStringLiteral("dbserver:%1:%2:").arg(iDatabaseID, info.ID);
        else {
            const QString location = s->FindString(QStringLiteral("DefaultLocation"), QString());
            // "/" marks a storage without a folder of its own; Backward and HoldsFile pass over
            // it.
            info.Location = location.isEmpty() ? QStringLiteral("/") : WithDelimiter(location);
        }
        // These two are kept as configured, possibly empty or without a final separator;
        // TranslateForward adds the separator when it uses them.
        info.BackupLocation = LocationValue(iConfig.BackupLocations, info.ID);
        info.CacheLocation = LocationValue(iConfig.CacheLocations, info.ID);
        fStorages[info.ID] = info;
    }
}

TDBStorageInfoArray TDBStorageNames::Sorted() const
{
    TDBStorageInfoArray r;
    for (const auto& [id, info] : fStorages)
        r.push_back(info);
    std::sort(r.begin(), r.end(), [](const TDBStorageInfo& a, const TDBStorageInfo& b) {
        return CompareTextNatural(a.ID, b.ID) < 0;
    });
    return r;
}

// The pointer leads into fStorages and is not the caller's to delete; null means an unknown ID.
const TDBStorageInfo* TDBStorageNames::Find(const QString& iStorageID) const
{
    auto found = fStorages.find(iStorageID);
    return found == fStorages.end() ? nullptr : &found->second;
}

// A name that is not in the stored form, or whose storage is unknown, comes back unchanged, so
// callers can pass any file name.
QString TDBStorageNames::Forward(const QString& iFilename) const
{
    QString id;
    QString path;
    if (!SplitStorageName(iFilename, id, path))
        return iFilename;
    const TDBStorageInfo* storage = Find(id);
    if (!storage)
        return iFilename;
    // A stored name that climbs out of its storage names no local file.
    if (HasParentSegment(path))
        return QString();
    // Plain joining is enough because Read has ended the location with a separator or left it as
    // an address prefix.
    return storage->Location + path;
}

// The reverse of Forward; a name that no storage claims is returned as it was given, backslashes
// included.
QString TDBStorageNames::Backward(const QString& iFilename) const
{
    const QString name = Slashed(iFilename);
    // A name that climbs with ".." may lie anywhere: no storage claims it, and no stored
    // name is made of it.
    if (HasParentSegment(name))
        return iFilename;
    // Case is ignored only for finding the storage; the remaining path is cut from the name itself
    // and keeps its case.
    const QString lowerName = name.toLower();
    const TDBStorageInfo* best = nullptr;
    // The longest location wins, so nested storages resolve to the inner one. For
    // "/mnt/music/jazz/a.mp3", "/mnt/music/" scores 11 and "/mnt/music/jazz/" scores 16, which
    // leaves "a.mp3". Between equal lengths the first one met stays.
    qsizetype bestLength = -1;
    for (const auto& [id, storage] : fStorages) {
        const QString location = Slashed(storage.Location).toLower();
        // A storage without a folder of its own (location "/") would claim every file of
        // the computer, and DeleteFile could then remove any of them.
        if (location.isEmpty() || location == QLatin1String("/") || !lowerName.startsWith(location))
            continue;
        // The location must end at a separator of the name (or be an address prefix that
        // ends in ":"), never in the middle of a folder's name.
        const bool bounded = location.endsWith(u'/') || location.endsWith(u':')
            || name.size() == location.size() || name.at(location.size()) == u'/';
        if (bounded && location.size() > bestLength) {
            best = &storage;
            bestLength = location.size();
        }
    }
    if (!best)
        return iFilename;
    QString rest = name.mid(bestLength);
    // Doubled separators, as in "/mnt/music//a.mp3", would otherwise make the stored path begin
    // with "/".
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    return StorageName(best->ID, rest);
}

// Sets the main, backup and cache names from one stored name. Items that are not files, and names
// without a known storage, keep all three. Unlike Forward, a path that climbs out raises an
// exception instead of giving an empty name.
void TDBStorageNames::TranslateForward(const Ref<IPlaylistItem>& iItem) const
{
    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iItem);
    if (!file)
        return;
    const QString filename = file->GetFilename();
    QString id;
    QString rest;
    if (!SplitStorageName(filename, id, rest))
        return;
    const TDBStorageInfo* storage = Find(id);
    if (!storage)
        return;
    if (HasParentSegment(rest))
        throw Exception(_("The stored file name %1 leads out of its storage").arg(filename));
    // A storage without a backup or cache location gives an empty name there, not a bare relative
    // path.
    auto join = [&](const QString& iLocation) {
        return iLocation.isEmpty() ? QString() : WithDelimiter(iLocation) + rest;
    };
    file->SetFilename(join(storage->Location));
    file->SetBackupFilename(join(storage->BackupLocation));
    file->SetCacheFilename(join(storage->CacheLocation));
}

void TDBStorageNames::TranslateBackward(const Ref<IPlaylistItem>& iItem) const
{
    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iItem);
    if (!file)
        return;
    // The backup and cache names are cleared even if no storage claims the file: they depend on
    // this computer's locations, and TranslateForward makes them again from the stored name.
    file->SetFilename(Backward(file->GetFilename()));
    file->SetBackupFilename(QString());
    file->SetCacheFilename(QString());
}

QString TDBStorageNames::LocalPath(const QString& iStorageID, const QString& iPath) const
{
    const TDBStorageInfo* storage = Find(iStorageID);
    if (!storage)
        throw EStorageNotFound(_("Unknown storage: %1").arg(iStorageID));
    if (!ReachedAsFile(storage->Location))
        throw EInvalidRequest(
            QStringLiteral("Storage %1 cannot be reached from here").arg(iStorageID));
    const QString root = QDir::cleanPath(QDir(storage->Location).absolutePath());
    // Cleaning resolves ".." before the comparison: with the root "/mnt/music", "../music2/a"
    // becomes "/mnt/music2/a", which fails only because the prefix ends in a separator. A leading
    // "/" in iPath still counts from the storage's folder. The storage folder itself is refused as
    // well.
    const QString path = QDir::cleanPath(root + u'/' + Slashed(iPath));
    // The file must lie inside the storage: its folder, followed by a separator.
    const QString rootPrefix = root.endsWith(u'/') ? root : root + u'/';
    // Links inside the storage are followed: the real file must lie in the real folder too.
    if (!path.startsWith(rootPrefix) || path.size() == rootPrefix.size()
        || !IsInsideFolder(root, path))
        throw EInvalidRequest(_("Destination filename %1 is outside storage location %2")
                                  .arg(path, storage->Location));
    return path;
}

bool TDBStorageNames::HoldsFile(const QString& iRealPath) const
{
    return std::any_of(fStorages.begin(), fStorages.end(), [&](const auto& iEntry) {
        const QString location = iEntry.second.Location;
        // Every file lies inside the root folder, so a storage there would claim them all. The
        // test uses the real path, not the text, to catch other spellings of the root.
        if (location.isEmpty() || IsURLLocation(location)
            || RealFilePath(Slashed(location)) == QLatin1String("/"))
            return false;
        return IsInsideFolder(Slashed(location), iRealPath);
    });
}

// Builds a relative path from item data. The subfolders "A/C", " " and ".." with the file
// "C:\in\x.mp3" give "AC/x.mp3": parts left empty are dropped, but an empty file name is an error.
QString TDBStorageNames::TargetName(const QStringList& iSubfolders, const QString& iFileName)
{
    QStringList parts;
    for (const QString& part : iSubfolders) {
        const QString safe = SafePathPart(part).trimmed();
        if (!safe.isEmpty())
            parts.append(safe);
    }
    // Backslashes are turned first so that QFileInfo finds the last part of a Windows path on
    // other systems too.
    const QString name = SafePathPart(QFileInfo(Slashed(iFileName)).fileName());
    if (name.isEmpty())
        throw EInvalidRequest(QStringLiteral("Invalid file name: %1").arg(iFileName));
    parts.append(name);
    return parts.join(u'/');
}

// Refuses any ".." folder, even in "a/../b", which would end up inside. Only whole folder names
// count, so "a..b" passes, as does an empty subfolder.
bool TDBStorageNames::SubfolderStaysInside(const QString& iSubfolder)
{
    static const QRegularExpression sDrive(QStringLiteral("^[A-Za-z]:"));
    const QString name = Slashed(iSubfolder.trimmed());
    if (name.startsWith(u'/') || sDrive.match(name).hasMatch())
        return false;
    const QStringList folders = name.split(u'/');
    return std::none_of(folders.begin(), folders.end(),
        [](const QString& iFolder) { return iFolder.trimmed() == QLatin1String(".."); });
}

void TDBStorageNames::CheckSubfolder(const QString& iSubfolder)
{
    if (!SubfolderStaysInside(iSubfolder))
        throw EInvalidRequest(
            _("The storage subfolder %1 leads out of its storage").arg(iSubfolder));
}

// The address prefixes are tested as well as the type, so a "dbserver:" location is refused
// whatever type it is given.
bool TDBStorageNames::ReachedAsFile(const QString& iName)
{
    const TFileLocationType type = GetFileLocationType(iName);
    return !IsURLLocation(iName) && (type == fltLocal || type == fltNetwork);
}
