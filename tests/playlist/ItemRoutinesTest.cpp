// The shared routines on items: hook items, countdowns to the ramps, texts of title and
// artist, the choice of a playlist importer.

#include "PlaylistTestSupport.h"
#include "support/TestSupport.h"

#include "playlist/CommandPlaylistItem.h"
#include "playlist/ItemRoutines.h"
#include "playlist/intf/ItemFactoryRoutines.h"
#include "playlist/SilencePlaylistItem.h"

#include "app/IniFileConfiguration.h"

#include "core/QuorvaneTypes.h"
#include "audio/intf/AudioSourceIntf.h"

#include <map>

namespace {

// Builds silent items with chosen cue markers, hands them to the shared item routines and compares
// the resulting items, texts and numbers with values worked out by hand. Cueable supplies the
// items that have markers, and command items stand for a kind that cannot be cued. One test puts
// its own configuration into the instance, which must happen before CreateHookItem is called.
// Refusals are checked by the text of the exception.
class ItemRoutinesTest : public PlaylistTest {
protected:
    // Positions and duration are in seconds. The default of 300 lies beyond every marker the tests
    // set, and a type missing from the map stays unset.
    Ref<IPlaylistItem> Cueable(
        const std::map<TCuePositionType, double>& iPositions, double iDuration = 300)
    {
        Ref<IPlaylistItem> item(
            static_cast<IPlaylistItem*>(NewObject<TSilencePlaylistItem>(Instance())));
        item->SetDuration(iDuration);
        item->SetTitle(QStringLiteral("Song"));
        for (const auto& [type, position] : iPositions)
            item->SetCuePosition(type, position);
        return item;
    }
};

TEST_F(ItemRoutinesTest, HookItemsTakeTheHookMarkersOrTheDefaults)
{
    // The defaults are a start at 60, a length of 10 and a fade of 1, giving 60, 70 and 71. A
    // missing end follows from the known one: a fade at 40 gives 40 + 1 = 41, an out at 45 gives
    // 45 - 1 = 44. Without a hook-in the other hook markers are ignored, so the last case equals
    // the first.
    struct TCase {
        const char* Name;
        std::map<TCuePositionType, double> Hook;
        double CueIn, FadeOut, CueOut;
    } cases[] = {
        { "no markers", {}, 60, 70, 71 },
        { "all three", { { ptHookIn, 30 }, { ptHookFade, 40 }, { ptHookOut, 42 } }, 30, 40, 42 },
        { "in and fade", { { ptHookIn, 30 }, { ptHookFade, 40 } }, 30, 40, 41 },
        { "in and out", { { ptHookIn, 30 }, { ptHookOut, 45 } }, 30, 44, 45 },
        { "in only", { { ptHookIn, 30 } }, 30, 40, 41 },
        { "no in", { { ptHookFade, 40 }, { ptHookOut, 42 } }, 60, 70, 71 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::map<TCuePositionType, double> positions = c.Hook;
        // The item's own cue-in must be replaced and its outro dropped: the hook starts at 60 or
        // 30, not at 5.
        positions[ptCueIn] = 5;
        positions[ptOutro] = 100;
        const Ref<IPlaylistItem> item = Cueable(positions);
        item->SetDatabaseID(QStringLiteral("1234"));
        item->SetItemType(pitMusic);
        const Ref<IPlaylistItem> hook = CreateHookItem(Instance(), item);
        ASSERT_TRUE(hook);
        EXPECT_NE(hook.get(), item.get());
        EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptCueIn), c.CueIn);
        EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptFadeOut), c.FadeOut);
        EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptCueOut), c.CueOut);
        // The fade-in marker lies half a second ahead of the new cue-in, at 29.5 for a hook-in at
        // 30.
        EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptFadeIn), c.CueIn - 0.5);
        // Every other marker of the item is gone.
        EXPECT_EQ(hook->GetCuePosition(ptOutro), 0);
        EXPECT_EQ(hook->GetCuePosition(ptHookIn), 0);
        EXPECT_EQ(hook->GetTitle(), QStringLiteral("[HOOK] Song"));
        EXPECT_EQ(hook->GetDatabaseID(), QString());
        EXPECT_EQ(hook->GetItemType(), pitUnknown);
        // Clearing the ID of the hook must leave the source item as it was.
        EXPECT_EQ(item->GetDatabaseID(), QStringLiteral("1234"));
    }
}

