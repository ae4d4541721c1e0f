#pragma once

// The mixer object scripts get from Mixer(i): a thin wrapper of one device of the system's
// mixers (the ALSA simple mixer, or what tests install). A line or control the device
// does not have raises an error naming it, so a script learns of a wrong index at once.
//
// Threads: one thread at a time uses a mixer object; the system may be replaced only
// while no script runs.

#include "scripting/MixerIntf.h"

#include "core/InterfacedObject.h"
#include "platform/mixer/AlsaMixer.h"

#include <functional>
#include <memory>

// The mixer devices of the system: how many there are, and one opened by index (null for
// none).
struct TMixerSystem {
    std::function<std::int32_t()> Count;
    std::function<std::unique_ptr<alsamixer::TMixerDevice>(std::int32_t iIndex)> Open;
};

// Replaces the system (an empty one goes back to ALSA); returns the one it replaced.
TMixerSystem SetMixerSystem(TMixerSystem iSystem);

class TMixerControl : public TInterfacedObject, public IMixer {
public:
    // The device of index iIndex (0-based); raises when there is none.
    explicit TMixerControl(std::int32_t iIndex);
    // The number of devices.
    static std::int32_t MixerCount();

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IMixer>(this, iIID, oObject);
    }

    QString GetProductName() override;
    std::int32_t GetDestinationCount() override;
    void Mute(std::int32_t iDestination, std::int32_t iConnection) override;
    void Unmute(std::int32_t iDestination, std::int32_t iConnection) override;
    bool IsMuted(std::int32_t iDestination, std::int32_t iConnection) override;
    void GetVolume(std::int32_t iDestination, std::int32_t iConnection, std::int32_t& oLeft,
        std::int32_t& oRight) override;
    void SetVolume(std::int32_t iDestination, std::int32_t iConnection, std::int32_t iLeft,
        std::int32_t iRight) override;

private:
    ~TMixerControl() override = default;
    [[noreturn]] void NoLine(
        const char* iWhat, std::int32_t iDestination, std::int32_t iConnection) const;

    std::unique_ptr<alsamixer::TMixerDevice> fMixer;
    std::int32_t fIndex;
};
