// The presenter of a playlist's player panel on a real playback control playing tone files
// on the manual clock: the state text and colour for each display state (PFL, NEXT, CUE, on
// air, the end-of-file flash by playing position), the time display modes, the buttons
// blocked in automation, the GUIOPTION and PROGRESSBAR command words, and what a drop
// loads.

#include "../playlistview/PlaylistViewTestSupport.h"

#include "gui/playout/OrdinaryPlayerPresenter.h"

#include "gui/framework/SkinManagerIntf.h"

#include "app/RemoteController.h"
#include "core/FactoryIntf.h"

using namespace playlistviewtest;

namespace {

constexpr char kSkin[] = "[Player]\r\nNextColor=#00ff00\r\nPFLColor=#0000ff\r\n"
                         "FlashEOFColor=#ff00ff\r\nEmptyColor=#dddddd\r\n";

class OrdinaryPlayerPresenterTest : public PlaylistViewFixture {
protected:
    OrdinaryPlayerPresenterTest()
    {
        StartGUI(kSkin);
        MakeControl();
        TUpdateScope update(fControl.get());
        for (const char* title : { "One", "Two", "Three" })
            fControl->Add(Ref<IInterface>(NewToneItem(QString::fromLatin1(title), 4).get()));
    }
    ~OrdinaryPlayerPresenterTest() override
    {
        fPresenter.reset();
        fInstance.fRemoteController = nullptr;
    }
    Ref<IPlaylistPlayerControl> Player(int iIndex) { return fControl->GetPlayer(iIndex); }
    TOrdinaryPlayerPresenter& Presenter(int iPlayer = 0)
    {
        fPresenter = std::make_unique<TOrdinaryPlayerPresenter>(Instance(),
            fModule->GetSkinManager(), Player(iPlayer), Ref<IPlaybackControl>(fControl.get()));
        return *fPresenter;
    }
    TColor SkinColor(const char* iText)
    {
        return fModule->GetSkinManager()->GetEffectiveColorFromString(
            QString::fromLatin1(iText), 0);
    }
    // Waits for iCondition, with the presenter updated after each look at it: a condition
    // on the player that comes true finds the presenter showing at least that much.
    bool Until(const std::function<bool()>& iCondition)
    {
        return SettleUntil([&] {
            const bool done = iCondition();
            fPresenter->Update();
            return done;
        });
    }

    std::unique_ptr<TOrdinaryPlayerPresenter> fPresenter;
};

} // namespace

TEST_F(OrdinaryPlayerPresenterTest, StateTextAndColourFollowTheDisplayState)
{
    TOrdinaryPlayerPresenter& p = Presenter(1);
    EXPECT_EQ(p.ConfigSection(), "Player0_1");
    EXPECT_EQ(p.StateText(), "");
    EXPECT_EQ(p.Color(), SkinColor("#dddddd"));
    EXPECT_EQ(p.StateColor(psNext), SkinColor("#00ff00"));

    // Player 0 plays, player 1 holds the next item: NEXT, then CUE beside it, then PFL first.
    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    Player(0)->Start();
    fControl->GetItem(1)->SetCuePosition(ptCueIn, 0.5);
    Player(1)->OpenSync(fControl->GetItem(1), fControl->GetMetadata(1), {});
    ASSERT_TRUE(Until([&] { return Player(1)->GetIsNext(); }));
    EXPECT_EQ(p.DisplayState(), psNext);
    EXPECT_EQ(p.StateText(), "NEXT CUE ");
    EXPECT_EQ(p.Color(), SkinColor("#00ff00"));
    EXPECT_EQ(p.Title(), "Two");
    Player(1)->SetPFL(true);
    ASSERT_TRUE(Until([&] { return p.PFL(); }));
    EXPECT_EQ(p.DisplayState(), psPFL);
    EXPECT_EQ(p.StateText(), "PFL NEXT CUE ");
    EXPECT_EQ(p.Color(), SkinColor("#0000ff"));
    EXPECT_EQ(p.StatusFontState(), psPFL);
    Player(1)->SetPFL(false);
    ASSERT_TRUE(Until([&] { return !p.PFL(); }));
    EXPECT_EQ(p.StateText(), "NEXT CUE ");
}

