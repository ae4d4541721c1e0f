#pragma once

// The voice-track recorder as other window families see it: the voice-tracking module of
// the editors installs it while it is loaded, so that a playlist window can have a voice
// track recorded between two of its items. Main thread only.

#include "core/Interface.h"

#include <functional>

class IInstanceData;
class IPlaylistItem;
class QWidget;

class IVoiceTrackRecorder {
public:
    // iVoiceTrack: the item to insert after A (the encoded voice track, or its container
    // with the carts fired during the take).
    using TOnSaved = std::function<void(const Ref<IPlaylistItem>& iVoiceTrack)>;

    virtual ~IVoiceTrackRecorder() = default;

    // Whether a recorder window is open.
    virtual bool IsOpen() = 0;
    // Opens the recorder between iItemA and iItemB (either may be null) as a window of
    // iOwner, or brings the open one to the front (the items are then not taken). On SAVE
    // A and B take the edited copies, the voice track is encoded into the voice-track
    // folder and iOnSaved is called; the recorder reports its own errors. Raises when
    // another recorder is active in the process.
    virtual void Open(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB, TOnSaved iOnSaved)
        = 0;
};

// The installed recorder; null while voice tracking is not loaded.
IVoiceTrackRecorder* VoiceTrackRecorder();
void SetVoiceTrackRecorder(IVoiceTrackRecorder* iRecorder);
