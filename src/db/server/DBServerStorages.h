#pragma once

// TDBServerStorages: the storages a database server serves files of (ID, name, folder) and
// the resolution of a storage ID and a path in it to the local file. The path is cleaned
// ("." dropped, ".." taking the segment before it, "\" read as "/") and must then lie
// inside the storage folder: the folder followed by "/", compared letter case included, so
// that neither ".." nor a sibling folder whose name begins alike ("/srv/music2" beside
// "/srv/music") reaches a file outside the storages. Links are followed: the file's real
// path must lie inside the folder's real path, so that a link inside a storage leads to no
// file or folder outside it.
//
// Threads: written by Assign (the server's activation, while no request runs), read by
// any thread afterwards; a mutex keeps a late reader from a half-written list.

#include <QString>

#include <map>
#include <mutex>

class TDBServerStorages {
public:
    struct TStorage {
        QString Name;
        // Absolute, cleaned, without a trailing "/"; empty when the storage's location is
        // not a folder of this computer.
        QString Folder;
    };

    void Assign(std::map<QString, TStorage> iStorages);
    void Clear();
    bool Contains(const QString& iStorageID);

    // The storage's folder for a location text: a local folder made absolute and cleaned;
    // empty for a URL, a database address or an empty text.
    static QString FolderOfLocation(const QString& iLocation);

    // The local file the path names. ERESTException 400 "Invalid storage" for an unknown
    // ID, "Invalid storage type" for a storage that is no local folder, "Invalid filename:
    // %s" for a path that leads outside the folder or names the folder itself.
    QString Resolve(const QString& iStorageID, const QString& iPath);

private:
    std::mutex fLock;
    std::map<QString, TStorage> fStorages;
};
