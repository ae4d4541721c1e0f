#pragma once

// The icons of the database trees and views (TDatabaseIcon): one per value, in value
// order, named by the value's key in lower case below an image folder ("database\folder"
// for diFolder below "database"). Main thread only.

#include "core/EnumRoutines.h"

#include <QIcon>
#include <QList>

enum TDatabaseIcon {
    diDatabase,
    diFolder,
    diFolderRoot,
    diAttributes,
    diStorages,
    diArtists,
    diTypes,
    diAdvertising,
    diEverything,
    diItem,
    diConnecting,
    diDisabled,
    diPlaylist,
    diPlayed,
    diSkipped,
    diUnderrun,
    diEmpty,
    diPadding,
    diForeignItem,
    diOriginalItem,
    diCustomizedItem,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TDatabaseIcon>();

// One icon per TDatabaseIcon value, index = value, from the images below iFolderPrefix;
// disabled views grey them.
QList<QIcon> CreateDatabaseIconImageList(const QString& iFolderPrefix);
// The icon of one value from the "database" images.
QIcon DatabaseIcon(TDatabaseIcon iIcon);
