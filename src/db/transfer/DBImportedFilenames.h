#pragma once

// TDBImportedFilenames: whether a file name read from an imported file may become the
// file of a new library item. A name inside one of the database's storages is taken
// (with "\" read as "/" and "." and ".." resolved first, so that no name climbs out of its
// storage); a URL outside them only when the user allows URLs, asked once per import
// through the installed transfer questions (none installed: refused); any other name is
// refused, so that an import never points the library at files elsewhere on the computer
// or has this computer fetch them.
//
// Threads: one import at a time per object.

#include "core/Interface.h"

#include <QString>

#include <optional>

class IDBAccess;

class TDBImportedFilenames {
public:
    explicit TDBImportedFilenames(Ref<IDBAccess> iDatabase);
    ~TDBImportedFilenames();
    TDBImportedFilenames(const TDBImportedFilenames&) = delete;
    TDBImportedFilenames& operator=(const TDBImportedFilenames&) = delete;

    // True with oFilename the name to use; false with oReason the note for the record.
    bool Accept(const QString& iFilename, QString& oFilename, QString& oReason);

    static bool IsURL(const QString& iFilename);

private:
    Ref<IDBAccess> fDatabase;
    std::optional<bool> fURLsAllowed;
};
