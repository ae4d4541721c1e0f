#pragma once

// TBaseEditPlaylistItemPageForm: the base of the editors' pages of the item properties
// dialog (gui/framework/BasePlaylistItemPageForm.h), with the dialog's preview of the
// clone: the dialog hands it in through SetSourceControl and drops it with the item, and a
// page asks for one through OnWantSourceControl and OnGetPFLSourceControl. Main thread.

#include "gui/framework/BasePlaylistItemPageForm.h"

#include "playout/SourceControlIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <cstdint>
#include <functional>

class TBaseEditPlaylistItemPageForm : public TBasePlaylistItemPageForm {
    Q_OBJECT
public:
    // The class every page names as parent.
    static const TFormClass& Class() { return TBasePlaylistItemPageForm::Class(); }

    TBaseEditPlaylistItemPageForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass = nullptr);

    // Drops the preview with the item.
    void ReleaseItem() override;
    void SetSourceControl(const Ref<ISourceControl>& iValue) override;

    const Ref<ISourceControl>& SourceControl() const { return fSourceControl; }

    // Set by the dialog: makes the preview (it reaches the page through SetSourceControl);
    // returns the preview, made when there is none. Either may throw (no device).
    std::function<void()> OnWantSourceControl;
    std::function<Ref<ISourceControl>()> OnGetPFLSourceControl;

protected:
    Ref<ISourceControl> fSourceControl;
};
