// The context menu of a playlist view, made for the selection of the moment, and the
// item operations behind it that ask the user (containers) or report (the advertising
// update of the stand-in scheduler).

#include "PlaylistViewActionsFixture.h"

#include "core/InstanceDataIntf.h"
#include "gui/ModalAnswer.h"

#include "gui/playout/playlistview/PlaybackTreeView.h"
#include "gui/playout/playlistview/PlaybackTreeViewController.h"
#include "gui/playout/playlistview/PlaylistViewContextMenu.h"
#include "gui/playout/playlistview/PlaylistViewItemActions.h"
#include "gui/playout/playlistview/StandInPlaylistAdvertisingUpdate.h"

#include "gui/framework/Clipboard.h"

#include "audio/intf/MixdownModuleIntf.h"
#include "playlist/AdContainerPlaylistItem.h"

#include "app/Module.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A mixdown module that records what it is asked to mix.
class TRecordingMixdownModule : public TModule, public virtual IMixdownModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TRecordingMixdownModule, TModule>("TRecordingMixdownModule");
        return sInfo;
    }
    using TModule::TModule;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IMixdownModule>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TModule::QueryInterface(iIID, oObject);
    }
    void MixdownPlaylistInteractive(const Ref<IPlaylist>& iPlaylist) override
    {
        fMixed.append(iPlaylist ? iPlaylist->GetCount() : -1);
    }
    QList<int> fMixed;
};

class PlaylistViewContextMenuTest : public PlaylistViewActionsFixture {
protected:
    PlaylistViewContextMenuTest()
    {
        fControl = NewControl({ "1", "2", "3" });
        fView = std::make_unique<TPlaybackTreeView>(
            nullptr, Ref<IPlaybackControl>(fControl.get()), Instance());
        fController = fView->findChild<TPlaybackTreeViewController*>();
    }
    // The entry of the menu made now, searched in its submenus too.
    QAction* Entry(const QString& iName)
    {
        fMenu.reset(TPlaylistViewContextMenu(*fController).Create(nullptr));
        return fMenu->findChild<QAction*>(iName);
    }
    void Select(std::initializer_list<int> iRows)
    {
        fView->ClearSelection();
        fView->SetFocusedNode(fView->NodeAt(*iRows.begin()), true);
        for (int row : iRows)
            fView->SetSelected(fView->NodeAt(row), true);
    }

    Ref<TViewPlaybackControl> fControl;
    std::unique_ptr<TPlaybackTreeView> fView;
    TPlaybackTreeViewController* fController = nullptr;
    std::unique_ptr<QMenu> fMenu;
};

TEST_F(PlaylistViewContextMenuTest, EntriesFollowTheSelection)
{
    Select({ 0, 1 });
    ASSERT_TRUE(Entry("SkipToHere"));
    EXPECT_FALSE(Entry("SkipToHere")->isVisible());
    EXPECT_FALSE(Entry("RecycleFromHere")->isVisible());
    EXPECT_FALSE(Entry("EditItem")->isVisible());
    EXPECT_FALSE(Entry("Timing")->isVisible());

    Select({ 1 });
    EXPECT_TRUE(Entry("SkipToHere")->isVisible());
    EXPECT_TRUE(Entry("RecycleFromHere")->isVisible());
    EXPECT_TRUE(Entry("EditItem")->isVisible());
    EXPECT_EQ(fMenu->defaultAction(), Entry("EditItem"));
    EXPECT_TRUE(Entry("Skip")->isVisible()) << "a normal item can be skipped";
    EXPECT_FALSE(Entry("Recycle")->isVisible()) << "and is not recycled";

    fControl->GetMetadata(1)->SetState(pisPlayed);
    EXPECT_FALSE(Entry("Skip")->isVisible());
    EXPECT_TRUE(Entry("Recycle")->isVisible());
    EXPECT_FALSE(Entry("ItemOptions")->isVisible()) << "only for a normal or playing item";

    // Timing is a radio choice on the item.
    fControl->GetMetadata(1)->SetState(pisNormal);
    Entry("Hard")->trigger();
    EXPECT_EQ(fControl->GetItem(1)->GetTiming(), timHard);
}

