/*
 * Describes to the storage layer how a timeline entry's place is saved and loaded, and answers
 * interface queries for it. The values themselves are read and changed through the accessors in
 * the class.
 */
#include "playlist/MultiPlaylistItemMetadata.h"

#include "core/PersistentAttributes.h"

// The save category of the offset.
static constexpr std::uint32_t kOffsetFilter = 0x80;

// The defaults given here equal the member initialisers of the class; change both together, so
// that a fresh entry and the stored default agree.
const TClassInfo& TMultiPlaylistItemMetadata::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMultiPlaylistItemMetadata, TPlaylistItemMetadata>(
            "TMultiPlaylistItemMetadata",
            Attributes(PersistentFields(
                Field(&TMultiPlaylistItemMetadata::fLevel, PersistentIntegerAttribute("Level", 0)),
                Field(
                    &TMultiPlaylistItemMetadata::fRegion, PersistentIntegerAttribute("Region", 0)),
                Field(&TMultiPlaylistItemMetadata::fExpanded,
                    PersistentOnOffAttribute("Expanded", false)),
                Field(&TMultiPlaylistItemMetadata::fOffset,
                    PersistentTimeValueAttribute("Offset", 0, kOffsetFilter)))));
    return sInfo;
}

HRESULT TMultiPlaylistItemMetadata::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IMultiPlaylistItemMetadata>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItemMetadata::QueryInterface(iIID, oObject);
}
