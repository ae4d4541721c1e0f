#include "playlist/PersistentPlaylistItemMetadata.h"

const TClassInfo& TPersistentPlaylistItemMetadata::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPersistentPlaylistItemMetadata, TSerializableListMetadata>(
            "TPersistentPlaylistItemMetadata",
            Attributes(PersistentFields(Field(&TPersistentPlaylistItemMetadata::fUniqueID,
                                            PersistentXMLAttributeAttribute(),
                                            PersistentStringAttribute("ID", "", pidMetadata)),
                Field(&TPersistentPlaylistItemMetadata::fState, PersistentXMLAttributeAttribute(),
                    PersistentEnumAttribute("State", "Normal", pidMetadata)),
                Field(&TPersistentPlaylistItemMetadata::fFlags,
                    PersistentEnumSetAttribute("Flags", "Flag", "", pidMetadata)))));
    return sInfo;
}

HRESULT TPersistentPlaylistItemMetadata::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPersistentPlaylistItemMetadata>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableListMetadata::QueryInterface(iIID, oObject);
}

void TPersistentPlaylistItemMetadata::DoBeginUpdate()
{
    TSerializableListMetadata::DoBeginUpdate();
    fStateBefore = fState;
    fFlagsBefore = fFlags;
}

bool TPersistentPlaylistItemMetadata::DoStoredDataChanged() const
{
    // The ID is told by its change flag (every write of it raises it: its setter when the
    // value differs, a load, a copy or a write by name) rather than by a copy of it taken
    // at the start of every update.
    return fState != fStateBefore || !(fFlags == fFlagsBefore) || (fChanged & cdUniqueID) != 0;
}
