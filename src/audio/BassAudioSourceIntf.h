#pragma once

// The sources that play one channel of the audio library layer into a device mixer, and
// the record their sync procedures receive.
//
// TBassCallbackInfo lives inside its source and stays valid until the source's channel
// and every sync on it are gone (the source frees the channel first). The sync
// procedures read it on the layer's threads: the sync thread for the procedures that
// post messages, the mixing thread for the looping ones. The message thread writes the
// looping state while the channel plays, so those fields are atomics; Instance and
// MessageHandle are set before the first sync is placed and cleared only after the
// channel was freed.

#include "core/AudioSourceIntf.h"
#include "core/CoreTypes.h"
#include "core/Interface.h"

#include <atomic>
#include <cstdint>

class IInstanceData;

struct TBassCallbackInfo {
    // The channel is set up; cue positions are applied only from then on.
    std::atomic<bool> Ready { false };
    Ref<IInstanceData> Instance;
    TMessageHandle MessageHandle = 0;
    // Looping is on; the item has a loop-out marker; the channel byte a loop jumps to.
    std::atomic<bool> AutoLoop { false };
    std::atomic<bool> HasLoopOut { false };
    std::atomic<std::int64_t> LoopStart { 0 };
};

class IBassAudioSource : public virtual IAudioSource {
public:
    static constexpr TGUID IID = TGUID::FromString("{555A1B0B-DD6C-4886-A022-3A59E10A550D}");

    // The source's channel in the audio library layer; 0 before it is set up.
    virtual std::uint32_t GetChannel() = 0;
};
