/*
 * Adds a parked source control to the playlist's own metadata of a place; QueryInterface answers
 * for the added interface first and leaves every other request to the base.
 */
#include "playout/PlaybackControlItemMetadata.h"

#include "playout/SourceControlIntf.h"

const TClassInfo& TPlaybackControlItemMetadata::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPlaybackControlItemMetadata, TPlaylistItemMetadata>(
            "TPlaybackControlItemMetadata", Attributes());
    return sInfo;
}

TPlaybackControlItemMetadata::~TPlaybackControlItemMetadata()
{
    // Should ReleaseIfFinished throw, the exception must not leave the destructor, since that
    // would end the program.
    try {
        if (fSourceControl)
            fSourceControl->ReleaseIfFinished();
    } catch (...) {
        // The source goes with its last reference then.
    }
}

HRESULT TPlaybackControlItemMetadata::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaybackControlItemMetadata>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItemMetadata::QueryInterface(iIID, oObject);
}

Ref<ISourceControl> TPlaybackControlItemMetadata::GetSourceControl()
{
    return ReadField(fSourceControl);
}

void TPlaybackControlItemMetadata::SetSourceControl(const Ref<ISourceControl>& iValue)
{
    UpdateField(fSourceControl, iValue, cdSourceControl);
}
