/*
 * Builds the list of command texts a user can pick from, by combining fixed words with playlist,
 * player and option numbers or keys. CreateCommandList gathers the key lists from the functions
 * above it, appends one group of commands after another to a plain string list, then adds the
 * modules' entries and sorts the whole. No state is kept between calls. The order in which groups
 * are appended therefore has no lasting meaning, as the final sort rearranges them.
 */
#include "app/CommandList.h"

#include "core/QuorvaneTypes.h"

#include <QString>

namespace {

// Gives the numbers as strings so that one arg call can fill several placeholders at once, as in
// "PLAYER %1-%2 ".
QString Num(std::int32_t iValue)
{
    return QString::number(iValue);
}

} // namespace

// The words come from PlayerCommandToString rather than from literals, so the list follows the
// spelling used for the commands themselves. A new player command appears in the list only once it
// is added here.
QStringList CommandListPlayerWords()
{
    QStringList words;
    for (TPlayerCommand command :
        { pcStart, pcPause, pcStop, pcFadeOut, pcStartPause, pcPauseStop, pcStartPauseStop,
            pcStartStop, pcStartFadeOut, pcPFLOn, pcPFLOff, pcPFLOnOff, pcReset, pcClose })
        words.append(PlayerCommandToString(command));
    return words;
}

// These keys become part of command texts, such as "PLAYER 1-2 OPTION AutoLoad ON", so changing
// one changes the commands offered.
QStringList CommandListPlayerOptionKeys()
{
    return { QStringLiteral("AutoLoad"), QStringLiteral("AutoLoadOnDemand"),
        QStringLiteral("AutoLoadSingle"), QStringLiteral("AutoUnloadSTOP"),
        QStringLiteral("AutoUnloadError"), QStringLiteral("AutoUnloadEOF"),
        QStringLiteral("AutoStopOnEOF"), QStringLiteral("AutoReleasePause"),
        QStringLiteral("AutoPFLOff"), QStringLiteral("AutoStopPFL"), QStringLiteral("AutoFadeOut"),
        QStringLiteral("UseInAutomation"), QStringLiteral("HistoryOnClose"),
        QStringLiteral("HistoryOnCloseLoaded"), QStringLiteral("Logging"),
        QStringLiteral("IndependentPFL"), QStringLiteral("PFLOutputPlayback"),
        QStringLiteral("IndependentPFLEndMon"), QStringLiteral("LoopAudio"),
        QStringLiteral("ResetLoop") };
}

QStringList CommandListPlaylistOptionKeys()
{
    return { QStringLiteral("AutomationSinglePlayer"), QStringLiteral("CleanUpHistory"),
        QStringLiteral("CleanUpHistoryTop"), QStringLiteral("CleanUpNonPlayables"),
        QStringLiteral("AutomationKeepNonPlayables"), QStringLiteral("LogNonPlayables"),
        QStringLiteral("UseRecycleBin"), QStringLiteral("AutoUnpackEmbeddedPlaylists"),
        QStringLiteral("UnpackEmbeddedPlaylistsDummy"), QStringLiteral("HandleFixedTime"),
        QStringLiteral("FixedTimeWaitHard"), QStringLiteral("FixedTimeWaitSoft"),
        QStringLiteral("LiveBacktiming"), QStringLiteral("AutoFloat"),
        QStringLiteral("RepeatMode") };
}

// Walks the enum by number, which relies on the cue position types running from 0 to
// kCuePositionTypeCount - 1 without gaps.
QStringList CommandListCuePositionKeys()
{
    QStringList keys;
    for (int type = 0; type < kCuePositionTypeCount; ++type)
        keys.append(CuePositionTypeToCommandKey(static_cast<TCuePositionType>(type)));
    return keys;
}