TEST_F(ItemRoutinesTest, HookSettingsAndItemsThatCannotBeCued)
{
    testsupport::TempDir dir;
    Ref<IConfiguration> config(TIniFileConfiguration::Create(dir.Path()));
    fInstance.UseConfig(config.get());
    const QString options = QStringLiteral("Options");
    // Start and duration are in seconds, the two fades in milliseconds: fade-out at 20 + 5 = 25,
    // cue-out at 25 + 2 = 27, fade-in at 20 - 0.25 = 19.75.
    config->WriteInteger(
        QStringLiteral("Quorvane"), options, QStringLiteral("DefaultHookStart"), 20);
    config->WriteInteger(
        QStringLiteral("Quorvane"), options, QStringLiteral("DefaultHookDuration"), 5);
    config->WriteInteger(QStringLiteral("Quorvane"), options, QStringLiteral("DefaultFadeIn"), 250);
    config->WriteInteger(
        QStringLiteral("Quorvane"), options, QStringLiteral("DefaultFadeOut"), 2000);
    const Ref<IPlaylistItem> hook = CreateHookItem(Instance(), Cueable({}));
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptCueIn), 20);
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptFadeOut), 25);
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptCueOut), 27);
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptFadeIn), 19.75);

    Ref<IPlaylistItem> command(
        static_cast<IPlaylistItem*>(NewObject<TCommandPlaylistItem>(Instance())));
    command->SetTitle(QStringLiteral("Jingle on"));
    EXPECT_EQ(ExceptionText([&] { CreateHookItem(Instance(), command); }),
        QStringLiteral("The item Jingle on is not cueable for this operation."));
}

TEST_F(ItemRoutinesTest, RampCountdowns)
{
    // Ramp 1 lies after ramp 2 here, so the order of the ramps and the order in time differ. At
    // position 6 they are 12 - 6 = 6 and 8 - 6 = 2 seconds away; the first call gives the nearer
    // one, the second both in ramp order.
    const Ref<IPlaylistItem> item
        = Cueable({ { ptCueIn, 5 }, { ptRamp1, 12 }, { ptRamp2, 8 } }, 180);
    double seconds = -1;
    EXPECT_EQ(
        FormatRampTimesValue(item, true, QStringLiteral("ss"), QStringLiteral("/"), 6, seconds),
        QStringLiteral("02"));
    EXPECT_DOUBLE_EQ(seconds, 2);
    EXPECT_EQ(
        FormatRampTimesValue(item, false, QStringLiteral("ss"), QStringLiteral("/"), 6, seconds),
        QStringLiteral("06/02"));
    EXPECT_DOUBLE_EQ(seconds, 6);
    // Position 13 is past both ramps, which leaves an empty text instead of zeros.
    EXPECT_EQ(
        FormatRampTimesAt(item, true, QStringLiteral("ss"), QStringLiteral("/"), 13), QString());
    // Without a source the countdown runs from the cue-in.
    EXPECT_EQ(FormatRampTimesForSource(item, Ref<IAudioSource>(), true, QStringLiteral("ss"),
                  QStringLiteral("/"), seconds),
        QStringLiteral("03"));

    // The display form: with passed ramps shown, every ramp has an entry.
    const Ref<IPlaylistItem> one = Cueable({ { ptRamp1, 10 } }, 180);
    // No cue-in is set, so the count starts at 0 and ramp 1 is 10 seconds away. The two unset
    // ramps fill their places with 00, and the next call leaves them out.
    EXPECT_EQ(FormatRampTimesEx(one, Ref<IAudioSource>(), QStringLiteral("ss"), QStringLiteral(" "),
                  true, false, false),
        QStringLiteral("10 00 00"));
    EXPECT_EQ(FormatRampTimesEx(one, Ref<IAudioSource>(), QStringLiteral("ss"), QStringLiteral(" "),
                  false, false, false),
        QStringLiteral("10"));
    Ref<IPlaylistItem> command(
        static_cast<IPlaylistItem*>(NewObject<TCommandPlaylistItem>(Instance())));
    EXPECT_EQ(FormatRampTimesEx(command, Ref<IAudioSource>(), QStringLiteral("ss"),
                  QStringLiteral(" "), true, false, false),
        QString());
}

TEST_F(ItemRoutinesTest, TitleArtistTextsAndImportersByExtension)
{
    const Ref<IPlaylistItem> item = Cueable({});
    EXPECT_EQ(GetItemTitleArtist(item), QStringLiteral("Song"));
    item->SetArtist(QStringLiteral("Band"));
    EXPECT_EQ(GetItemTitleArtist(item), QStringLiteral("Song - Band"));
    EXPECT_EQ(GetItemArtistTitle(item), QStringLiteral("Band - Song"));

    // A name without a dot has an empty extension, so the message ends after the colon. In the
    // second path the dot of the folder is not taken for the start of the extension.
    EXPECT_EQ(ExceptionText([&] { CreatePlaylistImporterForFile(Instance(), "/lists/noext"); }),
        QStringLiteral("Unknown file extension: "));
    EXPECT_EQ(ExceptionText([&] { CreatePlaylistImporterForFile(Instance(), "a.b/list.xyz"); }),
        QStringLiteral("Unknown file extension: xyz"));
}

} // namespace
