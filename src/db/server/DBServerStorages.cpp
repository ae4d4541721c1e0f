/*
 * Keeps the map of storage IDs behind a mutex and turns a request's storage ID and path into a
 * local file name. FolderOfLocation yields the folder spelling that Resolve's prefix test relies
 * on. An empty folder marks a storage that is known but serves no files.
 */
#include "db/server/DBServerStorages.h"

#include "net/RESTException.h"

#include "core/FileRoutines.h"

#include <QDir>

void TDBServerStorages::Assign(std::map<QString, TStorage> iStorages)
{
    std::lock_guard guard(fLock);
    fStorages = std::move(iStorages);
}

void TDBServerStorages::Clear()
{
    Assign({});
}

bool TDBServerStorages::Contains(const QString& iStorageID)
{
    std::lock_guard guard(fLock);
    return fStorages.count(iStorageID) != 0;
}

QString TDBServerStorages::FolderOfLocation(const QString& iLocation)
{
    const QString location = QString(iLocation).replace(u'\\', u'/').trimmed();
    if (location.isEmpty() || location.contains(QLatin1String("://"))
        || GetFileLocationType(location) != fltLocal)
        return {};
    QString folder = QDir::cleanPath(QDir(location).absolutePath());
    // The root "/" keeps its slash, since an empty text would mean no local folder.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString TDBServerStorages::Resolve(const QString& iStorageID, const QString& iPath)
{
    QString folder;
    {
        std::lock_guard guard(fLock);
        const auto found = fStorages.find(iStorageID);
        if (found == fStorages.end())
            throw ERESTException(400, QStringLiteral("Invalid storage"));
        // Copied out so that the lock is free again before the path checks, which may touch the
        // disk.
        folder = found->second.Folder;
    }
    if (folder.isEmpty())
        throw ERESTException(400, QStringLiteral("Invalid storage type"));
    const QString path = QString(iPath).replace(u'\\', u'/');
    // cleanPath resolves ".." lexically; a ".." beyond the root stays in front and fails
    // the prefix test below.
    const QString name = QDir::cleanPath(folder + u'/' + path);
    // With "/srv/music", "a/../b.mp3" gives "/srv/music/b.mp3" and passes, while "../music2/x"
    // gives "/srv/music2/x" and fails.
    const QString prefix = folder == QLatin1String("/") ? folder : folder + u'/';
    // A link inside the storage may lead anywhere: its real file must lie in the real folder.
    if (!name.startsWith(prefix) || name.size() == prefix.size() || !IsInsideFolder(folder, name))
        throw ERESTException(400, QStringLiteral("Invalid filename: %1").arg(name));
    return name;
}