TEST_F(PlaylistViewContextMenuTest, MixdownEntriesNeedTheModuleAndTheFeature)
{
    Select({ 0, 2 });
    EXPECT_FALSE(Entry("MixdownSelection")->isVisible()) << "no mixdown module";
    EXPECT_FALSE(Entry("PlaylistMixdown")->isVisible());

    Ref<TRecordingMixdownModule> mixdown(NewObject<TRecordingMixdownModule>(Instance()));
    fInstance.GetModules()->Add(Ref<IModule>(static_cast<IModule*>(mixdown.get())));
    EXPECT_TRUE(Entry("MixdownSelection")->isVisible());
    Entry("MixdownSelection")->trigger();
    EXPECT_TRUE(Entry("PlaylistMixdown")->isVisible());
    Entry("PlaylistMixdown")->trigger();
    EXPECT_EQ(mixdown->fMixed, (QList<int> { 2, 3 })) << "the selection, then the whole playlist";

    fInstance.fFeatures.Exclude(mfMixdown);
    EXPECT_FALSE(Entry("MixdownSelection")->isVisible());
    EXPECT_FALSE(Entry("PlaylistMixdown")->isVisible());
    mixdown->Finalize();
}

TEST_F(PlaylistViewContextMenuTest, PasteIsOfferedForAPlaylistOrFiles)
{
    Select({ 0 });
    EXPECT_TRUE(Entry("Copy")->isEnabled());
    QApplication::clipboard()->setText("some text");
    EXPECT_FALSE(Entry("Paste")->isEnabled());
    Entry("Copy")->trigger();
    EXPECT_TRUE(Entry("Paste")->isEnabled());
    Entry("Paste")->trigger();
    EXPECT_EQ(Titles(Ref<IPlaylist>(fControl.get())), (QStringList { "1", "1", "2", "3" }))
        << "in front of the focused row";
}

TEST_F(PlaylistViewContextMenuTest, OptionsNeedTheRuntimeFeature)
{
    EXPECT_TRUE(Entry("PlaylistGUIOptions")->isVisible());
    Entry("AlbumArt")->trigger();
    EXPECT_TRUE(fView->Options().Contains(plgoAlbumArt));
    EXPECT_TRUE(Entry("AlbumArt")->isChecked());
    EXPECT_FALSE(Entry("AllowAutomation")) << "automation has an entry of its own";

    fInstance.fFeatures.Exclude(mfRuntimePlaylistOptions);
    EXPECT_FALSE(Entry("PlaylistGUIOptions")->isVisible());
    EXPECT_FALSE(Entry("ProgressBarOptions")->isVisible());
    EXPECT_FALSE(Entry("PlaylistUpdateAdvertising")->isVisible()) << "no advertising scheduler";
}

TEST_F(PlaylistViewContextMenuTest, ACreatedContainerStandsBeforeTheKeptItems)
{
    // Silence items: a container takes playable items only.
    Ref<TViewPlaybackControl> control = NewControl({});
    for (const char* title : { "a", "b", "c" }) {
        Ref<IPlaylistItem> item = Factory()->CreateSilencePlaylistItem();
        item->SetTitle(title);
        control->Add(item);
    }
    TPlaylistViewItemActions actions(Instance(), Ref<IPlaybackControl>(control.get()));
    QString question;
    AnswerMessageBox(QMessageBox::No, &question);
    actions.CreateContainer(Places(Ref<IPlaylist>(control.get()), { 1, 2 }));
    EXPECT_EQ(question, "Container has been created. Delete original items?");
    EXPECT_EQ(Titles(Ref<IPlaylist>(control.get())), (QStringList { "a", "Container", "b", "c" }));

    AnswerMessageBox(QMessageBox::Yes, nullptr);
    actions.CreateContainer(Places(Ref<IPlaylist>(control.get()), { 2, 3 }));
    EXPECT_EQ(
        Titles(Ref<IPlaylist>(control.get())), (QStringList { "a", "Container", "Container" }));
}

TEST_F(PlaylistViewContextMenuTest, TheStandInAdvertisingUpdateTellsWhyNothingChanged)
{
    Ref<TViewPlaybackControl> control = NewControl({ "song" });
    for (const char* database : { "", "ads" }) {
        Ref<IAdContainer> block(NewObject<TAdContainerPlaylistItem>(Instance()));
        block->SetAdDatabase(database);
        control->Add(Supports<IPlaylistItem>(block));
    }
    Ref<TStandInPlaylistAdvertisingUpdate> update(new TStandInPlaylistAdvertisingUpdate);
    TPlaylistViewItemActions actions(Instance(), Ref<IPlaybackControl>(control.get()));
    QString messages;
    QString counts;
    AnswerMessageBox(QMessageBox::Ok, &messages);
    AnswerMessageBox(QMessageBox::Ok, &counts);
    actions.UpdateAdvertising(*update);
    EXPECT_EQ(messages, "Database information missing\nUnknown database: ads");
    EXPECT_EQ(counts, "Advertising containers inspected: 2, changed: 0");
}

} // namespace
