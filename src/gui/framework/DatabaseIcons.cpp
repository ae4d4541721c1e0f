/*
 * Ties each database icon value to its key and through it to an image name. Callers get either the
 * whole list, indexed by value, or a single icon by lookup.
 */
#include "gui/framework/DatabaseIcons.h"

#include "gui/framework/EnumImageList.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDatabaseIcon>()
{
    // The position of a key is its value, so a new icon must be inserted at the same place here
    // and in the enumeration; otherwise the icons after it shift.
    static const TEnumTypeInfo kInfo {
        "TDatabaseIcon",
        "di",
        { "diDatabase", "diFolder", "diFolderRoot", "diAttributes", "diStorages", "diArtists",
            "diTypes", "diAdvertising", "diEverything", "diItem", "diConnecting", "diDisabled",
            "diPlaylist", "diPlayed", "diSkipped", "diUnderrun", "diEmpty", "diPadding",
            "diForeignItem", "diOriginalItem", "diCustomizedItem" },
        {},
        {},
    };
    return kInfo;
}

QList<QIcon> CreateDatabaseIconImageList(const QString& iFolderPrefix)
{
    const TEnumTypeInfo& type = EnumTypeInfo<TDatabaseIcon>();
    QStringList keys;
    for (int i = 0; i < type.Count(); ++i)
        keys.append(EnumValueToKey(&type, i));
    return CreateEnumImageList(keys, iFolderPrefix);
}

QIcon DatabaseIcon(TDatabaseIcon iIcon)
{
    // Looked up each time: the icon source and the images may change while the program runs.
    const TEnumTypeInfo& type = EnumTypeInfo<TDatabaseIcon>();
    // A value outside the enumeration gives an empty icon.
    if (iIcon < 0 || iIcon >= type.Count())
        return {};
    return FindIcon(QStringLiteral("database\\") + EnumValueToKey(&type, iIcon).toLower());
}
