#pragma once

// TMultiTrackContainerEditPlaylistItemPageForm: the "Container Content" page for
// multi-track containers: the timeline's entries in a multi-playlist view, each at its
// place on the timeline; "Mix Editor..." opens the mix editor on the timeline. Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

class QPushButton;
class TMultiPlaylistTreeView;

class TMultiTrackContainerEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "MultiTrackContainer";
    static constexpr int kPriority = 1;
    static const TFormClass& Class();

    TMultiTrackContainerEditPlaylistItemPageForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    TMultiPlaylistTreeView* ContainerContent() const { return fContainerContent; }

protected:
    void DoLoad() override;
    void DoRelease() override;

private:
    TMultiPlaylistTreeView* fContainerContent = nullptr;
    QPushButton* btnMixEditor = nullptr;
};
