#pragma once

// TVTRecorderWindow: the voice-track recorder of the playlist windows (IVoiceTrackRecorder):
// one non-modal recorder window at a time, freed when it closes. When it closes with SAVE,
// the items A and B it was opened for take the edited copies, the voice item is encoded
// into the voice-track folder and the caller gets the item to insert; a failure is shown
// in a message box and nothing is handed on. Main thread only.

#include "gui/framework/VoiceTrackRecorder.h"

#include <QObject>
#include <QPointer>

class TVTRecorderForm;

class TVTRecorderWindow : public IVoiceTrackRecorder {
public:
    ~TVTRecorderWindow() override;

    bool IsOpen() override;
    void Open(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB,
        TOnSaved iOnSaved) override;
    // The open window, or null.
    TVTRecorderForm* Form() const;

private:
    QPointer<TVTRecorderForm> fForm;
};
