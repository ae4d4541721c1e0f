/*
 * Declares the stored fields of a playable item, each with a save category and a default of 0, and
 * names its region; fade and amplification report cdPIItemData and padding cdPIPositionValue, the
 * same flags their setters raise.
 */
#include "playlist/PlayablePlaylistItem.h"

const TClassInfo& TPlayablePlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPlayablePlaylistItem, TPlaylistItem>("TPlayablePlaylistItem",
            Attributes(PersistentFields(
                Field(&TPlayablePlaylistItem::fFadeDuration,
                    PersistentFloatAttribute("FadeDuration", 0, pidFadeDuration, cdPIItemData)),
                Field(&TPlayablePlaylistItem::fAmplification,
                    PersistentFloatAttribute("Amplification", 0, pidAmplification, cdPIItemData)),
                Field(&TPlayablePlaylistItem::fPadding,
                    PersistentTimeValueAttribute("Padding", 0, pidOther, cdPIPositionValue)))));
    return sInfo;
}

TSetOfByte TPlayablePlaylistItem::GetRegions(std::uint8_t iDefaultRegion)
{
    TSetOfByte result;
    // With default region 0 the set is {0}.
    result.set(iDefaultRegion);
    return result;
}
