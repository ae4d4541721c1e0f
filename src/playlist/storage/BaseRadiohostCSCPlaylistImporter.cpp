/*
 * Turns each schedule line into at most one playlist item: ParseLine matches the line,
 * FilteredLineID applies the hour and block filter, and the subclass's ResolveLineItem finds the
 * item.
 */
#include "playlist/storage/BaseRadiohostCSCPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"
#include "playlist/storage/SchedulerLogRoutines.h"

#include "core/Translate.h"

#include <QRegularExpression>

const TClassInfo& TBaseRadiohostCSCPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseRadiohostCSCPlaylistImporter, TLineBasedPlaylistImporter>(
            "TBaseRadiohostCSCPlaylistImporter",
            Attributes(SupportsExtensionAttribute("csc"), SupportsHourFilterAttribute(),
                SupportsBlockFilterAttribute()));
    return sInfo;
}

void TBaseRadiohostCSCPlaylistImporter::ParseLine(const QString& iLine,
    const Ref<IPlaylist>& iPlaylist, std::int32_t iHour, std::int32_t iBlock, TFileImportTasks,
    const Ref<IProgressIndicator>&)
{
    // For "1430 12 AB1" the groups are 14, 30 and "AB1"; the number between is required but not
    // captured. The last group runs to the line end, so an ID may contain blanks.
    static const QRegularExpression sLine(QStringLiteral(R"(^(\d\d)(\d\d)\s+\d+\s+(.*)$)"));
    const std::optional<QString> id = FilteredLineID(sLine, iLine, iHour, iBlock);
    if (!id)
        return;
    Ref<IPlaylistItem> item;
    ResolveLineItem(*id, item);
    // An ID that resolves to no item adds nothing to the playlist.
    if (item)
        iPlaylist->Add(item);
}
