// The cart panel's presenter on a real cartwall whose carts play on manual-clock outputs:
// a click starts the cart player and the time text counts down the remaining time as the
// clock moves; the second click follows the cart's options; the colour follows the
// on-air mode and the player's state; the time text's prefixes; and the panel's bands.

#include "CartwallGuiTestSupport.h"

#include "gui/cartwall/CartPlayerPresenter.h"

#include "playout/CartwallTrigger.h"
#include "playout/SourceControlIntf.h"

#include "core/StringsIntf.h"

namespace {

using namespace cartwallguitest;

class CartPlayerPresenterTest : public CartwallGuiFixture {
protected:
    CartPlayerPresenterTest()
    {
        AddNodes(1, 4);
        MakeCartwall({ QStringLiteral("PlayerCountX=6"), QStringLiteral("PlayerCountY=4") });
    }
    std::unique_ptr<TCartPlayerPresenter> PresenterOf(const Ref<ICartwallItem>& iCart)
    {
        return std::make_unique<TCartPlayerPresenter>(Instance(), fSkin, SkinManager(), fPage,
            fPage->GetItems()->IndexOf(Ref<IInterface>(iCart)), Ref<ICartwallControl>(fCartwall),
            TCartPanelSettings {});
    }
    TColor SkinColor(TCartwallOnAirMode iMode, TCartwallPlayerStateCategory iCategory)
    {
        return SkinManager()->GetEffectiveColor(fSkin.PlayerColor(iMode, iCategory));
    }
};

TEST_F(CartPlayerPresenterTest, AClickStartsTheCartAndTheTimeCountsDown)
{
    const Ref<IAudioCartwallItem> cart = LoadedCart(0, 0, 1, 1, QStringLiteral("Jingle"));
    const auto presenter = PresenterOf(cart);
    int changes = 0;
    presenter->SetOnChanged([&](bool) { ++changes; });
    EXPECT_EQ(presenter->NumberText(), QStringLiteral("1"));
    EXPECT_EQ(presenter->TitleText(), QStringLiteral("Jingle"));
    EXPECT_EQ(presenter->TimeText(), QStringLiteral("0:03"));
    EXPECT_EQ(presenter->Category(), cpscInactivePlayer);
    EXPECT_EQ(presenter->Color(), SkinColor(oamOnAir, cpscInactivePlayer));

    EXPECT_FALSE(presenter->Press()); // no drag option: the press itself plays
    EXPECT_EQ(PlayerOf(cart)->GetState(), psPlaying);
    // The panel learns it from the player's message, through the main-thread queue.
    ASSERT_TRUE(SettleUntil([&] { return presenter->State() == psPlaying; }));
    EXPECT_GT(changes, 0);
    EXPECT_EQ(presenter->Category(), cpscActivePlayer);
    EXPECT_EQ(presenter->Color(), SkinColor(oamOnAir, cpscActivePlayer));
    EXPECT_FALSE(presenter->PeakmeterMuted());
    EXPECT_FALSE(presenter->CanClose());

    fDevice1->PlaySeconds(1.2);
    EXPECT_TRUE(presenter->Tick());
    EXPECT_EQ(presenter->TimeText(), QStringLiteral("0:02"));
    EXPECT_FALSE(presenter->Tick()); // the clock stands still: nothing to repaint
}

TEST_F(CartPlayerPresenterTest, TheSecondClickFollowsTheCartsOptions)
{
    struct TCase {
        const char* Name;
        TCartwallItemOptions Options;
        TPlayerState State;
        QString Time;
    };
    const TCase cases[] = {
        { "plain: stops", {}, psStopped, QStringLiteral("0:03") },
        { "fade when stopped: fades", { cioFadeOnStopCommand }, psFading, QStringLiteral("FADE") },
        { "loop, exit on click: plays on without the loop", { cioLoop, cioExitLoop }, psPlaying,
            QStringLiteral("0:03") },
    };
    int column = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<IAudioCartwallItem> cart = LoadedCart(column++, 0);
        cart->SetOptions(c.Options);
        const auto presenter = PresenterOf(cart);
        presenter->Press();
        ASSERT_TRUE(SettleUntil([&] { return presenter->State() == psPlaying; }));
        if (c.Options.Contains(cioLoop)) {
            EXPECT_EQ(presenter->TimeText(), QStringLiteral("LOOP 0:03"));
        }
        presenter->Press();
        ASSERT_TRUE(SettleUntil([&] { return presenter->State() == c.State; }));
        presenter->Update();
        EXPECT_EQ(presenter->TimeText(), c.Time);
        PlayerOf(cart)->Stop();
    }
}

