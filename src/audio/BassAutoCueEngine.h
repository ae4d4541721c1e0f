#pragma once

// TBassAutoCueEngine: sets an item's cue-in, fade-out and cue-out from its audio: the
// cue-in where the sound first rises above its threshold, the fade-out and the cue-out
// where it last exceeds theirs, searched backwards from the end. Only the head and the
// tail of a file are decoded.
//
// Configuration (category "Quorvane", section "AutoCue", read when the engine is made):
// "CueInEnabled", "FadeOutEnabled", "CueOutEnabled" (on), "CueInThreshold" (-200),
// "FadeOutThreshold" (-20), "CueOutThreshold" (-200) in whole dBFS, "MaxFadeLength"
// (seconds from fade-out to cue-out at most, 0: no limit), "BufferSize" (samples per
// read, 262144) and "SetPos" (exact positions in files of variable bit rate; read at
// every search).
//
// Threads: any; the engine keeps nothing but its configuration.

#include "core/InstanceObject.h"
#include "core/InstanceServicesIntf.h"

#include <array>
#include <cstdint>

class TBassAutoCueEngine : public TInstanceObject, public virtual IAutoCueEngine {
public:
    static const TClassInfo& ClassInfo();
    explicit TBassAutoCueEngine(const Ref<IInstanceData>& iInstance);
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void PerformAutoCue(const Ref<IPlaylistItem>& iItem) override;
    // A file that cannot be opened raises EBassAudio and changes no cue point.
    void PerformAutoCueSelective(
        const Ref<IPlaylistItem>& iItem, TCuePositionTypes iTypes, bool iForce) override;

protected:
    ~TBassAutoCueEngine() override = default;

private:
    // Cue-in, fade-out and cue-out, in that order.
    static constexpr int kSearchTypes = 3;
    using TFound = std::array<double, kSearchTypes>;
    TFound Search(const Ref<IPlaylistItem>& iItem, const std::array<bool, kSearchTypes>& iWanted);

    std::array<bool, kSearchTypes> fEnabled {};
    std::array<std::int32_t, kSearchTypes> fThreshold {};
    double fMaxFadeLength = 0;
    std::uint32_t fSearchBufferSize = 262144;
};
