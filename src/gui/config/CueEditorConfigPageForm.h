#pragma once

// TCueEditorConfigPageForm: the page "GUI\Cue Editor" (GUI configuration, section
// "CueEditor"): the favourite cue marker types as a set text ("FavoriteMarkers"), the
// editor's options as on/off keys and the twelve waveform options it offers as on/off
// keys "Waveform" + key; the waveform options it does not offer are never written. Main
// thread only.

#include "gui/config/OptionTable.h"

#include "gui/framework/BaseConfigPageForm.h"

class QListWidget;

class TCueEditorConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();
    static TOptionTable CueEditorOptions();
    static TOptionTable WaveformOptions();

    TCueEditorConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TCueEditorConfigPageForm() override;

    void SaveSettings() override;

    QListWidget* clbFavoriteMarkers;
    QListWidget* clbOptions;
    QListWidget* clbWaveformOptions;
};
