/*
 * Keeps the list of source handles reported to a mixer and notifies observers when it turns from
 * empty to filled and back. SourceAdded and SourceRemoved change the list and call Activated or
 * Deactivated inside the same update, so an override of these runs with the update lock held.
 */
#include "audio/BassMixer.h"

#include "platform/audiolib/AudioLib.h"

#include "core/UpdateScope.h"

#include <algorithm>

const TClassInfo& TBassMixer::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassMixer, TUpdateObject>("TBassMixer", Attributes());
    return sInfo;
}

TBassMixer::TBassMixer(
    const Ref<IInstanceData>& iInstance, std::uint32_t iChannel, std::int32_t iRegionCount)
    : TUpdateObject(iInstance)
    , fChannel(iChannel)
    , fRegionCount(iRegionCount)
{
    // A stream that cannot be asked leaves the format at 0 channels and 0 Hz.
    audiolib::TChannelInfo info {};
    if (audiolib::GetChannelInfo(iChannel, info)) {
        fChannelCount = static_cast<std::int32_t>(info.Channels);
        fSamplerate = static_cast<std::int32_t>(info.Rate);
    }
}

HRESULT TBassMixer::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassMixer>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TBassMixer::SourceAdded(std::uint32_t iHandle)
{
    TUpdateScope update(this);
    fActiveSources.push_back(iHandle);
    // Only the step from 0 to 1 notifies: adding 7 and then 9 calls Activated once.
    if (fActiveSources.size() == 1)
        Activated();
}

void TBassMixer::SourceRemoved(std::uint32_t iHandle)
{
    TUpdateScope update(this);
    auto found = std::find(fActiveSources.begin(), fActiveSources.end(), iHandle);
    // An unknown handle changes nothing, so Deactivated is not called again on an empty list.
    if (found == fActiveSources.end())
        return;
    // Removes one entry; a handle added twice has to be removed twice.
    fActiveSources.erase(found);
    if (fActiveSources.empty())
        Deactivated();
}

bool TBassMixer::HasActiveSources()
{
    BeginRead();
    bool active = !fActiveSources.empty();
    EndRead();
    return active;
}

void TBassMixer::Activated()
{
    NotifyObservers(QStringLiteral("MIXER_ACTIVE"));
}

void TBassMixer::Deactivated()
{
    NotifyObservers(QStringLiteral("MIXER_INACTIVE"));
}
