#pragma once

// TInfiniteSilenceAudioSource: the source of the infinite silence item. It makes no sound
// and never ends by itself; a fade-out ends it (with "AUDIOSOURCE_ENDOFFADE") when the
// fade duration has passed. A later fade-out replaces the earlier one: each draws a new
// identity, and the end of a fade counts only when it carries the current one.
//
// Threads: any thread; the end of a fade arrives on the source's own message queue.

#include "audio/BaseAudioSource.h"

class TInfiniteSilenceAudioSource : public TBaseAudioSource {
public:
    static const TClassInfo& ClassInfo();

    TInfiniteSilenceAudioSource(const Ref<IInstanceData>& iInstance,
        const QString& iPlaybackDeviceID, const Ref<IPlaylistItem>& iItem);

protected:
    ~TInfiniteSilenceAudioSource() override = default;

    void DoFadeOut(double iDuration) override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    std::int32_t fFadeID = -1;
};
