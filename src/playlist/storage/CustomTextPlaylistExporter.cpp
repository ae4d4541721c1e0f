/*
 * Expands the template once per playlist entry, collects the lines in memory and then hands them
 * to SaveAnsiLines. The read scope covers only the collecting, so the list is not held while the
 * file is written.
 */
#include "playlist/storage/CustomTextPlaylistExporter.h"

#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"
#include "core/UpdateScope.h"

const TClassInfo& TCustomTextPlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCustomTextPlaylistExporter, TBasePlaylistExporter>(
            "TCustomTextPlaylistExporter",
            Attributes(ClassIDAttribute("CustomText"),
                ClassDescriptionAttribute("Custom Text File"), SupportsExtensionAttribute("txt")));
    return sInfo;
}

void TCustomTextPlaylistExporter::SavePlaylist(
    const Ref<IPlaylist>& iPlaylist, const QString& iFilename, const Ref<IProgressIndicator>&)
{
    QString format;
    // Without a configuration the template stays empty and the export goes on instead of failing.
    if (Ref<IConfiguration> config = InstanceConfig(fInstance))
        format = config->ReadString(QStringLiteral("Quorvane"), QStringLiteral("CustomTextExport"),
            QStringLiteral("Format"), QString());
    QStringList lines;
    {
        TReadScope read(iPlaylist.get());
        for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
            Ref<IPlaylistItem> item = iPlaylist->GetItem(i);
            // The start time is asked for by index because it depends on the entry's place in the
            // list, not on the item alone.
            lines.append(ExpandTextTemplate(format, fInstance, item, 0, QString(),
                iPlaylist->GetStartTime(i, sttCalculated), item->GetDuration()));
        }
    }
    SaveAnsiLines(iFilename, lines);
}
