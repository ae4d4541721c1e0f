#pragma once

// TNewsContainerEditPlaylistItemPageForm: the "News Container" page: the news items on the
// "Content" tab (a text playlist view over a copy of the bulletin's content, written back
// on save) and, on the "Imaging" tab, one item box per imaging role. A change in an item
// box (drop, edit, clear) is saved into the clone at once. Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

#include "playlist/intf/NewsContainerItemRole.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <array>

class QTabWidget;
class TPlaylistItemEdit;
class TTextPlaylistTreeView;

class TNewsContainerEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "NewsContainer";
    static constexpr int kPriority = 1;
    static const TFormClass& Class();

    TNewsContainerEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;

    TPlaylistItemEdit* ItemBox(TNewsContainerItemRole iRole) const { return fItemInfo[iRole]; }
    TTextPlaylistTreeView* ContentView() const { return fEditor; }

protected:
    void DoLoad() override;
    void DoSave() override;
    void DoRelease() override;

private:
    QTabWidget* pcMain = nullptr;
    TTextPlaylistTreeView* fEditor = nullptr;
    Ref<IPlaylist> fContent;
    std::array<TPlaylistItemEdit*, kNewsContainerItemRoleCount> fItemInfo {};
};
