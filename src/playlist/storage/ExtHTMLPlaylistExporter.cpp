#include "playlist/storage/ExtHTMLPlaylistExporter.h"

#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TExtHTMLPlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TExtHTMLPlaylistExporter, TBaseHTMLPlaylistExporter>(
            "TExtHTMLPlaylistExporter",
            Attributes(ClassIDAttribute("ExtHTML"),
                ClassDescriptionAttribute("Printable HTML (Extended)"),
                SupportsExtensionAttribute("html")));
    return sInfo;
}
