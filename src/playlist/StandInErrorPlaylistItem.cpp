/*
 * Implements the item that marks an error in a playlist. It is the plain item base with its own
 * start values, set once construction is complete, and a summary that shows the title.
 */
#include "playlist/StandInErrorPlaylistItem.h"

#include "core/Translate.h"

const TClassInfo& TStandInErrorPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TStandInErrorPlaylistItem, TPlaylistItem>("TStandInErrorPlaylistItem",
            Attributes(ClassIDAttribute("Error"), ClassDescriptionAttribute("Error")));
    return sInfo;
}

TStandInErrorPlaylistItem::TStandInErrorPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlaylistItem(iInstance)
{
}

// Start values go through the setters after the base has finished; set earlier, they would be
// replaced by the field defaults.
void TStandInErrorPlaylistItem::AfterConstruction()
{
    // The fields' defaults are set by the base; the error item's own start values follow.
    TPlaylistItem::AfterConstruction();
    SetTitle(_("Error"));
    SetArtist(_("ERROR"));
    SetItemType(pitError);
    SetOptions(TPlaylistItemOptions { pioErrorCheckError });
}

HRESULT TStandInErrorPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IErrorPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItem::QueryInterface(iIID, oObject);
}

QString TStandInErrorPlaylistItem::GetSummary()
{
    // A title "News" gives "Error (News)" when untranslated. Both arguments are filled in
    // together, so a "%1" inside a title stays as it is.
    return QStringLiteral("%1 (%2)").arg(_("Error"), GetTitle());
}
