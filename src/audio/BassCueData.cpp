#include "audio/BassCueData.h"

#include "audio/BassAudioSourceIntf.h"
#include "audio/BassCueDataItemMetadata.h"
#include "audio/BassSyncRoutines.h"

#include "core/UpdateScope.h"

#include "platform/audiolib/AudioLib.h"

namespace {

// The start position changed: every sync is placed again.
constexpr std::uint32_t kStartPosChanged = 0x00000100u;

void CueSyncProc(audiolib::THandle iSync, audiolib::THandle, std::uint32_t, void* iUser) noexcept
{
    PostCallbackMessage(static_cast<TBassCallbackInfo*>(iUser), "BASS_CUESYNC", true, iSync);
}

} // namespace

const TClassInfo& TBassCueData::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassCueData, TCueData>("TBassCueData", Attributes());
    return sInfo;
}

TBassCueData::TBassCueData(const Ref<IInstanceData>& iInstance)
    : TCueData(iInstance)
{
}

HRESULT TBassCueData::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassCueData>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TCueData::QueryInterface(iIID, oObject);
}

void TBassCueData::SetChannel(std::uint32_t iValue)
{
    TUpdateScope update(this);
    if (fChannel != iValue) {
        // Markers added before the channel was known get their syncs now.
        for (std::int32_t i = 0; i < DoGetCount(); ++i)
            if (Ref<IBassCueDataItemMetadata> metadata
                = Supports<IBassCueDataItemMetadata>(DoGetListItemMetadata(i))) {
                RemoveSync(*metadata);
                metadata->SetPosition(-1.0);
            }
        fChannel = iValue;
        fChanged |= kStartPosChanged;
    }
    update.End();
}

void TBassCueData::SetCallbackInfo(TBassCallbackInfo* iValue)
{
    TUpdateScope update(this);
    fCallbackInfo = iValue;
    update.End();
}

void TBassCueData::SetStartPos(double iValue)
{
    TUpdateScope update(this);
    if (fStartPos != iValue) {
        fStartPos = iValue;
        fChanged |= kStartPosChanged;
    }
    update.End();
}

Ref<ICueDataItem> TBassCueData::FindItem(std::uint32_t iSync)
{
    TReadScope read(this);
    if (iSync == 0)
        return {};
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (Ref<IBassCueDataItemMetadata> metadata
            = Supports<IBassCueDataItemMetadata>(DoGetListItemMetadata(i)))
            if (metadata->GetSync() == iSync)
                return Supports<ICueDataItem>(DoGetListItem(i));
    return {};
}

void TBassCueData::RemoveSync(IBassCueDataItemMetadata& iMetadata)
{
    if (iMetadata.GetSync() != 0 && fChannel != 0)
        audiolib::RemoveSync(fChannel, iMetadata.GetSync());
    iMetadata.SetSync(0);
}

void TBassCueData::IncUpdateState()
{
    TCueData::IncUpdateState();
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        Ref<IBassCueDataItemMetadata> metadata
            = Supports<IBassCueDataItemMetadata>(DoGetListItemMetadata(i));
        Ref<ICueDataItem> item = Supports<ICueDataItem>(DoGetListItem(i));
        if (!metadata || !item)
            continue;
        const double position = item->GetPosition();
        if (position == metadata->GetPosition() && fStartPos == fLastStartPos)
            continue;
        RemoveSync(*metadata);
        metadata->SetPosition(position);
        if (fChannel == 0)
            continue;
        // A marker before the channel's start is never reached.
        const double channelSeconds = position - fStartPos;
        if (channelSeconds < 0)
            continue;
        const std::int64_t bytes = audiolib::Seconds2Bytes(fChannel, channelSeconds);
        if (bytes < 0)
            continue;
        metadata->SetSync(
            audiolib::AddSync(fChannel, audiolib::sync::Pos, bytes, &CueSyncProc, fCallbackInfo));
    }
    fLastStartPos = fStartPos;
}

void TBassCueData::AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iIndex, bool iClearing)
{
    if (Ref<IBassCueDataItemMetadata> metadata = Supports<IBassCueDataItemMetadata>(iMetadata))
        RemoveSync(*metadata);
    TCueData::AfterRemove(iItem, iMetadata, iIndex, iClearing);
}

Ref<IInterface> TBassCueData::CreateMetadata(const Ref<IInterface>&)
{
    return Ref<IInterface>(static_cast<IBassCueDataItemMetadata*>(new TBassCueDataItemMetadata));
}
