#include "db/transfer/CSVDBExporters.h"

#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"
#include "core/TextRoutines.h"

const TClassInfo& TCSVDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCSVDBExporter, TBaseCSVDBExporter>("TCSVDBExporter",
            Attributes(ClassIDAttribute("CSV"), ClassDescriptionAttribute("CSV file"),
                SupportsExtensionAttribute("csv")));
    return sInfo;
}

QString TCSVDBExporter::FormatID(const Ref<IPlaylistItem>& iItem)
{
    return iItem->GetDatabaseID();
}

const TClassInfo& TCSVNoIDsDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCSVNoIDsDBExporter, TBaseCSVDBExporter>("TCSVNoIDsDBExporter",
            Attributes(ClassIDAttribute("CSVNoIDs"),
                ClassDescriptionAttribute("CSV file (without IDs)"),
                SupportsExtensionAttribute("csv")));
    return sInfo;
}

const TClassInfo& TCSVZeroPadDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCSVZeroPadDBExporter, TBaseCSVDBExporter>("TCSVZeroPadDBExporter",
            Attributes(ClassIDAttribute("CSV0Pad"),
                ClassDescriptionAttribute("CSV file (zero-padded IDs)"),
                SupportsExtensionAttribute("csv")));
    return sInfo;
}

QString TCSVZeroPadDBExporter::FormatID(const Ref<IPlaylistItem>& iItem)
{
    bool ok = false;
    const qlonglong number = iItem->GetDatabaseID().toLongLong(&ok);
    return IntToStrZeroPad(8, ok ? number : 0);
}