TEST_F(OrdinaryPlayerPresenterTest, OnAirTimeAndTheEndOfFileFlashByPosition)
{
    Player(0)->SetEOFWarning(3);
    TOrdinaryPlayerPresenter& p = Presenter(0);
    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    Player(0)->Start();
    ASSERT_TRUE(Until([&] { return p.State() == psPlaying; }));
    EXPECT_EQ(p.StateText(), "ON AIR");
    EXPECT_EQ(p.Color(), Player(0)->GetColor());
    EXPECT_EQ(p.TimeText(), "-0:04"); // 4 s of a 4 s tone left, trimmed

    // Past the warning (4 - 3 = 1 s): the flash colour while trunc(2 x position) is even.
    struct TStep {
        double PlayTo;
        bool Flash;
    };
    double played = 0;
    for (const TStep step :
        { TStep { 0.5, false }, TStep { 1.1, true }, TStep { 1.6, false }, TStep { 2.05, true } }) {
        SCOPED_TRACE(step.PlayTo);
        fDevice->PlaySeconds(step.PlayTo - played);
        played = step.PlayTo;
        ASSERT_TRUE(Until([&] {
            return std::abs(Player(0)->GetOnAirSourceControl()->GetPosition() - step.PlayTo) < 0.02;
        }));
        p.Tick();
        EXPECT_EQ(p.Color(), step.Flash ? SkinColor("#ff00ff") : Player(0)->GetColor());
    }
    // Without the option it does not flash.
    p.SetPlayerOptions(p.Options() - TPlayerOptions { poFlashEOFWarning });
    EXPECT_EQ(p.Color(), Player(0)->GetColor());

    // Time modes: Remain → Elapsed → Both → Remain; a double click gives Backtime.
    EXPECT_EQ(p.DisplayMode(), dmRemain);
    p.TimeClick();
    EXPECT_EQ(p.DisplayMode(), dmElapsed);
    EXPECT_EQ(p.TimeText(), "+0:02");
    p.TimeClick();
    EXPECT_EQ(p.TimeText(), "0:02 / 0:02");
    p.TimeDoubleClick();
    EXPECT_EQ(p.DisplayMode(), dmBacktime);
    EXPECT_EQ(p.TimeText().size(), 8);
    p.TimeClick();
    EXPECT_EQ(p.DisplayMode(), dmRemain);
}

TEST_F(OrdinaryPlayerPresenterTest, ButtonsAreBlockedInAutomation)
{
    TOrdinaryPlayerPresenter& p = Presenter(0);
    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    ASSERT_TRUE(Until([&] { return p.State() == psLoaded; }));
    EXPECT_EQ(p.EnabledButtons(),
        (TPlayerButtons {
            btnStart, btnStop, btnPause, btnClose, btnPFL, btnLoop, btnFadeOut, btnReset }));
    EXPECT_EQ(p.ActiveButtons(), TPlayerButtons { btnStop });
    fControl->SetAutomation(true);
    ASSERT_TRUE(SettleUntil([&] { return p.EnabledButtons() == TPlayerButtons {}; }));
    fControl->SetAutomation(false);
    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    ASSERT_TRUE(SettleUntil([&] { return p.EnabledButtons().Contains(btnStart); }));
}

