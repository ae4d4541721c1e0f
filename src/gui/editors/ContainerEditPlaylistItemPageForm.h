#pragma once

// TContainerEditPlaylistItemPageForm: the "Content" page of the item properties dialog
// for containers (anything with one content list, region containers aside). The text
// playlist view edits the clone's content list in place, so there is nothing to save;
// "Load..." replaces the content with a playlist file; "Mix Editor" opens the mix editor
// on the selected items (all without a selection), not for hook containers. Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

#include <functional>

class QToolBar;
class TTextPlaylistTreeView;

class TContainerEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "Container";
    static constexpr int kPriority = 1;
    static const TFormClass& Class();

    TContainerEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;

    TTextPlaylistTreeView* ContainerContent() const { return fContainerContent; }
    QAction* LoadAction() const { return tbLoad; }
    QAction* MixEditorAction() const { return tbMixEditor; }
    void tbLoadClick();
    // The playlist the mix editor would edit: the selection, else the whole content.
    Ref<IPlaylist> MixEditorPlaylist();
    // The mix editor on a playlist (owner, playlist, whether leaving it with OK marks the
    // changed items customised; the multi-track page passes false and edits the timeline).
    // None is installed until the mix editor exists; its buttons stay disabled till then.
    using TMixEditorRunner = std::function<void(QWidget*, const Ref<IPlaylist>&, bool)>;
    static void SetMixEditorRunner(TMixEditorRunner iRunner);
    static bool HasMixEditor();
    static void RunMixEditor(QWidget* iOwner, const Ref<IPlaylist>& iPlaylist, bool iSetCustomized);

protected:
    void DoLoad() override;
    void DoRelease() override;

private:
    TTextPlaylistTreeView* fContainerContent = nullptr;
    QToolBar* tbToolbar = nullptr;
    QAction* tbLoad = nullptr;
    QAction* tbMixEditor = nullptr;
};
