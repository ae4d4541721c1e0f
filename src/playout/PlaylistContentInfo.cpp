/*
 * Builds the content info and keeps its parts on one mutex: the constructor hands the mutex it
 * starts with to the base playlist and the version record, and SetMutex hands on each later one.
 * The provider and the flags are replaceable values and go through ReadField and
 * UpdateFieldDefault.
 */
#include "playout/PlaylistContentInfo.h"

#include "playout/PlaylistContentProvider.h"

#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistVersionInfo.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/Mutex.h"

const TClassInfo& TPlaylistContentInfo::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPlaylistContentInfo, TUpdateObject>("TPlaylistContentInfo", Attributes());
    return sInfo;
}

TPlaylistContentInfo::TPlaylistContentInfo(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    fChangeMessage = QStringLiteral("CONTENTINFO_CHANGE");
    fProvider
        = Ref<IPlaylistContentProvider>(NewObject<TUntitledPlaylistContentProvider>(iInstance));
    fBaseContent = InstanceFactory(iInstance)->CreatePlaylist();
    fBaseVersionInfo = Ref<IPlaylistVersionInfo>(NewObject<TPlaylistVersionInfo>(iInstance));
    fBaseContent->SetSharedLock(fMutex);
    fBaseVersionInfo->SetSharedLock(fMutex);
}

TPlaylistContentInfo::~TPlaylistContentInfo() = default;

HRESULT TPlaylistContentInfo::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistContentInfo>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

Ref<IPlaylistContentProvider> TPlaylistContentInfo::GetProvider()
{
    return ReadField(fProvider);
}
Ref<IPlaylist> TPlaylistContentInfo::GetBaseContent()
{
    // The constructor alone assigns this reference, so it is returned without ReadField, unlike
    // fProvider, which SetProvider can replace.
    return fBaseContent;
}
Ref<IPlaylistVersionInfo> TPlaylistContentInfo::GetBaseVersionInfo()
{
    return fBaseVersionInfo;
}

void TPlaylistContentInfo::SetProvider(const Ref<IPlaylistContentProvider>& iValue)
{
    // By identity: an equal provider of another object is a change too.
    UpdateFieldDefault(fProvider, iValue);
}

// The base class takes the new mutex, then both objects get the same one; an object left on the
// old mutex would no longer be covered by this object's lock.
void TPlaylistContentInfo::SetMutex(const Ref<IMutex>& iValue)
{
    TUpdateObject::SetMutex(iValue);
    if (fBaseContent)
        fBaseContent->SetSharedLock(iValue);
    if (fBaseVersionInfo)
        fBaseVersionInfo->SetSharedLock(iValue);
}
