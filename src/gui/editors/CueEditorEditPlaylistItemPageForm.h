#pragma once

// TCueEditorEditPlaylistItemPageForm: the "Cue Editor" page of the item properties dialog
// for every cueable item, the page a dialog opened for playback shows. It embeds the cue
// editor of highest priority (none registered: the page stays empty) working on the
// dialog's clone; the editor pre-listens on the dialog's preview, which the page asks the
// dialog to make when the editor first needs it. Keys the page receives reach the editor.
// Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

class ICueEditor;

class TCueEditorEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "CueEditor";
    static constexpr int kPriority = 100;
    static const TFormClass& Class();

    TCueEditorEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    bool IsDefaultPlaybackPage() const override { return true; }
    void SetSourceControl(const Ref<ISourceControl>& iValue) override;
    void ReleaseFile() override;

    // The embedded editor, or null.
    ICueEditor* CueEditor() const { return fCueEditor; }
    // What the editor asks when it needs the preview: made by the dialog when the page has
    // none; "WantSourceControl not set" without the dialog's handler.
    Ref<ISourceControl> PFLSourceControl();

protected:
    void DoLoad() override;
    void DoRelease() override;
    void keyPressEvent(QKeyEvent* iEvent) override;

private:
    ICueEditor* fCueEditor = nullptr;
};
