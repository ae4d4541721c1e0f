#pragma once

// A mixer stream of the audio engine as the devices, sources and encoders hand it around:
// its handle and format, the number of equal regions its channels are split into, and a
// count of the source channels that play into it now. The first source that arrives
// posts "MIXER_ACTIVE" to the mixer's observers, the last one that leaves "MIXER_INACTIVE";
// a mixer that plays into another reports its own activity to that one, so activity
// climbs from a source up to the physical output.

#include "core/UpdateObjectIntf.h"

#include <cstdint>

class IBassMixer : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{3B0C9F71-6E2A-4D85-9F4B-1A7C2E5D8B90}");

    // The mixer stream's handle in the audio library layer.
    virtual std::uint32_t GetChannel() = 0;
    virtual std::int32_t GetChannelCount() = 0;
    virtual std::int32_t GetSamplerate() = 0;
    virtual std::int32_t GetRegionCount() = 0;
    // A source channel started playing into the mixer; a handle may be reported more than
    // once, and each report needs its own SourceRemoved.
    virtual void SourceAdded(std::uint32_t iHandle) = 0;
    // Forgets one report of the handle; a handle never reported is ignored.
    virtual void SourceRemoved(std::uint32_t iHandle) = 0;
};
