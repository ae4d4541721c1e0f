#include "app/CommandList.h"

#include "CommandTestSupport.h"
#include "core/StringsAdapter.h"

#include <gtest/gtest.h>

#include <array>

namespace {

QStringList Entries(std::int32_t iPlaylists, std::array<std::int32_t, 8> iPlayers,
    const QList<Ref<IStrings>>& iModules = {})
{
    return CreateCommandList(iPlaylists, iPlayers, iModules)->ToStringArray();
}

} // namespace

TEST(CommandList, DefaultConfigurationHoldsEveryGroupOfEntries)
{
    const QStringList list = Entries(1, { 2 });
    // 150 player, 2 all-players, 8 automation, 90 PFL, 5 extra-PFL, 68 playlist, 3 on-air.
    EXPECT_EQ(list.size(), 326);
    for (const char* entry : { "PLAYER 1-1 START", "PLAYER 1-2 PFL ON/OFF", "PLAYER 1-2 VOLUME",
             "PLAYER 1-1 OPTION AutoLoad ON", "PLAYER 1-2 OPTION ResetLoop ON/OFF",
             "ALL PLAYERS START", "ALL PLAYERS STOP", "AUTOMATION 1 FORCENEXT",
             "AUTOMATION 1 BREAK", "PFL END MON", "PFL 0", "PFL CUEIN PLUS", "PFL ANCHOR DELETE",
             "EXTRAPFL SAVE QMD", "PLAYLIST 1 SWAP 1 2", "PLAYLIST 1 MIXEDITOR NEXT",
             "PLAYLIST 1 OPTION RepeatMode ON/OFF", "ON AIR", "OFF AIR", "ON/OFF AIR" })
        EXPECT_TRUE(list.contains(QString::fromLatin1(entry))) << entry;
    for (const char* absent : { "PLAYER 1-1 (none)", "PLAYER 1-1 PAUSE/PAUSE/STOP",
             "PLAYLIST 1 OPTION AllowAutomation ON", "PLAYER 1-3 START", "PLAYLIST 2 NEXT" })
        EXPECT_FALSE(list.contains(QString::fromLatin1(absent))) << absent;
}

TEST(CommandList, SortsNumbersByValue)
{
    const QStringList list = Entries(1, { 10 });
    const qsizetype two = list.indexOf(QStringLiteral("PLAYER 1-2 START"));
    const qsizetype ten = list.indexOf(QStringLiteral("PLAYER 1-10 START"));
    ASSERT_GE(two, 0);
    ASSERT_GE(ten, 0);
    EXPECT_LT(two, ten);
    for (qsizetype i = 1; i < list.size(); ++i)
        EXPECT_LE(CompareTextNatural(list[i - 1], list[i]), 0)
            << list[i - 1].toStdString() << " / " << list[i].toStdString();
}

TEST(CommandList, SwapEntriesFollowThePlayerPairs)
{
    auto swaps = [](std::int32_t iPlayers) {
        return Entries(1, { iPlayers }).filter(QStringLiteral("SWAP"));
    };
    EXPECT_TRUE(swaps(1).isEmpty());
    EXPECT_EQ(swaps(3),
        QStringList({ "PLAYLIST 1 SWAP 1 2", "PLAYLIST 1 SWAP 1 3", "PLAYLIST 1 SWAP 2 3" }));
}

TEST(CommandList, WithoutPlaylistsOnlyTheSharedEntriesAndTheModulesRemain)
{
    Ref<IStrings> module = CreateStrings();
    module->Add(QStringLiteral("CARTWALL MODE ON AIR"));
    module->Add(QStringLiteral("ON AIR")); // duplicates stay
    const QStringList list = Entries(0, { 2, 2 }, { module, Ref<IStrings>() });
    EXPECT_EQ(list.size(), 2 + 90 + 5 + 3 + 2);
    EXPECT_TRUE(list.contains(QStringLiteral("CARTWALL MODE ON AIR")));
    EXPECT_EQ(list.count(QStringLiteral("ON AIR")), 2);
    EXPECT_TRUE(list.filter(QStringLiteral("PLAYER 1-")).isEmpty());
}

TEST(CommandList, TwoPlaylistsCountTheirPlayersApart)
{
    const QStringList list = Entries(2, { 1, 3 });
    EXPECT_EQ(list.filter(QStringLiteral("PLAYER 1-")).size(), 75);
    EXPECT_EQ(list.filter(QStringLiteral("PLAYER 2-")).size(), 3 * 75);
    EXPECT_EQ(list.filter(QStringLiteral("PLAYLIST 2 SWAP")).size(), 3);
    EXPECT_TRUE(list.contains(QStringLiteral("AUTOMATION 2 ON/OFF")));
}
