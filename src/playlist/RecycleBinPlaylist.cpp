#include "playlist/RecycleBinPlaylist.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"

const TClassInfo& TRecycleBinPlaylist::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRecycleBinPlaylist, TPlaylist>("TRecycleBinPlaylist", Attributes());
    return sInfo;
}

TRecycleBinPlaylist::TRecycleBinPlaylist(const Ref<IInstanceData>& iInstance)
    : TPlaylist(iInstance)
{
    if (const Ref<IConfiguration> config = InstanceConfig(iInstance))
        fMaxSize = config->ReadInteger(QStringLiteral("Quorvane"), QStringLiteral("Options"),
            QStringLiteral("RecycleBinSize"), DefaultMaxSize);
}

HRESULT TRecycleBinPlaylist::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRecycleBinPlaylist>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylist::QueryInterface(iIID, oObject);
}

void TRecycleBinPlaylist::SetMaxSize(std::int32_t iValue)
{
    // Every detail, so that the end of this update applies the new limit.
    UpdateField(fMaxSize, iValue, 0xFFFFFFFFu);
}

void TRecycleBinPlaylist::DoEndUpdate()
{
    if (IsDeleting())
        return;
    // Cut before the playlist's step, so its time calculation sees the kept entries only.
    if (fChanged != 0 && fMaxSize > 0)
        while (DoGetCount() > fMaxSize)
            if (!Delete(DoGetCount() - 1))
                break;
    TPlaylist::DoEndUpdate();
}
