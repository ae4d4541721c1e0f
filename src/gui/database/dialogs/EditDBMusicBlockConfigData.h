#pragma once

// TEditDBMusicBlockConfigData: what the music block page hands to the dialog of one of its
// entries: the database and the library's folder tree, which the page keeps for the
// dialog's life.

#include "core/Interface.h"

class IDBAccess;
class TDBFolderTreeNode;

struct TEditDBMusicBlockConfigData {
    Ref<IDBAccess> DBAccess;
    const TDBFolderTreeNode* Folders = nullptr;
};
