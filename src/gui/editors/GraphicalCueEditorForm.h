#pragma once

// TGraphicalCueEditorForm: the cue editor that shows the item's waveform above the
// toolbar, with Zoom out full, Zoom out, Zoom in and Reload at the toolbar's right end.
// A marker picked on the waveform becomes the selected row of both marker lists; a click
// or drag there moves the play position (or the start position while nothing plays); a
// double click plays. The lists' zoom buttons show 4 s around the position. The display
// takes its options from "gui" / "CueEditor" (keys "Waveform" + option) and its skin
// values from there behind the prefix "Waveform". It also obeys "CUEEDITOR ZOOM IN",
// "CUEEDITOR ZOOM OUT" and "CUEEDITOR ZOOM OUT FULL". The class is the cue editor of
// highest priority (1). Main thread only.

#include "gui/editors/BaseCueEditorForm.h"

class TWaveformDisplay;

class TGraphicalCueEditorForm : public TBaseCueEditorForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "GraphicalCueEditor";
    static constexpr int kPriority = 1;
    static const TFormClass& Class();

    TGraphicalCueEditorForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TGraphicalCueEditorForm() override;

    void SetItem(const Ref<IPlaylistItem>& iItem) override;
    void ReleaseFile() override;

    TWaveformDisplay* WaveformDisplay() const { return fWaveformDisplay; }
    // A "CUEEDITOR ..." command word; true when it was one of them.
    bool ExecuteZoomCommand(const QString& iCommand);

    TALGraphicButton* btnZoomOutFull = nullptr;
    TALGraphicButton* btnZoomOut = nullptr;
    TALGraphicButton* btnZoomIn = nullptr;
    TALGraphicButton* btnReload = nullptr;

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    TWaveformDisplay* fWaveformDisplay = nullptr;
};