TEST_F(CartPlayerPresenterTest, ClicksFollowTheDragAndIgnoreOptions)
{
    const Ref<IAudioCartwallItem> cart = LoadedCart(0, 0);
    const auto presenter = PresenterOf(cart);
    TCartPlayerControl* player = PlayerOf(cart);

    fCartwall->SetOptions(fCartwall->GetOptions().Include(coIgnoreMouseClicks));
    ASSERT_TRUE(
        SettleUntil([&] { return presenter->CartwallOptions().Contains(coIgnoreMouseClicks); }));
    EXPECT_FALSE(presenter->Press());
    presenter->Release();
    EXPECT_EQ(player->GetState(), psStopped);

    // With dragging, the press may begin a drag; the release plays.
    TCartwallOptions options = fCartwall->GetOptions();
    fCartwall->SetOptions(options.Exclude(coIgnoreMouseClicks).Include(coDragItems));
    ASSERT_TRUE(SettleUntil([&] { return presenter->CartwallOptions().Contains(coDragItems); }));
    EXPECT_TRUE(presenter->Press());
    EXPECT_EQ(player->GetState(), psStopped);
    presenter->Release();
    EXPECT_EQ(player->GetState(), psPlaying);
}

TEST_F(CartPlayerPresenterTest, TheColourFollowsTheModeAndTheItem)
{
    const Ref<IAudioCartwallItem> cart = LoadedCart(0, 0);
    const auto presenter = PresenterOf(cart);
    TCartwallOptions options = fCartwall->GetOptions();
    fCartwall->SetOptions(options.Exclude(coAutoOnAir));
    fCartwall->SetOnAirModeEx(oamOffAir, true);
    ASSERT_TRUE(SettleUntil([&] { return presenter->Category() == cpscDisabledPlayer; }));
    EXPECT_EQ(presenter->Color(), SkinColor(oamOffAir, cpscDisabledPlayer));
    // A click in OFF without the automatic switch plays nothing.
    presenter->Press();
    EXPECT_EQ(PlayerOf(cart)->GetState(), psStopped);

    // The item's own colour stands in for the disabled and inactive colours.
    cart->GetPlaylistItem()->SetColor(0x2060A0);
    ASSERT_TRUE(SettleUntil([&] { return presenter->Color() == 0x2060A0; }));

    // OFF with the automatic switch is coloured as ON.
    fCartwall->SetOptions(options.Include(coAutoOnAir));
    ASSERT_TRUE(SettleUntil([&] { return presenter->DisplayMode() == oamOnAir; }));
    EXPECT_EQ(presenter->Category(), cpscInactivePlayer);
    EXPECT_EQ(presenter->Color(), 0x2060A0);

    // Playing in PFL: the PFL colour, not the item's; a cart selected and idle: selected.
    fCartwall->SetOnAirModeEx(oamPFL, true);
    // The press acts in the mode the presenter has heard of.
    ASSERT_TRUE(SettleUntil([&] { return presenter->DisplayMode() == oamPFL; }));
    presenter->Press();
    ASSERT_TRUE(SettleUntil([&] { return presenter->State() == psPlaying; }));
    EXPECT_EQ(presenter->Color(), SkinColor(oamPFL, cpscActivePlayer));
    PlayerOf(cart)->Stop();
    fPage->SelectItem(Ref<ICartwallItem>(cart));
    ASSERT_TRUE(SettleUntil([&] { return presenter->Category() == cpscSelectedPlayer; }));
    EXPECT_EQ(presenter->Color(), SkinColor(oamPFL, cpscSelectedPlayer));
}

TEST_F(CartPlayerPresenterTest, TheEndOfFileFlashFollowsThePlayPosition)
{
    fCartwall->SetEOFWarning(2.5);
    fCartwall->SetOptions(fCartwall->GetOptions().Include(coFlashEOFWarning));
    const Ref<IAudioCartwallItem> cart = LoadedCart(0, 0);
    const auto presenter = PresenterOf(cart);
    presenter->Press();
    ASSERT_TRUE(SettleUntil([&] { return presenter->State() == psPlaying; }));
    EXPECT_EQ(presenter->Category(), cpscActivePlayer); // 0.0 s: before the warning
    fDevice1->PlaySeconds(1.1); // position 1.1: trunc(2.2) = 2, even
    presenter->Tick();
    EXPECT_EQ(presenter->Category(), cpscFlashEOF);
    EXPECT_EQ(presenter->Color(), SkinColor(oamOnAir, cpscFlashEOF));
    fDevice1->PlaySeconds(0.5); // 1.6: trunc(3.2) = 3, odd
    presenter->Tick();
    EXPECT_EQ(presenter->Category(), cpscActivePlayer);
    // No wall clock: ticks without play change nothing.
    presenter->Tick();
    EXPECT_EQ(presenter->Category(), cpscActivePlayer);
}

