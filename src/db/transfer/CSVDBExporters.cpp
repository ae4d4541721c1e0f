/*
 * Gives each CSV export its class ID and its form of the database ID; the writing itself is
 * inherited from TBaseCSVDBExporter. FormatID returns a view, so any text it builds must live in
 * the caller's scratch string.
 */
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

QStringView TCSVDBExporter::FormatID(QStringView iDatabaseID, QString&)
{
    // The view passes straight through without a copy, so the scratch string is not needed.
    return iDatabaseID;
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

QStringView TCSVZeroPadDBExporter::FormatID(QStringView iDatabaseID, QString& ioScratch)
{
    bool ok = false;
    const qlonglong number = iDatabaseID.toLongLong(&ok);
    // "1234" becomes "00001234" and "abc" becomes "00000000"; nine digits stay nine. The result is
    // valid only until the caller changes ioScratch.
    ioScratch = IntToStrZeroPad(8, ok ? number : 0);
    return ioScratch;
}
