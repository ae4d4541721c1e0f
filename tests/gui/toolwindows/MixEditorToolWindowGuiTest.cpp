// The mix editor screen object: what it hands its editor for a selection (the selected
// item and those after it up to the count, a selection of several as it is, nothing for
// an item not in the playlist or a count of 0), its keys (options on when absent) and its
// dialog.

#include "../SkinnedWidgetFixture.h"

#include "gui/toolwindows/MixEditorToolWindowConfigForm.h"
#include "gui/toolwindows/MixEditorToolWindowForm.h"

#include "app/Factory.h"
#include "core/ConfigIntf.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <QListWidget>
#include <QSpinBox>

#include <memory>

namespace {

// Each test starts with a playlist of five dummy items titled A to E at indexes 0 to 4, so a
// joined string of titles is enough to tell which items came out and in what order.
class MixEditorToolWindowTest : public SkinnedWidgetTest {
protected:
    void SetUp() override
    {
        SkinnedWidgetTest::SetUp();
        fFactory = std::make_unique<TFactory>(fInstance.Self(), PlaylistFactoryCreators());
        // The instance gets a plain pointer while fFactory stays the owner, so TearDown has to
        // take the pointer back before the factory goes.
        fInstance.UseFactory(fFactory.get());
        fPlaylist = fFactory->CreatePlaylist();
        for (const char* title : { "A", "B", "C", "D", "E" }) {
            Ref<IPlaylistItem> item = fFactory->CreateDummyPlaylistItem();
            item->SetTitle(QString::fromLatin1(title));
            fPlaylist->Add(Ref<IInterface>(item));
        }
    }
    void TearDown() override
    {
        // The playlist made by the factory is let go first, then the instance is detached from the
        // factory, and only then is the factory released; the base TearDown comes last because
        // fInstance is still needed until here.
        fPlaylist = nullptr;
        fInstance.UseFactory(nullptr);
        fFactory->ReleaseInstance();
        SkinnedWidgetTest::TearDown();
    }
    // Builds a selection from items of fPlaylist in the order of the indexes given, which must lie
    // in 0 to 4. The order matters for the case that expects several items back as they are.
    Ref<IPlaylist> Selection(std::initializer_list<int> iIndexes)
    {
        Ref<IPlaylist> selection = fFactory->CreatePlaylist();
        for (int i : iIndexes)
            selection->Add(Ref<IInterface>(fPlaylist->GetItem(i)));
        return selection;
    }
    // A null list and an empty one both give an empty string, so an expected "" accepts either
    // answer for "nothing to edit".
    static QString Titles(const Ref<IPlaylist>& iList)
    {
        QStringList titles;
        for (std::int32_t i = 0; iList && i < iList->GetCount(); ++i)
            titles.append(iList->GetItem(i)->GetTitle());
        return titles.join(u',');
    }

    std::unique_ptr<TFactory> fFactory;
    Ref<IPlaylist> fPlaylist;
};

TEST_F(MixEditorToolWindowTest, TheEditorGetsTheSelectedItemAndThoseAfterIt)
{
    struct TCase {
        const char* Name;
        std::initializer_list<int> Selected;
        int Count;
        const char* Titles;
    };
    const Ref<IPlaylist> other = fFactory->CreatePlaylist();
    // With index 1 and a count of 3 the items at 1, 2 and 3 come back, "B,C,D". From index 3 the
    // same count would reach index 5, so the result ends with the playlist at "D,E". With four
    // items selected the count of 2 plays no part.
    for (const TCase& c : {
             TCase { "one item, three in all", { 1 }, 3, "B,C,D" },
             TCase { "the second to last", { 3 }, 3, "D,E" },
             TCase { "several as they are", { 4, 0, 2, 3 }, 2, "E,A,C,D" },
             TCase { "a count of 0", { 1 }, 0, "" },
             TCase { "no selection", {}, 3, "" },
         }) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Titles(TMixEditorToolWindowForm::ItemsToEdit(
                      fInstance.Self(), fPlaylist, Selection(c.Selected), c.Count)),
            QString::fromLatin1(c.Titles));
    }
    // The selected item B belongs to fPlaylist while the playlist passed in is empty, so there is
    // no position to count from.
    EXPECT_EQ(
        Titles(TMixEditorToolWindowForm::ItemsToEdit(fInstance.Self(), other, Selection({ 1 }), 3)),
        QString())
        << "an item that is not in the playlist";
}

TEST_F(MixEditorToolWindowTest, KeysAndTheDialog)
{
    TMixEditorToolWindowForm window(nullptr, fInstance.Self());
    EXPECT_EQ(
        window.Options(), (TMixEditorToolWindowOptions { metwoFollowSelection, metwoAutoZoom }));
    EXPECT_EQ(window.ItemCount(), 3);
    // Only AutoZoom is given, so FollowSelection takes its default of on and is the one option
    // left.
    window.SetConfig(Values({ "AutoZoom=off" }));
    EXPECT_EQ(window.Options(), TMixEditorToolWindowOptions { metwoFollowSelection })
        << "an absent key counts as on";
    EXPECT_EQ(window.ItemCount(), 3) << "an absent count keeps the count";
    // AutoZoom is absent this time and therefore goes back to on, although the previous call
    // turned it off. The dialog's second row relies on that below.
    window.SetConfig(Values({ "FollowSelection=off", "ItemCount=7" }));
    EXPECT_EQ(window.ItemCount(), 7);
    // Without a mix editor class the object stays empty and ignores selections.
    EXPECT_EQ(window.MixEditor(), nullptr);
    // Nothing is compared here: the call only has to return while MixEditor() is null.
    window.PlaylistItemsSelected(fPlaylist, Selection({ 0 }));

    const std::unique_ptr<TMixEditorToolWindowConfigForm> dialog(
        TBaseConfigForm::New<TMixEditorToolWindowConfigForm>(nullptr, &window, fInstance.Self()));
    EXPECT_EQ(dialog->ItemCountEdit()->value(), 7);
    // The rows are read by index next, and QListWidget::item gives null for a row that does not
    // exist, so a wrong count must end the test.
    ASSERT_EQ(dialog->OptionsList()->count(), 2);
    EXPECT_EQ(dialog->OptionsList()->item(0)->text(), QStringLiteral("Follow playlist selection"));
    EXPECT_EQ(dialog->OptionsList()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog->OptionsList()->item(1)->checkState(), Qt::Checked);
    // 250 lies above the upper limit; after OK the window holds 100.
    dialog->ItemCountEdit()->setValue(250);
    dialog->OptionsList()->item(0)->setCheckState(Qt::Checked);
    dialog->OkClick();
    EXPECT_EQ(window.ItemCount(), 100) << "held to the range";
    EXPECT_EQ(
        window.Options(), (TMixEditorToolWindowOptions { metwoFollowSelection, metwoAutoZoom }));
    const Ref<IConfigValues> keys = window.GetConfig();
    // The fallbacks 0 and false differ from the expected values, so a key missing from the saved
    // settings fails the test.
    EXPECT_EQ(keys->ReadInteger(QStringLiteral("ItemCount"), 0), 100);
    EXPECT_TRUE(keys->ReadOnOff(QStringLiteral("FollowSelection"), false));
}

} // namespace
