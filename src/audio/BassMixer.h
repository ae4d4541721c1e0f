#pragma once

// TBassMixer: IBassMixer over a mixer stream that its creator owns and frees (a device,
// a multi source, the no-audio provider, the mixdown). The stream's format is read once
// at construction.
//
// Threads: sources report from their own message-queue threads; the source list is
// guarded by the update lock. A mixer tells its parent inside its own update, so the lock
// order is child before parent.

#include "audio/BassMixerIntf.h"

#include "core/UpdateObject.h"

#include <cstdint>
#include <vector>

class TBassMixer : public TUpdateObject, public virtual IBassMixer {
public:
    static const TClassInfo& ClassInfo();

    TBassMixer(
        const Ref<IInstanceData>& iInstance, std::uint32_t iChannel, std::int32_t iRegionCount);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::uint32_t GetChannel() override { return fChannel; }
    std::int32_t GetChannelCount() override { return fChannelCount; }
    std::int32_t GetSamplerate() override { return fSamplerate; }
    std::int32_t GetRegionCount() override { return fRegionCount; }
    void SourceAdded(std::uint32_t iHandle) override;
    void SourceRemoved(std::uint32_t iHandle) override;

protected:
    // The first source arrived / the last one left: posts "MIXER_ACTIVE" / "MIXER_INACTIVE".
    virtual void Activated();
    virtual void Deactivated();

    bool HasActiveSources();

    std::uint32_t fChannel;
    std::int32_t fRegionCount;
    std::int32_t fChannelCount = 0;
    std::int32_t fSamplerate = 0;

private:
    std::vector<std::uint32_t> fActiveSources;
};
