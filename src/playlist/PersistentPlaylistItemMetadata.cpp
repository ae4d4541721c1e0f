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
    fUniqueIDBefore = fUniqueID;
    fStateBefore = fState;
    fFlagsBefore = fFlags;
}

bool TPersistentPlaylistItemMetadata::DoStoredDataChanged() const
{
    return fState != fStateBefore || !(fFlags == fFlagsBefore) || fUniqueID != fUniqueIDBefore;
}