TEST_F(CartPlayerPresenterTest, BandsAndVolume)
{
    // Lines of 16, 13 and 16 pixels: a = 24, b = 13, c = 24.
    struct TCase {
        int Height;
        bool NumberBand;
        TCartPanelBands Expected;
    };
    const TCase cases[] = {
        { 164, true, { true, 38, 38 } }, // (164 - 12) / 4
        { 81, true, { true, 24, 24 } }, // 81 - 69 = 12: the bar just fits
        { 80, true, { false, 24, 24 } }, // one pixel less: no bar
        { 164, false, { true, 0, 38 } },
    };
    for (const TCase& c : cases) {
        const TCartPanelBands bands
            = TCartPlayerPresenter::ComputeBands(c.Height, 16, 13, 16, true, c.NumberBand);
        EXPECT_EQ(bands.ProgressBarVisible, c.Expected.ProgressBarVisible) << c.Height;
        EXPECT_EQ(bands.IndexHeight, c.Expected.IndexHeight) << c.Height;
        EXPECT_EQ(bands.TimeHeight, c.Expected.TimeHeight) << c.Height;
    }
    EXPECT_EQ(TCartPlayerPresenter::VolumeToSliderPosition(0), 0);
    EXPECT_EQ(TCartPlayerPresenter::VolumeToSliderPosition(-200), 100);
    EXPECT_FLOAT_EQ(TCartPlayerPresenter::SliderPositionToVolume(0), 0);
    const int middle = TCartPlayerPresenter::VolumeToSliderPosition(-12);
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 100);
    EXPECT_EQ(TCartPlayerPresenter::VolumeToSliderPosition(
                  TCartPlayerPresenter::SliderPositionToVolume(middle)),
        middle);
    EXPECT_EQ(TCartPlayerPresenter::VolumeHint(-6.24f), QStringLiteral("-6.2 dB"));
}

TEST_F(CartPlayerPresenterTest, TimePrefixesAndStates)
{
    const Ref<IAudioCartwallItem> cart = LoadedCart(0, 0);
    const Ref<IAudioCartwallItem> other = LoadedCart(1, 0);
    const auto presenter = PresenterOf(cart);
    Ref<IStrings> sequence = CreateStrings();
    sequence->Add(cart->GetID());
    sequence->Add(other->GetID());
    fPage->SetSequence(sequence);
    ASSERT_TRUE(
        SettleUntil([&] { return presenter->TimeText().startsWith(QStringLiteral("NEXT ")); }));
    EXPECT_EQ(presenter->TimeText(), QStringLiteral("NEXT 0:03"));
    cart->GetTriggers()->Add(
        Ref<IInterface>(static_cast<ICartwallTrigger*>(NewObject<TCartwallTrigger>(Instance()))));
    presenter->Update();
    EXPECT_EQ(presenter->TimeText(), QStringLiteral("TRIGGER NEXT 0:03"));
}

TEST(CartPlayerPresenterCommandTest, ExtraPFLWordsNameTheCartOrTheSelection)
{
    struct TCase {
        const char* Command;
        int Index;
        bool Selected;
        TCartExtraPFL How;
    };
    for (const TCase& c : {
             TCase { "CARTWALL 3 EXTRAPFL ON", 3, false, cepOn },
             TCase { "CARTWALL 3 EXTRAPFL OFF", 3, false, cepOff },
             TCase { "CARTWALL 3 EXTRAPFL ON/OFF", 3, false, cepToggle },
             TCase { "CARTWALL 3 EXTRAPFL ON", 13, false, cepNone },
             TCase { "CARTWALL 13 EXTRAPFL ON", 1, false, cepNone },
             TCase { "CARTWALL 3 EXTRAPFL on", 3, false, cepNone }, // exact texts
             TCase { "CARTWALL 3 EXTRAPFL ON ", 3, false, cepNone },
             TCase { "CARTWALL SELECTED EXTRAPFL ON/OFF", 2, true, cepToggle },
             TCase { "CARTWALL SELECTED EXTRAPFL OFF", 2, false, cepNone },
             TCase { "CARTWALL 0 EXTRAPFL ON", 0, false, cepNone }, // no number
             TCase { "CARTWALL SELECTED EXTRAPFL ON", 0, true, cepOn },
         }) {
        SCOPED_TRACE(c.Command);
        EXPECT_EQ(TCartPlayerPresenter::ParseExtraPFL(
                      QString::fromLatin1(c.Command), c.Index, c.Selected),
            c.How);
    }
}

} // namespace
