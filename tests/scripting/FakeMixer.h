#pragma once
// A sound-card mixer for the script tests: one card with two destinations, each fed by
// two connections, every line with a left and right volume and a mute switch. The lines
// keep their state over the device objects a test opens.

#include "scripting/MixerControl.h"

#include <map>
#include <utility>

namespace scripttest {

// One sound card with two lines, each with a volume and a switch.
class TFakeMixerDevice : public alsamixer::TMixerDevice {
public:
    struct TLine {
        std::int32_t Left = 10, Right = 20;
        bool Muted = false;
    };
    std::string ProductName() override { return "Fake Card"; }
    std::int32_t DestinationCount() override { return 2; }
    bool SetMute(std::int32_t iDestination, std::int32_t iConnection, bool iMute) override
    {
        TLine* line = Line(iDestination, iConnection);
        return line && ((line->Muted = iMute), true);
    }
    bool GetMute(std::int32_t iDestination, std::int32_t iConnection, bool& oMuted) override
    {
        TLine* line = Line(iDestination, iConnection);
        return line && ((oMuted = line->Muted), true);
    }
    bool GetVolume(std::int32_t iDestination, std::int32_t iConnection, std::int32_t& oLeft,
        std::int32_t& oRight) override
    {
        TLine* line = Line(iDestination, iConnection);
        return line && ((oLeft = line->Left), (oRight = line->Right), true);
    }
    bool SetVolume(std::int32_t iDestination, std::int32_t iConnection, std::int32_t iLeft,
        std::int32_t iRight) override
    {
        TLine* line = Line(iDestination, iConnection);
        return line && ((line->Left = iLeft), (line->Right = iRight), true);
    }
    // The lines persist over the devices a test opens.
    static std::map<std::pair<int, int>, TLine>& Lines()
    {
        static std::map<std::pair<int, int>, TLine> sLines;
        return sLines;
    }

private:
    static TLine* Line(std::int32_t iDestination, std::int32_t iConnection)
    {
        if (iDestination < 0 || iDestination > 1 || iConnection < -1 || iConnection > 1)
            return nullptr;
        return &Lines()[{ iDestination, iConnection }];
    }
};

// Installs the fake as the system's mixers for the life of the object.
class TFakeMixerSystem {
public:
    TFakeMixerSystem()
    {
        TFakeMixerDevice::Lines().clear();
        fPrevious = SetMixerSystem({ [] { return std::int32_t(1); },
            [](std::int32_t iIndex) -> std::unique_ptr<alsamixer::TMixerDevice> {
                if (iIndex != 0)
                    return nullptr;
                return std::make_unique<TFakeMixerDevice>();
            } });
    }
    ~TFakeMixerSystem() { SetMixerSystem(fPrevious); }
    TFakeMixerSystem(const TFakeMixerSystem&) = delete;
    TFakeMixerSystem& operator=(const TFakeMixerSystem&) = delete;

private:
    TMixerSystem fPrevious;
};

} // namespace scripttest
