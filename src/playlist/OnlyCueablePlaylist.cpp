#include "playlist/OnlyCueablePlaylist.h"

#include "core/Translate.h"

const TClassInfo& TOnlyCueablePlaylist::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TOnlyCueablePlaylist, TPlaylist>("TOnlyCueablePlaylist", Attributes());
    return sInfo;
}

void TOnlyCueablePlaylist::BeforeAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    Ref<IPlaylistItem> item = Supports<IPlaylistItem>(iItem);
    if (item && !item->IsCueable() && !Supports<IErrorPlaylistItem>(iItem))
        throw EMessage(QStringLiteral(
            "The item '%1' has an invalid type and cannot be added to this playlist.")
                           .arg(item->GetSummary()));
    TPlaylist::BeforeAdd(iItem, iMetadata, iIndex);
}
