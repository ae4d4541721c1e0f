#pragma once

// What the auto importer's folder page hands to the form of one watched folder: the
// database access of the importer, and the database's folders as the importer read them
// last (read on the importer's thread, never on the window's).

#include "db/intf/DBAccessIntf.h"

#include "core/PersistentStorageIntf.h"

#include <functional>

struct TEditDBImporterFoldersEditData {
    Ref<IDBAccess> Database;
    // The folder records ({"ID", "Name", "Parent"}); null while none were read.
    std::function<Ref<IPersistentArray>()> Folders;
};