TEST_F(OrdinaryPlayerPresenterTest, GuiOptionAndProgressBarCommandWords)
{
    fInstance.fRemoteController = Ref<IRemoteController>(
        static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
    TOrdinaryPlayerPresenter& p = Presenter(0);
    int appearance = 0;
    p.SetOnChanged([&](TBasePlayerPresenter::TChange iChange) {
        appearance += iChange == TBasePlayerPresenter::chAppearance;
    });
    const QString id = Player(0)->GetCommandID();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_FALSE(p.Options().Contains(poSwapArtistTitle));
    // Through the remote controller, the key in any case.
    fInstance.fRemoteController->ExecuteCommand(id + " GUIOPTION swapartisttitle ON/OFF");
    ASSERT_TRUE(SettleUntil([&] { return p.Options().Contains(poSwapArtistTitle); }));
    EXPECT_GT(appearance, 0);

    struct TCase {
        QString Command;
        bool Acted;
    };
    for (const TCase& c : std::vector<TCase> {
             { id + " GUIOPTION SwapArtistTitle OFF", true },
             { id + " PROGRESSBAR Ramp OFF", true },
             { id + " PROGRESSBAR NoSuchOption ON", false },
             { id + " GUIOPTION ShowRamp on", false }, // the switch word is matched with case
             { "OTHER GUIOPTION ShowRamp OFF", false },
         }) {
        SCOPED_TRACE(c.Command.toStdString());
        EXPECT_EQ(p.ExecuteCommand(c.Command), c.Acted);
    }
    EXPECT_FALSE(p.Options().Contains(poSwapArtistTitle));
    EXPECT_FALSE(p.ProgressBarOptions().Contains(pboRamp));
    EXPECT_TRUE(p.ProgressBarOptions().Contains(pboSplit));
    EXPECT_TRUE(p.Options().Contains(poShowRamp));

    // EXTRAPFL only with the feature and an item.
    std::vector<TExtraPFLRequest> requests;
    p.SetOnExtraPFL([&](TExtraPFLRequest iRequest) { requests.push_back(iRequest); });
    p.ExecuteCommand(id + " EXTRAPFL ON");
    fInstance.fFeatures.Include(mfExtraPFL);
    p.ExecuteCommand(id + " EXTRAPFL ON");
    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    p.ExecuteCommand(id + " EXTRAPFL ON/OFF");
    p.ExecuteCommand(id + " EXTRAPFL OFF");
    EXPECT_EQ(requests, (std::vector<TExtraPFLRequest> { eprToggle, eprOff }));
}

TEST_F(OrdinaryPlayerPresenterTest, DroppedItemsLoadAsOneItem)
{
    const auto items = [&](std::initializer_list<int> iIndexes) {
        const Ref<IPlaylist> list = Factory()->CreateTemporaryPlaylist();
        for (int i : iIndexes)
            list->Add(Ref<IInterface>(fControl->GetItem(i)->Clone().get()));
        return list;
    };
    Ref<IPlaylistItemMetadata> metadata;
    const Ref<IPlaylist> one = items({ 1 });
    EXPECT_EQ(
        TOrdinaryPlayerPresenter::DroppedItem(Instance(), one, false, metadata), one->GetItem(0));
    EXPECT_EQ(metadata, one->GetMetadata(0));
    const Ref<IContainerPlaylistItem> container = Supports<IContainerPlaylistItem>(
        TOrdinaryPlayerPresenter::DroppedItem(Instance(), items({ 0, 1 }), false, metadata));
    ASSERT_TRUE(container);
    EXPECT_FALSE(metadata);
    EXPECT_EQ(playbacktest::Titles(container->GetPlaylist()), QStringList({ "One", "Two" }));
    EXPECT_TRUE(Supports<IHookContainerPlaylistItem>(
        TOrdinaryPlayerPresenter::DroppedItem(Instance(), items({ 2 }), true, metadata)));
    EXPECT_FALSE(TOrdinaryPlayerPresenter::DroppedItem(Instance(), items({}), false, metadata));

    // The drop loads the item (a copy in the playlist, as any item from outside it).
    TOrdinaryPlayerPresenter& p = Presenter(0);
    p.OpenDroppedItems(items({ 2 }), false);
    ASSERT_TRUE(Until([&] { return p.State() == psLoaded; }));
    EXPECT_EQ(p.Title(), "Three");
}
