/*
 * Registers the two CSV importers; the import is inherited, and they differ only in ExactMatch,
 * which FindStoredItem asks before searching by artist and title.
 */
#include "db/transfer/CSVDBImporters.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"

const TClassInfo& TCSVDBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCSVDBImporter, TBaseCSVDBImporter>("TCSVDBImporter",
            Attributes(ClassIDAttribute("CSV"), ClassDescriptionAttribute("CSV file"),
                SupportsExtensionAttribute("csv")));
    return sInfo;
}

const TClassInfo& TExactCSVDBImporter::ClassInfo()
{
    // Both importers claim the extension "csv", so the class ID is what tells them apart.
    static const TClassInfo sInfo
        = TClassInfo::Of<TExactCSVDBImporter, TBaseCSVDBImporter>("TExactCSVDBImporter",
            Attributes(ClassIDAttribute("CSVExact"),
                ClassDescriptionAttribute("CSV file (exact match)"),
                SupportsExtensionAttribute("csv")));
    return sInfo;
}
