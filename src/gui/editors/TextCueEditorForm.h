#pragma once

// TTextCueEditorForm: the cue editor without a waveform: a position track bar (0 to
// 1001, the last step meaning the end) above the toolbar. Moving the bar sets the play
// position (or the start position while nothing plays) in whole seconds; while a cueable
// PFL control exists, the timer moves the bar with it without seeking. The class is the
// cue editor of priority 0. Main thread only.

#include "gui/editors/BaseCueEditorForm.h"

class QSlider;

class TTextCueEditorForm : public TBaseCueEditorForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "TextCueEditor";
    static constexpr int kPriority = 0;
    static const TFormClass& Class();

    TTextCueEditorForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    void SetItem(const Ref<IPlaylistItem>& iItem) override;

    QSlider* tbPlaybackPosition = nullptr;

protected:
    void TimerTick() override;

private:
    void PlaybackPositionChange(int iValue);

    // Set while the editor moves the bar itself, so that the move does not seek.
    bool fDontSeek = false;
};