Ref<IStrings> CreateCommandList(std::int32_t iPlaybackControlCount,
    std::span<const std::int32_t> iPlayerCounts, const QList<Ref<IStrings>>& iModuleCommands)
{
    const QStringList playerWords = CommandListPlayerWords();
    const QStringList playerOptions = CommandListPlayerOptionKeys();
    const QStringList playlistOptions = CommandListPlaylistOptionKeys();
    const QStringList cueKeys = CommandListCuePositionKeys();
    // Playlists count from 1, the span from 0. With counts {2, 3}, playlist 2 reads index 1 and
    // has 3 players, while playlist 3 lies beyond the span and has 0.
    auto playerCount = [&](std::int32_t iPlaylist) -> std::int32_t {
        const auto index = static_cast<std::size_t>(iPlaylist - 1);
        return index < iPlayerCounts.size() ? iPlayerCounts[index] : 0;
    };

    QStringList list;
    // A negative count is taken as 0; the commands that name no playlist are still listed then.
    const std::int32_t playlists = qMax(iPlaybackControlCount, 0);
    // The three switch commands of each option, after the prefix.
    auto appendOptions = [&list](const QString& iPrefix, const QStringList& iKeys) {
        for (const QString& key : iKeys)
            for (const char* state : { "ON", "OFF", "ON/OFF" })
                list.append(
                    iPrefix + QStringLiteral("OPTION %1 %2").arg(key, QLatin1String(state)));
    };

    // Each player adds 75 entries: 14 command words, VOLUME, and three switch commands for each of
    // the 20 options. A playlist without players adds nothing here but still gets its AUTOMATION
    // and PLAYLIST commands below.
    for (std::int32_t p = 1; p <= playlists; ++p)
        for (std::int32_t i = 1; i <= playerCount(p); ++i) {
            const QString player = QStringLiteral("PLAYER %1-%2 ").arg(Num(p), Num(i));
            for (const QString& word : playerWords)
                list.append(player + word);
            list.append(player + QStringLiteral("VOLUME"));
            appendOptions(player, playerOptions);
        }

    list.append(QStringLiteral("ALL PLAYERS START"));
    list.append(QStringLiteral("ALL PLAYERS STOP"));

    for (std::int32_t p = 1; p <= playlists; ++p)
        for (const char* word :
            { "ON", "OFF", "ON/OFF", "PLAY", "NEXT", "FORCENEXT", "STOP", "BREAK" })
            list.append(QStringLiteral("AUTOMATION %1 %2").arg(Num(p), QLatin1String(word)));

    for (const char* word : { "PLAY", "PAUSE", "PLAY/PAUSE", "0", "END MON" })
        list.append(QStringLiteral("PFL %1").arg(QLatin1String(word)));
    // Each cue position key is combined with all five words, giving for a key K the entries "PFL K
    // PLUS" to "PFL K DELETE".
    for (const QString& key : cueKeys)
        for (const char* word : { "PLUS", "MINUS", "SET", "TEST", "DELETE" })
            list.append(QStringLiteral("PFL %1 %2").arg(key, QLatin1String(word)));

    for (const char* word : { "SAVE", "SAVE DATABASE", "SAVE TAG", "SAVE QMD", "CLOSE" })
        list.append(QStringLiteral("EXTRAPFL %1").arg(QLatin1String(word)));

    // With three players a playlist adds 70 entries here: 14 words, 3 swaps, 8 more words and 45
    // option switches.
    for (std::int32_t p = 1; p <= playlists; ++p) {
        const QString playlist = QStringLiteral("PLAYLIST %1 ").arg(Num(p));
        for (const char* word : { "NEXT", "CURSOR UP", "CURSOR DOWN", "CURSOR CURRENT",
                 "CURSOR CLEAR", "MOVE UP", "MOVE DOWN", "MOVE NEXT", "EXTRAPFL ON", "EXTRAPFL OFF",
                 "EXTRAPFL ON/OFF", "EDIT", "DELETE", "CHECK" })
            list.append(playlist + QLatin1String(word));
        const std::int32_t players = playerCount(p);
        // Starting j above i lists each pair once and never a player with itself: three players
        // give SWAP 1 2, SWAP 1 3 and SWAP 2 3, fewer than two give none.
        for (std::int32_t i = 1; i <= players; ++i)
            for (std::int32_t j = i + 1; j <= players; ++j)
                list.append(playlist + QStringLiteral("SWAP %1 %2").arg(Num(i), Num(j)));
        for (const char* word : { "RECYCLE", "RECYCLE ALL", "MARKASPLAYED", "SKIPTOHERE",
                 "RECYCLEFROMHERE", "MIXEDITOR SELECTION", "MIXEDITOR PREVIOUS", "MIXEDITOR NEXT" })
            list.append(playlist + QLatin1String(word));
        appendOptions(playlist, playlistOptions);
    }

    list.append(QStringLiteral("ON AIR"));
    list.append(QStringLiteral("OFF AIR"));
    list.append(QStringLiteral("ON/OFF AIR"));

    Ref<IStrings> result = CreateStrings();
    result->AddStringArray(list);
    // A null entry stands for a module without commands and is skipped.
    for (const Ref<IStrings>& commands : iModuleCommands)
        if (commands)
            result->AddStrings(commands);
    // Sorting must come after the modules' entries are added; otherwise they would stay in a block
    // at the end instead of mixing with the built-in commands.
    result->SortNatural();
    return result;
}
