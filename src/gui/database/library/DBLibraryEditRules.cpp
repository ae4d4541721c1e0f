/*
 * Decides from names and storage locations alone what library editing may do, without touching a
 * disk, a database or a widget. KindOf sorts a name by its beginning, and the rules on deletion,
 * duplication, storages and the Synchronize menu build on its answer. No function keeps state
 * between calls, so they can be called in any order.
 */
#include "gui/database/library/DBLibraryEditRules.h"

#include "core/Translate.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A lone separator is kept, so the root "/" does not become empty.
QString WithoutTrailingDelimiter(QString iPath)
{
    while (iPath.size() > 1 && (iPath.endsWith(u'/') || iPath.endsWith(u'\\')))
        iPath.chop(1);
    return iPath;
}

QString ForwardSlashes(QString iPath)
{
    return iPath.replace(u'\\', u'/');
}

} // namespace

TDBLibraryEditRules::TFileKind TDBLibraryEditRules::KindOf(const QString& iFilename)
{
    if (iFilename.isEmpty())
        return fkEmpty;
    if (iFilename.startsWith(QLatin1String("dbserver:"), Qt::CaseInsensitive))
        return fkDBServer;
    if (iFilename.startsWith(QLatin1String("ram:"), Qt::CaseInsensitive))
        return fkMemory;
    // Two letters at least before the colon, so that "C:/" stays a path.
    static const QRegularExpression sScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    if (iFilename.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
        || iFilename.startsWith(QLatin1String("https:"), Qt::CaseInsensitive)
        || iFilename.startsWith(QLatin1String("ftp:"), Qt::CaseInsensitive)
        || sScheme.match(iFilename).hasMatch())
        return fkURL;
    return fkLocal;
}

bool TDBLibraryEditRules::OfferedForDeletion(
    const QString& iFilename, const QString& iDatabaseID, QString& oShownName)
{
    oShownName.clear();
    switch (KindOf(iFilename)) {
    case fkLocal:
        oShownName = iFilename;
        return true;
    case fkDBServer: {
        // "dbserver:<database>:<storage>:<path>"
        const QString rest = iFilename.mid(int(qstrlen("dbserver:")));
        // With the ID "main", "main:st1:news/a.wav" has its colons at 4 and 8 and is shown as
        // "news/a.wav". An empty database, another ID or an empty path gives false.
        const int database = rest.indexOf(u':');
        if (database <= 0 || rest.left(database) != iDatabaseID)
            return false;
        const int storage = rest.indexOf(u':', database + 1);
        if (storage < 0 || storage + 1 >= rest.size())
            return false;
        oShownName = rest.mid(storage + 1);
        return true;
    }
    case fkEmpty:
    case fkURL:
    case fkMemory:
        break;
    }
    return false;
}

bool TDBLibraryEditRules::MayDuplicate(bool iIsFile, const QString& iFilename)
{
    if (!iIsFile)
        return true;
    const TFileKind kind = KindOf(iFilename);
    return kind != fkLocal && kind != fkDBServer;
}

bool TDBLibraryEditRules::InStorage(const QString& iFilename, const TDBStorageInfoArray& iStorages)
{
    if (KindOf(iFilename) != fkLocal)
        return false;
    const QString file = ForwardSlashes(iFilename);
    for (const TDBStorageInfo& storage : iStorages) {
        if (storage.Location.isEmpty() || KindOf(storage.Location) != fkLocal)
            continue;
        const QString location = ForwardSlashes(WithoutTrailingDelimiter(storage.Location));
        // The length test keeps at() in range and leaves out the folder itself. The character
        // after the location must be a separator, so "D:/Audio" holds "D:/Audio/a.wav" but not
        // "D:/Audio2/a.wav"; the root "/" already ends with its own.
        if (file.size() > location.size() && file.startsWith(location, Qt::CaseInsensitive)
            && (file.at(location.size()) == u'/' || location.endsWith(u'/')))
            return true;
    }
    return false;
}

QString TDBLibraryEditRules::ReplacementPath(const QString& iOldPath, const QString& iNewFile)
{
    const QString oldPath = ForwardSlashes(iOldPath);
    const int slash = int(oldPath.lastIndexOf(u'/'));
    const int dot = int(oldPath.lastIndexOf(u'.'));
    // A dot counts only behind the last slash, so "D:/v1.2/jingle" is not cut. "D:/a/x.mp3"
    // replaced by "n.wav" gives "D:/a/x.wav".
    const QString base = dot > slash ? oldPath.left(dot) : oldPath;
    const QString suffix = QFileInfo(ForwardSlashes(iNewFile)).suffix();
    return suffix.isEmpty() ? base : base + u'.' + suffix;
}

QString TDBLibraryEditRules::ArchivedNames(const QString& iPrevious, const QString& iCopy)
{
    // The newest copy stands first.
    return iPrevious.isEmpty() ? iCopy : iCopy + u'\r' + iPrevious;
}

std::vector<TDBLibraryEditRules::TSyncEntry> TDBLibraryEditRules::SyncEntries(
    const TDBStorageInfoArray& iStorages)
{
    std::vector<TSyncEntry> entries;
    for (const TDBStorageInfo& storage : iStorages) {
        TSyncEntry entry;
        entry.StorageID = storage.ID;
        // An empty location is not local either, so its entry stays disabled.
        if (KindOf(storage.Location) == fkLocal) {
            entry.Caption = QStringLiteral("%1 - %2").arg(
                storage.Name, WithoutTrailingDelimiter(storage.Location));
            entry.Enabled = true;
        } else {
            entry.Caption = storage.Name;
        }
        entries.push_back(entry);
    }
    if (entries.empty())
        entries.push_back({ _("No storages"), {}, false });
    return entries;
}
