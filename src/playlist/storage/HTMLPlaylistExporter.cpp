#include "playlist/storage/HTMLPlaylistExporter.h"

#include "playlist/storage/StorageAttributes.h"

const TClassInfo& THTMLPlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<THTMLPlaylistExporter, TBaseHTMLPlaylistExporter>("THTMLPlaylistExporter",
            Attributes(ClassIDAttribute("HTML"), ClassDescriptionAttribute("Printable HTML"),
                SupportsExtensionAttribute("html")));
    return sInfo;
}
