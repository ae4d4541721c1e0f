/*
 * Turns each line of a text log into at most one playlist item. ParseLine takes the hour, minute
 * and ID column from the line, lets FilteredLineID apply the hour and block filter, and hands the
 * ID to the subclass's ResolveLineItem.
 */
#include "playlist/storage/BaseNaturalLogPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"
#include "playlist/storage/SchedulerLogRoutines.h"

#include "core/Translate.h"

#include <QRegularExpression>

const TClassInfo& TBaseNaturalLogPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseNaturalLogPlaylistImporter, TLineBasedPlaylistImporter>(
            "TBaseNaturalLogPlaylistImporter",
            Attributes(SupportsExtensionAttribute("log"), SupportsHourFilterAttribute(),
                SupportsBlockFilterAttribute()));
    return sInfo;
}

void TBaseNaturalLogPlaylistImporter::ParseLine(const QString& iLine,
    const Ref<IPlaylist>& iPlaylist, std::int32_t iHour, std::int32_t iBlock, TFileImportTasks,
    const Ref<IProgressIndicator>&)
{
    // The ID column must be a full 20 characters, so a shorter line does not match. The seconds
    // are required but not captured.
    static const QRegularExpression sLine(QStringLiteral(R"(^(\d\d):(\d\d):\d\d\s(.{20}))"));
    const std::optional<QString> id = FilteredLineID(sLine, iLine, iHour, iBlock);
    if (!id)
        return;
    Ref<IPlaylistItem> item;
    // The column has a fixed width, so the padding around a shorter ID is cut before the lookup.
    ResolveLineItem(id->trimmed(), item);
    if (item)
        iPlaylist->Add(item);
}
